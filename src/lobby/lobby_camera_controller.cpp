/*
 * Loops an eased tween over the overall camera's path position, held by a handle that is tested
 * before each use, and switches views by changing only the car camera's priority.
 */
#include "lobby/lobby_camera_controller.h"

#include "engine/animation/tween.h"
#include "engine/animation/virtual_camera.h"

namespace vesk::lobby {

namespace {
constexpr float kPathEnd = 1;  // the dolly path runs from 0 to 1
}

void LobbytCamareController::start() {
    auto* camera = overallCamera;
    if (!camera || !camera->hasDolly()) return;
    stopFlight();
    auto& tween = animation::Tweens::main().to<float>(
        [camera] { return camera->pathPosition; }, [camera](float p) { camera->pathPosition = p; }, kPathEnd, duration);
    // One loop is one pass, so with the default 20 s the camera is back where it began after 40 s.
    tween.setEase(animation::Ease::InOutSine)
        .setLoops(animation::kEndlessLoops, animation::LoopType::Yoyo)
        .setOwner(Handle<Trackable>(this));
    tweener_ = Handle<animation::Tween>(&tween);
    // A pause asked for before this component started had no tween to act on; the flag carries it
    // over to here.
    if (paused_) tween.pause();
}

void LobbytCamareController::DoPause() {
    if (auto* t = tweener_.get()) t->pause();
    paused_ = true;
}

void LobbytCamareController::Resume() {
    if (auto* t = tweener_.get(); t && paused_) t->resume();
}

void LobbytCamareController::SwitchToCarCamera() {
    if (carCamera) carCamera->priority = kCarCameraAhead;
}

void LobbytCamareController::SwitchToOverallCamera() {
    if (carCamera) carCamera->priority = kCarCameraBehind;
}

void LobbytCamareController::stopFlight() {
    if (auto* t = tweener_.get()) t->kill();
    tweener_.reset();
}

void LobbytCamareController::onDestroy() {
    stopFlight();
}

}  // namespace vesk::lobby
