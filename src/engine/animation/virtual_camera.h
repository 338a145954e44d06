#pragma once
/// Virtual cameras and the brain that chooses between them. A virtual camera says where a view should be: it may
/// stand still, follow a target at an offset in the target's heading frame, or ride a dolly path, and it may look
/// at a target. The brain makes the enabled camera of the highest priority live (the one enabled last, on a tie),
/// blends to it from the one before over a blend time with an ease (a cut when the time is 0), and puts out the
/// pose and field of view that the renderer's camera takes.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/animation/spline.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace vesk::animation {

/// What a camera shows.
struct CameraPose {
    Vec3 position{0};
    Quat rotation = identityQuat();
    float fieldOfView = 60;  ///< degrees, vertical
};

/// Reads a target's pose each frame; none once the target is gone, and the camera then holds where it was.
using PoseSource = std::function<std::optional<Transform>()>;

struct FollowSettings {
    Vec3 offset{0, 2, -6};  ///< m, in the target's heading frame: x right, y up, z ahead
    /// s; on each axis of the heading frame, the time in which the camera closes all but 1/e of a gap to where it
    /// should be; 0 keeps up at once.
    Vec3 damping{0};
};

struct BlendSettings {
    float time = 2;  ///< s; 0 cuts
    Ease ease = Ease::InOutSine;
};

class VirtualCamera : public Trackable {
public:
    int priority = 10;
    float fieldOfView = 60;  ///< degrees, vertical
    /// Where the camera stands when it neither follows nor rides a dolly, and its turn when it looks at nothing.
    /// A following camera with no look-at turns with the target's heading, and this rotation is relative to it.
    Transform pose;

    /// Live when enabled and chosen; enabling counts as the latest activation for ties of priority.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    std::uint64_t activation() const { return activation_; }

    void follow(PoseSource target, FollowSettings settings = {});
    void stopFollowing() { follow_ = nullptr; }
    FollowSettings& followSettings() { return followSettings_; }
    void lookAt(PoseSource target) { lookAt_ = std::move(target); }
    void stopLooking() { lookAt_ = nullptr; }

    /// Rides `path`, given in the frame of `pathPose`, at `pathPosition`; the dolly places the camera before a
    /// follow target would.
    void setDolly(std::shared_ptr<const Spline> path, Transform pathPose = {});
    void clearDolly() { dolly_.reset(); }
    bool hasDolly() const { return dolly_ != nullptr; }
    /// The pose of the path's frame in the world, so that the path can be moved to where it is wanted.
    Transform& dollyPathPose() { return dollyPose_; }
    /// Fraction 0..1 of the path's length; wraps round a closed path and is held within 0..1 on an open one.
    float pathPosition = 0;

    /// The next update places the camera on its target at once, without damping.
    void snap() { snap_ = true; }
    /// Works out the camera's pose for a frame of `deltaTime` s; the brain calls it for the cameras it shows.
    void update(float deltaTime);
    const CameraPose& state() const { return state_; }

private:
    bool enabled_ = false;
    std::uint64_t activation_ = 0;
    PoseSource follow_;
    FollowSettings followSettings_;
    PoseSource lookAt_;
    std::shared_ptr<const Spline> dolly_;
    Transform dollyPose_;
    bool snap_ = true;
    CameraPose state_;
};

class CameraBrain {
public:
    BlendSettings defaultBlend;

    /// Takes part in the choice while it lives.
    void add(VirtualCamera& camera);
    void remove(const VirtualCamera& camera);

    /// Chooses the live camera, moves it (and the one blended from) and works out the output; once a frame,
    /// after the targets have moved. On the frame a new camera goes live the output is still the old picture.
    /// With no camera enabled the last picture holds.
    void update(float deltaTime);

    /// A timeline's camera track shows its own cameras over the brain's choice: `from` blended into `to` by
    /// `weight` 0..1 (either may be null to show the other alone). It holds until changed or cleared; the brain
    /// goes on choosing underneath and shows its choice again, at once, when the override is cleared.
    void setOverride(Handle<VirtualCamera> from, Handle<VirtualCamera> to, float weight);
    void clearOverride();
    bool overridden() const { return override_.active; }

    const CameraPose& output() const { return output_; }
    Handle<VirtualCamera> live() const { return live_; }
    bool blending() const { return blendTime_ > 0; }

    /// A new camera went live: (from, to); from is null on the first.
    Signal<Handle<VirtualCamera>, Handle<VirtualCamera>> cameraActivated;

private:
    Handle<VirtualCamera> choose() const;
    void updateChoice(float deltaTime);

    std::vector<Handle<VirtualCamera>> cameras_;
    Handle<VirtualCamera> live_;
    Handle<VirtualCamera> blendFrom_;  ///< null when blending from a frozen pose
    CameraPose blendFromPose_;
    float blendTime_ = 0;  ///< s; 0 when not blending
    float blendElapsed_ = 0;
    Ease blendEase_ = Ease::Linear;
    CameraPose output_;
    bool hasOutput_ = false;
    struct Override {
        bool active = false;
        Handle<VirtualCamera> from, to;
        float weight = 0;
    } override_;
};

}  // namespace vesk::animation
