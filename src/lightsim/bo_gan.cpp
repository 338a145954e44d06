/*
 * Keeps the stalk's and rings' logical states and animates a model to match them. The constructor
 * only starts a routine that makes the model a frame later. Stalk moves store their state first
 * and then tween to a pose computed from it, so they work before the model exists; ring turns need
 * the model and change nothing without it. The fog ring's state depends on the light ring's, and
 * Release ends the routine and the tweens before it destroys the model.
 */
#include "lightsim/bo_gan.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace vesk::lightsim {

namespace {
constexpr Vec3 kBack{0, 0, -1};  // the axis the stalk tilts about to go up or down
constexpr animation::Ease kMoveEase = animation::Ease::OutSine;

// Takes an empty or expired handle as well, so callers need not check whether a move is running.
void kill(Handle<animation::Tween>& tween) {
    if (auto* t = tween.get()) t->kill();
    tween.reset();
}
}  // namespace

BoGanModels& BoGanModels::main() {
    static BoGanModels models;
    return models;
}

const BoGanModels::Maker* BoGanModels::find(std::string_view key) const {
    auto it = makers_.find(key);
    // Points into the map, whose nodes stay put when other keys are added.
    return it == makers_.end() ? nullptr : &it->second;
}

BoGan::BoGan(AssetRef boGanAsset, bool canBeTouched, scene::Scene& scene)
    : boGanAsset_(std::move(boGanAsset)), canBeTouched_(canBeTouched) {
    routines_.start(instantiate(scene));
}

BoGan::~BoGan() {
    Release();
}

// The scene is held by reference across the wait, so it must outlive that frame.
Task<> BoGan::instantiate(scene::Scene& scene) {
    co_await NextFrame();
    if (released_) co_return;
    const auto* make = BoGanModels::main().find(boGanAsset_.key);
    if (!make) {
        log::error("No stalk model \"{}\".", boGanAsset_.key);
        co_return;
    }
    scene::SceneObject& model = (*make)(scene);
    boGan_ = Handle<scene::SceneObject>(&model);
    // The rest pose has to be read before the next call changes it, since targetRotation builds on
    // it.
    boGanInitRot_ = model.rotation();
    // Moves asked for before the model came are shown at once.
    model.setRotation(targetRotation());
}

void BoGan::Release() {
    // Calling this again is harmless: the handles are empty by then, which lets the destructor
    // follow an explicit release.
    released_ = true;
    routines_.stopAll();
    kill(boGanTween_);
    kill(nearLightTween_);
    kill(wuDengTween_);
    if (auto* model = boGan_.get()) model->destroy();
    boGan_.reset();
}

Quat BoGan::targetRotation() const {
    auto tilt = [](auto state, auto plus, auto minus) {
        return state == plus ? TiltAngle : state == minus ? -TiltAngle : 0.0f;
    };
    const float up = tilt(upDownstate_, UpDownState::Up, UpDownState::Down);
    const float forward = tilt(forwardBackwardState_, ForwardBackwardState::Forward, ForwardBackwardState::Backward);
    // Both tilts are taken from the rest pose, not from the present one, so repeated moves never
    // add up. Up with Backward is +5° about kBack and -5° about kUp; Center adds 0° on its axis.
    return angleAxis(up, kBack) * angleAxis(forward, kUp) * boGanInitRot_;
}

void BoGan::moveStalk() {
    // Two tweens on one rotation would fight, so the old one goes first. The new one starts from
    // wherever the stalk is: Down called halfway through Up swings from there to -5° without a
    // jump.
    kill(boGanTween_);
    auto* model = boGan_.get();
    if (!model) return;
    // The callbacks hold a handle, not the raw pointer, so a model destroyed during the move is
    // noticed.
    Handle<scene::SceneObject> target(model);
    boGanTween_ = &animation::Tweens::main()
                       .to<Quat>([target] { return target ? target->rotation() : Quat{1, 0, 0, 0}; },
                                 [target](Quat q) {
                                     if (auto* o = target.get()) o->setRotation(q);
                                 },
                                 targetRotation(), MoveDuration)
                       .setEase(kMoveEase)
                       .setOwner(Handle<Trackable>(model));
}

void BoGan::Up() {
    if (upDownstate_ == UpDownState::Up) return;
    // Must be set before moveStalk, which reads the state for its target.
    upDownstate_ = UpDownState::Up;
    moveStalk();
}

void BoGan::Down() {
    if (upDownstate_ == UpDownState::Down) return;
    upDownstate_ = UpDownState::Down;
    moveStalk();
}

void BoGan::Forward() {
    if (forwardBackwardState_ == ForwardBackwardState::Forward) return;
    forwardBackwardState_ = ForwardBackwardState::Forward;
    moveStalk();
}

void BoGan::BackWard() {
    if (forwardBackwardState_ == ForwardBackwardState::Backward) return;
    forwardBackwardState_ = ForwardBackwardState::Backward;
    moveStalk();
}

void BoGan::ForBackCenter() {
    if (forwardBackwardState_ == ForwardBackwardState::Center) return;
    // The up or down tilt is kept, so a stalk at Up and Forward returns to Up alone.
    forwardBackwardState_ = ForwardBackwardState::Center;
    moveStalk();
}

void BoGan::AllCenter() {
    if (upDownstate_ == UpDownState::Center && forwardBackwardState_ == ForwardBackwardState::Center) return;
    // Both axes are set before the single move, which brings the stalk to rest in one swing.
    upDownstate_ = UpDownState::Center;
    forwardBackwardState_ = ForwardBackwardState::Center;
    moveStalk();
}

