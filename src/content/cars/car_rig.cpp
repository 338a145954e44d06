#include "content/cars/car_rig.h"

#include <array>

#include "engine/core/log.h"
#include "engine/physics/scene/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "vehicle/cameras/outside_camera_frame.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk::content {

namespace {

constexpr float kPivotHeight = 0.5f;          // m, bumpers and sides
constexpr float kAimDistance = 1.0f;          // m ahead of the eye
constexpr float kAimDrop = 0.12f;             // m the aim lies below the eye
constexpr float kSideCameraOut = 1.2f;        // m beyond the left side
constexpr float kSideCameraHeight = 1.6f;     // m
constexpr float kHeadLightInset = 0.25f;      // m in from the side
constexpr float kLightHeight = 0.7f;          // m
constexpr float kBonnetHeight = 0.95f;        // m
constexpr float kBonnetBack = 0.7f;           // m behind the bumper: the bonnet's left edge mark
constexpr float kWiperRootBack = 1.35f;       // m behind the bumper
constexpr float kWiperRootHeight = 1.05f;     // m
constexpr float kWiperRootX = 0.45f;          // m right of the centre line
constexpr float kSteeringWheelAhead = 0.45f;  // m ahead of the eye
constexpr float kSteeringWheelDrop = 0.35f;   // m below the eye

struct WheelSpec {
    WheelType type;
    const char* name;
    float side;   // -1 left, +1 right
    float along;  // +1 front, -1 back
};
constexpr std::array<WheelSpec, 4> kWheels{{
    {WheelType::FrontLeft, "FrontLeft", -1, 1},
    {WheelType::FrontRight, "FrontRight", 1, 1},
    {WheelType::BackLeft, "BackLeft", -1, -1},
    {WheelType::BackRight, "BackRight", 1, -1},
}};

scene::SceneObject& point(scene::SceneObject& parent, const char* name, Vec3 at, Quat rotation = identityQuat()) {
    auto& o = parent.addChild(name);
    o.setLocalPosition(at);
    o.setLocalRotation(rotation);
    return o;
}

scene::SceneObject& fill(scene::SceneObject& root, const CarDimensions& d) {
    const float halfW = d.width / 2, halfT = d.track / 2, halfB = d.wheelbase / 2;
    const float bodyHeight = d.height - d.bodyBottom;

    physics::BodySettings body;
    body.mass = d.mass;
    body.centerOfMass = {0.0f, d.centreOfMassHeight, 0.0f};
    root.addComponent<physics::Rigidbody>(body);
    point(root, "BodyCollider", {0.0f, d.bodyBottom + bodyHeight / 2, (d.frontZ() + d.backZ()) / 2})
        .addComponent<physics::BoxCollider>(Vec3(halfW, bodyHeight / 2, d.length / 2));

    auto& controller = root.addComponent<VehicleController>();
    for (const auto& spec : kWheels) {
        Vec3 hub{spec.side * halfT, d.wheelRadius, spec.along * halfB};
        auto& model = point(root, (std::string("Wheel") + spec.name).c_str(), hub);
        auto& mount = point(root, (std::string("WheelCollider") + spec.name).c_str(), hub + Vec3(0, d.restDrop, 0));
        physics::WheelSettings wheel;
        wheel.radius = d.wheelRadius;
        wheel.wheelbase = d.wheelbase;
        wheel.track = d.track;
        mount.addComponent<physics::WheelColliderComponent>(wheel);
        auto& wc = mount.addComponent<WheelController>(spec.type, Handle<scene::SceneObject>(&model));
        controller.wheels[static_cast<std::size_t>(spec.type)] = Handle<WheelController>(&wc);
    }

    auto& pivots = root.addChild("Pivots");
    point(pivots, "PivotFront", {0, kPivotHeight, d.frontZ()});
    point(pivots, "PivotBack", {0, kPivotHeight, d.backZ()});
    point(pivots, "PivotLeft", {-halfW, kPivotHeight, 0});
    point(pivots, "PivotRight", {halfW, kPivotHeight, 0});
    point(pivots, "LeftMirrorBottom", d.leftMirrorBottom());
    point(pivots, "FrontMiddle", {0, kBonnetHeight, d.frontZ()});
    point(pivots, "HeadLightLeft", {-halfW + kHeadLightInset, kLightHeight, d.frontZ()});
    point(pivots, "HeadLightRight", {halfW - kHeadLightInset, kLightHeight, d.frontZ()});
    point(pivots, "SteeringWheelZeroPoint", {d.driverEye.x, 0, d.frontZ()});
    point(pivots, "RightWiperRoot", {kWiperRootX, kWiperRootHeight, d.frontZ() - kWiperRootBack});
    point(pivots, "BackLeftWheel", {-halfT, 0, -halfB});
    point(pivots, "EngineCoverLeftEdge", {-halfW + 0.1f, kBonnetHeight, d.frontZ() - kBonnetBack});
    point(pivots, "SideViewCamera", {-halfW - kSideCameraOut, kSideCameraHeight, 0},
          quatFromEuler({45.0f, 90.0f, 0.0f}));
    point(pivots, "ReverseTrajectory", {0, 0, -halfB});
    point(pivots, "FrontTrajectory", {0, 0, halfB});

    auto& eye = point(root, "InVehicleCameraPos", d.driverEye);
    point(eye, "Aim", {0, -kAimDrop, kAimDistance});
    auto& steering = point(root, "SteeringWheel", d.driverEye + Vec3(0, -kSteeringWheelDrop, kSteeringWheelAhead));
    controller.steeringWheel = Handle<scene::SceneObject>(&steering);
    root.addChild("Body").addComponent<OutsideCameraFrame>(d.outsideCameraScale, d.outsideCameraAim,
                                                           d.outsideCameraPitch);
    auto& headLight = point(root, "HeadLight", {0, kLightHeight, d.frontZ()});
    auto& breakLight = point(root, "BreakLight", {0, kLightHeight, d.backZ()});
    controller.headLight = Handle<scene::SceneObject>(&headLight);
    controller.breakLight = Handle<scene::SceneObject>(&breakLight);
    // Mirror cameras look back along the flank, down and away from the body so far that the flank and rear wheel
    // fill about a fifth of the picture and the ground beside the car the rest.
    point(root, "RearMirrorLeft", {-halfW - d.mirrorOut, d.mirrorHeight, d.mirrorZ},
          quatFromEuler({d.mirrorDown, 180.0f + d.mirrorOutward, 0.0f}));
    point(root, "RearMirrorRight", {halfW + d.mirrorOut, d.mirrorHeight, d.mirrorZ},
          quatFromEuler({d.mirrorDown, 180.0f - d.mirrorOutward, 0.0f}));
    // Last, so that it finds every part it looks up when it wakes.
    root.addComponent<VeskVehicle>();
    return root;
}

}  // namespace

