#pragma once
/// The 3D combination light stalk of one car in the light-usage scene. It tilts up or down for the turn signals and
/// forward or back for the high beam, and turns the two rings at its tip: the light ring ("jinguangdeng": off, width
/// lamps, low beam) and the fog ring ("wudeng", which springs back after each turn). It keeps the logical positions
/// that the screen turns into lamps, and tells where the marks on the rings are, for the tutorial's callouts.
///
/// The model comes from a template that the scene's content registers under the car's key (`BoGanModels`); it is
/// made a frame after the request, without a parent, at the template's own pose. Until it is there the moves only
/// record their states.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/animation/tween.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/task.h"
#include "foundation/data/asset_ref.h"

namespace vesk::scene {
class Scene;
class SceneObject;
}  // namespace vesk::scene

namespace vesk::lightsim {

enum class NearLightState : std::int32_t { Off = 0, WidthLight = 1, NearLight = 2 };
enum class WuDengState : std::int32_t { Off = 0, FrontWuDeng = 1, FrontBackWuDeng = 2 };

/// The stalk templates by key: content fills it, the stalk asks it. A maker builds one model as a root of the scene.
class BoGanModels {
public:
    using Maker = std::function<scene::SceneObject&(scene::Scene&)>;
    static BoGanModels& main();
    void add(std::string key, Maker make) { makers_[std::move(key)] = std::move(make); }
    const Maker* find(std::string_view key) const;

private:
    std::map<std::string, Maker, std::less<>> makers_;
};

class BoGan {
public:
    enum class UpDownState : std::int32_t { Up = 0, Down = 1, Center = 2 };
    enum class ForwardBackwardState : std::int32_t { Forward = 0, Backward = 1, Center = 2 };

    static constexpr std::string_view WuDengName = "wudeng";
    static constexpr std::string_view NearLightName = "jinguangdeng";
    static constexpr float MoveDuration = 0.1f;    ///< s, every stalk and ring move
    static constexpr float RotationAngle = 15.0f;  ///< degrees, one ring step
    static constexpr float TiltAngle = 5.0f;       ///< degrees the stalk leaves its rest on each axis

    /// Starts making the model of `boGanAsset` in `scene`; a key that no template has leaves the stalk without one.
    BoGan(AssetRef boGanAsset, bool canBeTouched, scene::Scene& scene);
    ~BoGan();
    BoGan(const BoGan&) = delete;
    BoGan& operator=(const BoGan&) = delete;

    bool CanBeTouched() const { return canBeTouched_; }
    /// Stops every move and takes the model away; a model still on its way is dropped when it comes.
    void Release();

    void Up();
    void Down();
    void Forward();
    void BackWard();
    void ForBackCenter();
    void AllCenter();
    /// One ring step: up for `i` > 0, down otherwise. Returns the ring's state after it.
    NearLightState RotateNearLight(int i);
    WuDengState RotateWuDeng(int i);
    /// Back to rest at once, both rings off.
    void Reset();

    // World positions of the rings' marks; the origin when the model or the mark is missing.
    Vec3 LightClosePosition() const { return markPosition("jinguangdeng/CloseLightPivot"); }
    Vec3 WithLightPosition() const { return markPosition("jinguangdeng/WidthLightPivot"); }
    Vec3 NearLightPosition() const { return markPosition("jinguangdeng/NearLightPivot"); }
    Vec3 FogPosition() const { return markPosition("wudeng/FogLightPivot"); }
    Vec3 FrontFogPosition() const { return markPosition("wudeng/FrontFogLightPivot"); }
    Vec3 BackGogPosition() const { return markPosition("wudeng/BackFogLightPivot"); }
    Vec3 CloseFogPosition() const { return markPosition("wudeng/CloseFogLightPivot"); }

    UpDownState upDownState() const { return upDownstate_; }
    ForwardBackwardState forwardBackwardState() const { return forwardBackwardState_; }
    NearLightState nearLightState() const { return nearLightState_; }
    WuDengState wuDengState() const { return wuDengState_; }
    /// The model, once made.
    scene::SceneObject* model() const { return boGan_.get(); }
    /// The rotation the stalk is turning to (or stands at): its rest tilted by its two states.
    Quat targetRotation() const;

private:
    Task<> instantiate(scene::Scene& scene);
    void moveStalk();
    scene::SceneObject* ring(Handle<scene::SceneObject>& cached, Vec3& initRot, std::string_view name);
    void turnRing(scene::SceneObject& ring, Vec3 euler, Handle<animation::Tween>& tween, int loops);
    Vec3 markPosition(std::string_view path) const;

    AssetRef boGanAsset_;
    bool canBeTouched_;
    Handle<scene::SceneObject> boGan_;
    Handle<scene::SceneObject> nearLight_, wuDeng_;
    Vec3 nearLightInitRot_{0}, wuDengInitRot_{0};
    Quat boGanInitRot_{1, 0, 0, 0};
    Handle<animation::Tween> boGanTween_, nearLightTween_, wuDengTween_;
    UpDownState upDownstate_ = UpDownState::Center;
    ForwardBackwardState forwardBackwardState_ = ForwardBackwardState::Center;
    NearLightState nearLightState_ = NearLightState::Off;
    WuDengState wuDengState_ = WuDengState::Off;
    bool released_ = false;
    Routines routines_;
};

}  // namespace vesk::lightsim
