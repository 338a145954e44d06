#pragma once
/// A car model without physics for demonstrations: it moves only when told, by a direction, a distance and a
/// steering value, turning about a centre on the line of its rear axle (the car object's parent is the pivot it
/// swings on). It finds its wheels, reference points, lights and mirrors by name on its own model, can settle on the
/// ground after straight moves, measures its own speed and mirrors demonstrated inputs onto the lesson screen.

#include <array>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "vehicle/car/lesson_display.h"
#include "vehicle/car/vehicle_interface.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk {

class PuppetCar : public scene::Component, public VehicleInterface {
public:
    using DetailedMoveType = VeskVehicle::DetailedMoveType;

    bool applyPhysics = false;  ///< settle on the ground after straight moves
    float maxSteerAngle = 35;   ///< degrees of the front wheels at full steering

    // --- VehicleInterface ---
    Point front() override { return direct(0, "PivotFront"); }
    Point back() override { return direct(1, "PivotBack"); }
    Point left() override { return direct(2, "PivotLeft"); }
    Point right() override { return direct(3, "PivotRight"); }
    Vec3 direction() override { return directionBetween(back(), front()); }
    Point leftRealMirrorBottom() override { return indicator(4, "LeftMirrorBottom"); }
    Point frontMiddle() override { return indicator(5, "FrontMiddle"); }
    Point headLightLeft() override { return indicator(6, "HeadLightLeft"); }
    Point headLightRight() override { return indicator(7, "HeadLightRight"); }
    Point steeringWheelZeroPoint() override { return indicator(8, "SteeringWheelZeroPoint"); }
    /// m/s, over the last half second, refreshed once a second.
    float speed() override { return speed_; }
    Point frontLeftWheel() override { return wheels_[0].get(); }
    Point frontRightWheel() override { return wheels_[1].get(); }
    Point backLeftWheel() override { return wheels_[2].get(); }
    Point backRightWheel() override { return wheels_[3].get(); }
    Point rightWiperRoot() override { return indicator(9, "RightWiperRoot"); }
    Point backLeftWheelForIndicator() override { return indicator(10, "BackLeftWheel"); }
    Point engineCoverLeftEdge() override { return indicator(11, "EngineCoverLeftEdge"); }
    void SetHeadLightVisible(bool visible) override;
    void SetBreakLightVisible(bool visible) override;

    float wheelBase() const { return wheelBase_; }
    Point cameraPosition();

    // --- Movement ---
    void UpdateMove(CarMoveType carMoveType, float distance, float steeringWheel);
    void StartMove(CarMoveType carMoveType, DetailedMoveType moveType);
    static DetailedMoveType getMoveType(CarMoveType carMoveType, float steeringWheel) {
        return VeskVehicle::getMoveType(carMoveType, steeringWheel);
    }

    // --- Mirroring onto the lesson screen ---
    void SetUISteeringWheel(float v);
    void SetTurnLightUI(int turnLight);
    void SetThrottleUI(int throttle);
    void SetBreakUI(int carBreak);
    void SetHandBreakUI(int handBreak);
    void SetGearUI(int gear);
    void SetHorn(int horn);
    void SetLookLeftRight(int leftRight);
    void UpdateClutch(float v);
    void UpdateSpeedGauge(float v);
    void UpdateRPMGauge(float v);

protected:
    void start() override;
    void onDestroy() override;

private:
    Point direct(int slot, std::string_view name);
    Point indicator(int slot, std::string_view name);
    LessonDisplay* mainWindow();
    void settleOnGround();
    Task<> speedRoutine();
    /// Moves the pivot while the car stays where it is on screen.
    void movePivot(Vec3 position);

    DemonstratedMove move_;
    float wheelBase_ = 2.623602f;
    std::array<Handle<scene::SceneObject>, 2> frontGroups_;  // left, right
    std::array<Handle<scene::SceneObject>, 4> wheels_;       // front left, front right, back left, back right
    Handle<scene::SceneObject> rotationPivot_;
    Handle<LessonDisplay> mainWindow_;
    Handle<scene::SceneObject> cameraPos_, indicators_, headlight_, breaklight_;
    std::array<Handle<scene::SceneObject>, 12> points_;
    float speed_ = 0;
    float headTurnStartYaw_ = 0;
    Connection onBreakPressed_;
    Task<> speedTask_, headTurn_;
};

}  // namespace vesk
