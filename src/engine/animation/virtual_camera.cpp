/*
 * Works out where each shown camera stands and turns, then which camera's pose, or mix of two,
 * becomes the picture. In a brain update dead handles go first, then the choice and any running
 * blend advance, and an active override writes its own result over the output last. A camera keeps
 * its last pose as state, which damping starts from and which stands in when a target is gone.
 */
#include "engine/animation/virtual_camera.h"

#include <algorithm>
#include <cmath>

namespace vesk::animation {
namespace {

std::uint64_t nextActivation() {
    // One counter serves all cameras, so no two enabled ones share a number and choose() can
    // settle a tie of priority.
    static std::uint64_t counter = 0;
    return ++counter;
}

/// The target's turn about the vertical only.
Quat headingOf(const Quat& rotation) {
    Vec3 ahead = rotation * kForward;
    // Looking straight up or down leaves no horizontal direction to measure. The up vector then
    // supplies it: it points backwards when looking up, so it is negated, and forwards when
    // looking down, so it is kept.
    if (ahead.x * ahead.x + ahead.z * ahead.z < 1e-10f) ahead = rotation * kUp * -glm::sign(ahead.y);
    return angleAxis(std::atan2(ahead.x, ahead.z) * kRadToDeg, kUp);
}

CameraPose mix(const CameraPose& a, const CameraPose& b, float w) {
    return {a.position + (b.position - a.position) * w, glm::normalize(glm::slerp(a.rotation, b.rotation, w)),
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * w};
}

}  // namespace

void VirtualCamera::setEnabled(bool enabled) {
    if (enabled && !enabled_) {
        activation_ = nextActivation();
        snap_ = true;
    }
    enabled_ = enabled;
}

void VirtualCamera::follow(PoseSource target, FollowSettings settings) {
    follow_ = std::move(target);
    followSettings_ = settings;
    snap_ = true;
}

void VirtualCamera::setDolly(std::shared_ptr<const Spline> path, Transform pathPose) {
    dolly_ = std::move(path);
    dollyPose_ = pathPose;
}

void VirtualCamera::update(float deltaTime) {
    Vec3 position = state_.position;
    Quat rotation = pose.rotation;
    bool placed = false;
    if (dolly_ && dolly_->length() > 0) {
        float t = dolly_->wrap(pathPosition);
        position = dollyPose_.transformPoint(dolly_->position(t));
        rotation = lookRotation(dollyPose_.transformDirection(dolly_->tangent(t)));
        placed = true;
    } else if (follow_) {
        if (auto target = follow_()) {
            Quat heading = headingOf(target->rotation);
            Vec3 wanted = target->position + heading * followSettings_.offset;
            if (snap_) {
                position = wanted;
            } else {
                // The gap is taken into the heading's axes so that each can have its own damping,
                // then turned back. With damping 0.5 and a frame of 0.5 s, 1 - exp(-1) closes
                // about 63% of it, so 2 m shrinks to about 0.74 m. For a still target, two half
                // frames close as much as one whole frame.
                Vec3 gap = glm::inverse(heading) * (wanted - position);
                Vec3 damping = followSettings_.damping;
                for (int axis = 0; axis < 3; ++axis) {
                    if (damping[axis] > 0) gap[axis] *= 1 - std::exp(-deltaTime / damping[axis]);
                }
                position += heading * gap;
            }
            rotation = heading * pose.rotation;
            placed = true;
        } else {
            rotation = state_.rotation;
            placed = true;  // the target is gone: hold
        }
    }
    if (!placed) position = pose.position;
    if (lookAt_) {
        if (auto target = lookAt_()) {
            Vec3 towards = target->position - position;
            if (glm::dot(towards, towards) > 1e-10f) rotation = lookRotation(towards);
        } else {
            // A lost look-at target holds the last turn, even over the one that the dolly or
            // follow target has just given.
            rotation = state_.rotation;
        }
    }
    state_ = {position, rotation, fieldOfView};
    snap_ = false;
}

void CameraBrain::add(VirtualCamera& camera) {
    Handle<VirtualCamera> h(camera);
    if (std::find(cameras_.begin(), cameras_.end(), h) == cameras_.end()) cameras_.push_back(h);
}

void CameraBrain::remove(const VirtualCamera& camera) {
    std::erase_if(cameras_, [&](const Handle<VirtualCamera>& h) { return h.get() == &camera; });
}

Handle<VirtualCamera> CameraBrain::choose() const {
    Handle<VirtualCamera> best;
    for (const auto& h : cameras_) {
        if (!h || !h->enabled()) continue;
        if (!best || h->priority > best->priority ||
            (h->priority == best->priority && h->activation() > best->activation()))
            best = h;
    }
    return best;
}

void CameraBrain::setOverride(Handle<VirtualCamera> from, Handle<VirtualCamera> to, float weight) {
    for (const auto& camera : {from, to}) {
        // Read before override_ is replaced. A camera just coming in may hold an old pose and must
        // snap, while one already shown keeps its damping as the weight changes from call to call.
        bool showing = camera && override_.active && (camera == override_.from || camera == override_.to);
        if (camera && !showing) camera->snap();
    }
    override_ = {true, from, to, std::clamp(weight, 0.0f, 1.0f)};
}

void CameraBrain::clearOverride() {
    override_ = {};
    if (live_) output_ = live_->state();
}

void CameraBrain::update(float deltaTime) {
    std::erase_if(cameras_, [](const Handle<VirtualCamera>& h) { return !h; });
    // Runs under an override too, so that the live camera and its blend are up to date when the
    // override is cleared.
    updateChoice(deltaTime);
    if (!override_.active) return;
    const auto& from = override_.from;
    const auto& to = override_.to;
    float weight = override_.weight;
    if (from) from->update(deltaTime);
    if (to && to != from) to->update(deltaTime);
    if (from && to) {
        output_ = mix(from->state(), to->state(), weight);
    } else if (from || to) {
        output_ = (from ? from : to)->state();
    } else {
        return;  // both gone: the brain's own choice shows
    }
    hasOutput_ = true;
}

void CameraBrain::updateChoice(float deltaTime) {
    Handle<VirtualCamera> chosen = choose();
    if (!chosen) {
        // Nothing to show: hold the last picture, and blend from it when a camera comes back.
        live_ = nullptr;
        blendFrom_ = nullptr;
        blendTime_ = 0;
        return;
    }
    // Also true when the live camera was destroyed: its handle reads null, so a blend then starts
    // from the last output.
    if (chosen != live_) {
        Handle<VirtualCamera> previous = live_;
        if (hasOutput_ && defaultBlend.time > 0) {
            if (previous && !blending()) {
                blendFrom_ = previous;
                blendFromPose_ = previous->state();
            } else {
                blendFrom_ = nullptr;  // a blend cut short, or a held picture, goes on from where it is
                blendFromPose_ = output_;
            }
            blendTime_ = defaultBlend.time;
            blendElapsed_ = 0;
            blendEase_ = defaultBlend.ease;
        } else {
            blendTime_ = 0;
            blendFrom_ = nullptr;
        }
        live_ = chosen;
        chosen->snap();
        // With snap set, a step of 0 s still places a following camera on its target; a damped
        // axis would not move at all.
        chosen->update(0);
        output_ = blendTime_ > 0 ? blendFromPose_ : chosen->state();
        hasOutput_ = true;
        cameraActivated(previous, chosen);
        return;
    }
    live_->update(deltaTime);
    if (blendTime_ > 0) {
        // If the old camera is destroyed during the blend, this handle reads null and the blend
        // carries on from the last pose stored.
        if (blendFrom_) {
            blendFrom_->update(deltaTime);
            blendFromPose_ = blendFrom_->state();
        }
        blendElapsed_ += deltaTime;
        if (blendElapsed_ >= blendTime_) {
            blendTime_ = 0;
            blendFrom_ = nullptr;
            output_ = live_->state();
        } else {
            output_ = mix(blendFromPose_, live_->state(), ease(blendEase_, blendElapsed_ / blendTime_));
        }
    } else {
        output_ = live_->state();
    }
}

}  // namespace vesk::animation
