#pragma once
/// The two looks of a scene change: the loading screen with its progress bar, and the black fade. The overlay hosts
/// one of them at a time.

#include <string_view>

#include "engine/ui/element.h"

namespace vesk {

enum class TransitionStyle { Default = 0, BlackFadein = 1 };

namespace scene_loading {

/// What the overlay asks of the look it hosts.
class TransitionStyle {
public:
    virtual ~TransitionStyle() = default;
    /// The element to add to the overlay.
    virtual ui::Element& Root() = 0;
    virtual void UpdateProgress(float progress) = 0;
    virtual void NotifySceneLoaded() = 0;
    virtual void SetTip(std::string_view tip) = 0;
};

}  // namespace scene_loading
}  // namespace vesk
