#pragma once
/// The small holders a lesson scene carries: its own data, handed to its lesson with the launch data, and for a
/// yard the kerbs that demonstrations switch off.

#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/scene/rigidbody.h"
#include "engine/scene/component.h"

namespace vesk {

/// The per-scene data a lesson scene hands to its lesson.
class SceneMiscData : public scene::Component {};

/// A yard scene's data: its kerbs, which a lesson in Education mode switches off.
class K2SceneMiscData : public SceneMiscData {
public:
    std::vector<Handle<physics::ShapeCollider>> curbColliders;

    /// Switches every kerb that is still there on or off.
    void SetCurbsEnabled(bool enabled) {
        for (auto& curb : curbColliders)
            if (auto* c = curb.get()) c->setEnabled(enabled);
    }
};

/// A first-time guide that does nothing yet; it keeps its place in the scenes that name it.
class BeginnerGuide : public scene::Component {};

namespace iOSNative {
/// The hook that adjusts the device's sound settings on the other phone platform; nothing here to adjust.
struct TevAudioModifier {
    static void Do() {}
};
}  // namespace iOSNative

/// Version records of the store pages; no operation reads them.
struct ServerVersionAndroid {};
struct ServerVersioniOS {
    static constexpr const char* URL = "https://itunes.apple.com/lookup";
};

}  // namespace vesk