scene::SceneObject* BoGan::ring(Handle<scene::SceneObject>& cached, Vec3& initRot, std::string_view name) {
    if (auto* r = cached.get()) return r;
    auto* model = boGan_.get();
    auto* found = model ? model->child(name) : nullptr;
    if (found) {
        cached = Handle<scene::SceneObject>(found);
        // Taken only when the ring is first looked up, before anything here has turned it; later
        // turns and Reset measure from this rest angle.
        initRot = eulerFromQuat(found->local().rotation);
    }
    return found;
}

void BoGan::turnRing(scene::SceneObject& ring, Vec3 euler, Handle<animation::Tween>& tween, int loops) {
    kill(tween);
    Handle<scene::SceneObject> target(&ring);
    // The target is an absolute local rotation. One loop ends there; two Yoyo loops go there and
    // come back, each leg lasting MoveDuration.
    tween = &animation::Tweens::main()
                 .to<Quat>([target] { return target ? target->local().rotation : Quat{1, 0, 0, 0}; },
                           [target](Quat q) {
                               if (auto* o = target.get()) o->setLocalRotation(q);
                           },
                           quatFromEuler(euler), MoveDuration)
                 .setEase(kMoveEase)
                 .setLoops(loops, animation::LoopType::Yoyo)
                 .setOwner(Handle<Trackable>(&ring));
}

NearLightState BoGan::RotateNearLight(int i) {
    auto* r = ring(nearLight_, nearLightInitRot_, NearLightName);
    if (!r) {
        log::error("NearLight is Null.");
        return nearLightState_;
    }
    NearLightState next = nearLightState_;
    // Only the sign of i matters, and 0 counts as down. At either end of the range the state stays
    // as it is and the ring does not move.
    if (i > 0) {
        if (nearLightState_ == NearLightState::Off)
            next = NearLightState::WidthLight;
        else if (nearLightState_ == NearLightState::WidthLight)
            next = NearLightState::NearLight;
    } else {
        if (nearLightState_ == NearLightState::NearLight)
            next = NearLightState::WidthLight;
        else if (nearLightState_ == NearLightState::WidthLight) {
            next = NearLightState::Off;
            // Fog lamps may not outlast the light ring, so turning it off clears them too.
            // Together with the lightOn checks in RotateWuDeng, this keeps the fog state Off
            // whenever the light ring is off.
            wuDengState_ = WuDengState::Off;
        }
    }
    if (next == nearLightState_) return nearLightState_;
    nearLightState_ = next;
    // The enum value doubles as the number of steps from rest: WidthLight is 1, so z is 15° below
    // rest, and NearLight is 2, so 30° below. Renumbering the enum would move the ring.
    const float steps = static_cast<float>(static_cast<int>(next));
    Vec3 euler = nearLightInitRot_;
    euler.z -= steps * RotationAngle;
    turnRing(*r, euler, nearLightTween_, 1);
    return nearLightState_;
}

WuDengState BoGan::RotateWuDeng(int i) {
    auto* r = ring(wuDeng_, wuDengInitRot_, WuDengName);
    if (!r) {
        log::error("WuDeng is Null.");
        return wuDengState_;
    }
    // The ring swings on every call, even when the state below does not change, for instance with
    // the lights off.
    const int direction = i > 0 ? 1 : -1;
    Vec3 euler = wuDengInitRot_;
    euler.z -= static_cast<float>(direction) * RotationAngle;
    // There and back: the fog ring always comes to rest where it started.
    turnRing(*r, euler, wuDengTween_, 2);
    // Switching fog lamps on needs the light ring on. From Off with the width lamps lit, two turns
    // up give FrontWuDeng and then FrontBackWuDeng; a third changes nothing.
    const bool lightOn = nearLightState_ != NearLightState::Off;
    if (direction > 0) {
        if (wuDengState_ == WuDengState::Off && lightOn)
            wuDengState_ = WuDengState::FrontWuDeng;
        else if (wuDengState_ == WuDengState::FrontWuDeng && lightOn)
            wuDengState_ = WuDengState::FrontBackWuDeng;
    } else {
        if (wuDengState_ == WuDengState::FrontWuDeng)
            wuDengState_ = WuDengState::Off;
        else if (wuDengState_ == WuDengState::FrontBackWuDeng && lightOn)
            wuDengState_ = WuDengState::FrontWuDeng;
    }
    return wuDengState_;
}

void BoGan::Reset() {
    // Tweens go first, or a running one would overwrite the rest pose on its next step.
    kill(boGanTween_);
    kill(nearLightTween_);
    kill(wuDengTween_);
    upDownstate_ = UpDownState::Center;
    forwardBackwardState_ = ForwardBackwardState::Center;
    if (auto* model = boGan_.get()) model->setRotation(boGanInitRot_);
    // A ring that has not been turned yet has an empty handle and is still at rest, so it is
    // skipped.
    if (auto* r = nearLight_.get()) r->setLocalRotation(quatFromEuler(nearLightInitRot_));
    if (auto* r = wuDeng_.get()) r->setLocalRotation(quatFromEuler(wuDengInitRot_));
    nearLightState_ = NearLightState::Off;
    wuDengState_ = WuDengState::Off;
}

Vec3 BoGan::markPosition(std::string_view path) const {
    auto* model = boGan_.get();
    auto* mark = model ? model->findPath(path) : nullptr;
    // A missing mark gives the origin, which callers cannot tell from a mark that really stands
    // there.
    return mark ? mark->position() : Vec3(0);
}

}  // namespace vesk::lightsim
