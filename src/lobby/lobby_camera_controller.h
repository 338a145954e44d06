#pragma once
/// The showroom's cameras behind the lobby: the overview camera flies slowly back and forth along its dolly path,
/// pauses while other windows cover the room and resumes under the main window. The main window hands the view to
/// the close camera on the car by its priority.

#include "engine/core/handle.h"
#include "engine/scene/component.h"

namespace vesk::animation {
class VirtualCamera;
class Tween;
}  // namespace vesk::animation

namespace vesk::lobby {

class LobbytCamareController : public scene::Component {
public:
    static constexpr int kCarCameraAhead = 11;  ///< the car camera's priority to take over
    static constexpr int kCarCameraBehind = 9;  ///< and to give way

    float duration = 20;  ///< s of one pass along the dolly path
    animation::VirtualCamera* overallCamera = nullptr;
    animation::VirtualCamera* carCamera = nullptr;

    void DoPause();
    void Pause() { DoPause(); }
    void Resume();
    void SwitchToCarCamera();
    void SwitchToOverallCamera();

    bool paused() const { return paused_; }
    animation::Tween* tweener() const { return tweener_.get(); }

protected:
    void start() override;
    void onDestroy() override;

private:
    void stopFlight();

    Handle<animation::Tween> tweener_;
    bool paused_ = false;
};

}  // namespace vesk::lobby