CarDimensions CarDimensions::lorry() {
    CarDimensions d;
    d.length = 9.0f;
    d.width = 2.5f;
    d.height = 3.2f;
    d.wheelbase = 5.0f;
    d.track = 1.9f;
    d.wheelRadius = 0.5f;
    d.frontOverhang = 1.3f;
    d.bodyBottom = 0.5f;
    d.centreOfMassHeight = 0.9f;
    d.driverEye = {-0.55f, 2.3f, 2.9f};  // far enough behind the windscreen to see dashboard and pillars
    d.mirrorZ = 3.6f;
    d.mirrorHeight = 2.1f;
    d.mirrorOut = 0.35f;  // on arms, so that the bed's side and the rear wheels show past the cab
    // Twice a car's distance keeps the camera behind the tail; circling the body's middle from lower down shows the
    // cab over the bed rather than the bed's floor.
    d.outsideCameraScale = 2.0f;
    d.outsideCameraAim = 1.4f;
    d.outsideCameraPitch = 25.0f;
    return d;
}

scene::SceneObject& buildCar(scene::Scene& scene, const std::string& name, const CarDimensions& dims,
                             const Transform& pose) {
    auto& root = scene.addRoot(name);
    root.setPose(pose.position, pose.rotation);
    return fill(root, dims);
}

scene::SceneObject& buildCar(scene::SceneObject& parent, const std::string& name, const CarDimensions& dims,
                             const Transform& pose) {
    auto& root = parent.addChild(name);
    root.setLocal(pose);
    return fill(root, dims);
}

void tuneCar(scene::SceneObject& car, assets::AssetStore& store, const std::string& key) {
    auto* controller = car.getComponent<VehicleController>();
    if (!controller) return;
    try {
        controller->Config(*store.load<VehicleConfig>(key));
        store.release<VehicleConfig>(key);
    } catch (const std::exception& e) {
        log::error("{}", e.what());
    }
}

void seatEye(scene::SceneObject& eye, scene::SceneObject& car, const CarDimensions& dims, float lookDown) {
    eye.setParent(&car, false);
    eye.setLocalPosition(dims.driverEye);
    eye.setLocalRotation(quatFromEuler({lookDown, 0, 0}));
}

}  // namespace vesk::content
