#pragma once
/// The car the learner drives in every lesson: a component on the vehicle object beside the physics car, kept across
/// scenes. It gives examiners and guide marks the car's reference points (`VehicleInterface`), reports traffic-light
/// zones, holds the mirrors, the seat and the driver's head turns, decides when the guide lines show, reports a speed
/// in every mode, and places, resets and restarts the car. In demonstrations it drives itself with its power off,
/// from a timeline's car track or along an authored path, and mirrors the demonstrated controls onto the lesson
/// screen.

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "foundation/data/env_data.h"
#include "foundation/settings/local_data.h"
#include "vehicle/car/demo_path.h"
#include "vehicle/car/demonstrated_move.h"
#include "vehicle/car/lesson_display.h"
#include "vehicle/car/traffic_light.h"
#include "vehicle/car/trajectory.h"
#include "vehicle/car/vehicle_interface.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk {

enum class VehicleMode : std::uint8_t { Normal = 0, Edu = 1, Replay = 2, Display = 3, Invalid = 4 };

class VeskVehicle : public scene::Component, public VehicleInterface {
public:
    using DetailedMoveType = vesk::DetailedMoveType;

    static constexpr float CalculateSpeedTimeSpan = 0.2f;     ///< s between speed samples
    static constexpr float WheelBase = 2.623602f;             ///< m, of the demonstration geometry
    static constexpr float kWheelCircumference = 2.1362832f;  ///< m
    static constexpr float kDefaultMaxSteerAngle = 35;        ///< degrees
    static constexpr float kNoSteering = DemonstratedMove::kNoSteering;
    static constexpr float kHeadTurnAngle = 60;     ///< degrees
    static constexpr float kHeadTurnTime = 0.8f;    ///< s each way
    static constexpr float kMirrorPitchRange = 20;  ///< degrees
    static constexpr float kMirrorYawRange = 30;    ///< degrees

    std::function<void(WheelType)> wheelHitEdgeCallback;  ///< a slot examiners may clear; never called here
    std::function<void(TrafficLight&)> enterTrafficLight;
    std::function<void()> leaveTrafficLight;
    std::function<void(physics::Collider&)> TriggerEnterCallback;
    float defaultY = 0;  ///< m; where `Reset` puts the car
    /// The learner's seat offset, from the settings store unless replaced.
    static inline std::function<Vec2()> storedSeatOffset = [] { return LocalData::Instance().SeatOffset(); };

    VehicleController* controller() const { return controller_; }
    VehicleMode mode() const { return mode_; }
    void SetMode(VehicleMode mode);
    void Set(const SpawnPoint& spawn);
    void Reset();
    void ReStart();

    // --- VehicleInterface ---
    Point front() override { return pivot(0, "PivotFront"); }
    Point back() override { return pivot(1, "PivotBack"); }
    Point left() override { return pivot(2, "PivotLeft"); }
    Point right() override { return pivot(3, "PivotRight"); }
    Vec3 direction() override { return directionBetween(back(), front()); }
    Point leftRealMirrorBottom() override { return pivot(4, "LeftMirrorBottom"); }
    Point frontMiddle() override { return pivot(5, "FrontMiddle"); }
    Point headLightLeft() override { return pivot(6, "HeadLightLeft"); }
    Point headLightRight() override { return pivot(7, "HeadLightRight"); }
    Point steeringWheelZeroPoint() override { return pivot(8, "SteeringWheelZeroPoint"); }
    float speed() override;
    Point frontLeftWheel() override { return wheelModel(WheelType::FrontLeft); }
    Point frontRightWheel() override { return wheelModel(WheelType::FrontRight); }
    Point backLeftWheel() override { return wheelModel(WheelType::BackLeft); }
    Point backRightWheel() override { return wheelModel(WheelType::BackRight); }
    Point rightWiperRoot() override { return pivot(9, "RightWiperRoot"); }
    Point backLeftWheelForIndicator() override { return pivot(10, "BackLeftWheel"); }
    Point engineCoverLeftEdge() override { return pivot(11, "EngineCoverLeftEdge"); }
    Point reverseTrajectoryTrans() { return pivot(12, "ReverseTrajectory"); }
    Point frontTrajectoryTrans() { return pivot(13, "FrontTrajectory"); }
    Point sideViewCameraTrans() { return pivot(14, "SideViewCamera"); }
    Point inVehicleCameraPos();
    void SetHeadLightVisible(bool visible) override;
    void SetBreakLightVisible(bool visible) override;

    float RPM() const;
    GearEnum gear() const;
    void gear(GearEnum value);
    bool RearCameraEnabled() const { return rearCameraEnabled_; }
    void RearCameraEnabled(bool enabled);
    /// `value` in -1..1: x turns the mirror's yaw, y its pitch.
    void SetRearMirror(bool isLeft, Vec2 value);
    /// m: x moves the seat along the car, y up.
    void SetSeatOffset(Vec2 value);
    /// -1 left, 1 right: the driver looks and comes back.
    /// The driver's head turns out to a side and back, each way in `legSeconds`.
    void LookLeftRight(int leftRight, float legSeconds = kHeadTurnTime);
    bool headTurning() const { return headTurn_.valid() && !headTurn_.done(); }

    static bool IsShowTrajectory();
    void ShowTrajectory(bool show);
    void SetTrajectoryVisible(bool visible);
    TrajectoryLine* reverseTrajectory() const { return reverseTrajectory_.get(); }
    TrajectoryLine* frontTrajectory() const { return frontTrajectory_.get(); }

    float MaxSteerAngle() const { return maxSteerAngle_; }
    void MaxSteerAngle(float degrees) { maxSteerAngle_ = degrees; }
    float playSpeed() const { return playSpeed_; }

    // --- Demonstration movement ---
    /// One frame of a timeline's car track: `distance` is cumulative within the clip, `steeringWheel` -1..1.
    void UpdateMove(CarMoveType carMoveType, float distance, float steeringWheel);
    void StartMove(CarMoveType carMoveType, DetailedMoveType moveType);
    static DetailedMoveType getMoveType(CarMoveType carMoveType, float steeringWheel);
    DetailedMoveType moveType() const { return move_.detailed(); }
    /// Prepares and places the car for a drive along `data`'s path.
    void InitSplineMove(const EduPathData& data);
    /// One frame along the path; the path position half a wheelbase ahead of the car (past 1 at the end).
    float UpdateMove();
    void SetPlaySpeed(float speed);
    void releaseSplineMove();

    // --- Mirroring onto the lesson screen ---
    void SetUISteeringWheel(float v);
    void SetTurnLightUI(int turnLight);
    /// The lamps and the headlight button together.
    void SetHeadLightUI(bool on);
    void SetThrottleUI(int throttle, bool anim);
    void SetBreakUI(int carBreak, bool anim);
    void SetClutchUI(int clutch);
    void SetHandBreakUI(int handBreak);
    void SetGearUI(int gear);
    void SetHorn(int times);
    void SetLookLeftRight(int leftRight);
    void UpdateClutch(float v);
    void UpdateBreak(float v);
    void UpdateSpeedGauge(float v);
    void UpdateRPMGauge(float v);

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    Point pivot(int slot, std::string_view name);
    Point wheelModel(WheelType type);
    LessonDisplay* mainWindow();
    void onTriggerEnter(physics::Collider& collider);
    void onTriggerExit(physics::Collider& collider);
    void updateTrajectories(GearEnum gear);
    TrajectoryLine* ensureTrajectory(bool forwardLine);
    void resetDemonstration();
    Task<> hornRoutine(int times);
    Task<> lookLeftThenRight();
    Task<> headingRoutine();
    void applyCue(const K3SplineUIData& cue);

    VehicleController* controller_ = nullptr;
    VehicleMode mode_ = VehicleMode::Invalid;
    float elapsedTime_ = 0;
    Vec3 prePos_{0.0f};
    float fakeSpeed_ = 0;
    Handle<scene::SceneObject> indicators_;
    std::array<Handle<scene::SceneObject>, 15> points_;
    Handle<scene::SceneObject> inVehicleCameraPos_;
    GearEnum curGear_ = GearEnum::Count;
    bool rearCameraEnabled_ = false;
    Handle<physics::Collider> enteredCollider_;
    std::unique_ptr<TrajectoryLine> reverseTrajectory_, frontTrajectory_;
    Handle<scene::SceneObject> rearMirrorLeft_, rearMirrorRight_;
    Vec3 rearMirrorLeftOriRot_{0.0f}, rearMirrorRightOriRot_{0.0f};
    Vec3 inVehicleCameraInitialPos_{0.0f};
    Handle<LessonDisplay> mainWindow_;
    Connections busConnections_;
    Task<> headTurn_, horn_, look_, rotateCoroutine_;
    float headTurnStartYaw_ = 0;

    // Demonstration state.
    DemonstratedMove move_;
    Vec3 pivotPos_{0.0f};
    float maxSteerAngle_ = kDefaultMaxSteerAngle;
    EduPathData eduPathData_;
    float currentT_ = 0;
    float currentRotation_ = 0, rotationVelocity_ = 0;
    float carFrontOffset_ = 0;
    float splineLen_ = 0;
    Vec3 curVehicleDir_{0.0f}, vehicleDirVelocity_{0.0f};
    int uiIndex_ = -1;
    K3SplineUIData uiDataShadow_{0};
    std::unique_ptr<K3AudioTextPlayHelper> audioTextPlayHelper_;
    float currentSpeed_ = 0;
    float playSpeed_ = 1;
};

}  // namespace vesk
