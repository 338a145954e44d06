/*
 * Builds a car's tree of named, mostly empty objects, placing each from a `BareCarSize` and a few
 * fixed offsets in the car's own frame. The looks code finds these objects by name and measures
 * the body from their positions, so a renamed point makes it throw or leave a part out, and a
 * moved one reshapes the car.
 */
#include "content/cars/bare_car_tree.h"

#include <array>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace vesk::content {

namespace {

constexpr float kPivotHeight = 0.5f;          // m, bumpers and sides
constexpr float kMirrorOut = 0.12f;           // m beyond the body side
constexpr float kMirrorDown = 15.0f;          // degrees the mirror cameras look down
constexpr float kMirrorOutward = 20.0f;       // degrees they turn away from the body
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

// The position and rotation are in the parent's frame, so a point hung on another point moves with
// it.
scene::SceneObject& point(scene::SceneObject& parent, const char* name, Vec3 at, Quat rotation = identityQuat()) {
    auto& o = parent.addChild(name);
    o.setLocalPosition(at);
    o.setLocalRotation(rotation);
    return o;
}

}  // namespace

// Replaces every default of the saloon. The front comes out at 5.0 / 2 + 1.3 = 3.8 m and the back
// at 3.8 - 9.0 = -5.2 m, which leaves 2.7 m behind the rear axle.
BareCarSize BareCarSize::lorry() {
    BareCarSize s;
    s.length = 9.0f;
    s.width = 2.5f;
    s.wheelbase = 5.0f;
    s.track = 1.9f;
    s.wheelRadius = 0.5f;
    s.frontOverhang = 1.3f;
    s.driverEye = {-0.55f, 2.3f, 2.9f};
    s.mirrorZ = 3.6f;
    s.mirrorHeight = 2.1f;
    return s;
}

scene::SceneObject& buildBareCar(scene::Scene& scene, const std::string& name, const BareCarSize& d,
                                 const Transform& pose) {
    auto& root = scene.addRoot(name);
    root.setPose(pose.position, pose.rotation);
    const float halfW = d.width / 2, halfT = d.track / 2, halfB = d.wheelbase / 2;
    // The pairs are signs for right and forward. The saloon's front left hub lands at x = -0.75, z
    // = 1.31.
    constexpr std::array<std::pair<const char*, Vec2>, 4> kWheels{{{"WheelFrontLeft", {-1, 1}},
                                                                   {"WheelFrontRight", {1, 1}},
                                                                   {"WheelBackLeft", {-1, -1}},
                                                                   {"WheelBackRight", {1, -1}}}};
    // The hub stands one radius above the ground, and the looks code reads the wheel radius back
    // from this height.
    for (auto [wheel, at] : kWheels) point(root, wheel, {at.x * halfT, d.wheelRadius, at.y * halfB});

    // Gets no pose of its own, because the points under it are written in the car's frame.
    auto& pivots = root.addChild("Pivots");
    point(pivots, "PivotFront", {0, kPivotHeight, d.frontZ()});
    point(pivots, "PivotBack", {0, kPivotHeight, d.backZ()});
    point(pivots, "PivotLeft", {-halfW, kPivotHeight, 0});
    point(pivots, "PivotRight", {halfW, kPivotHeight, 0});
    point(pivots, "LeftMirrorBottom", {-halfW - kMirrorOut, d.mirrorHeight - 0.1f, d.mirrorZ});
    point(pivots, "FrontMiddle", {0, kBonnetHeight, d.frontZ()});
    point(pivots, "HeadLightLeft", {-halfW + kHeadLightInset, kLightHeight, d.frontZ()});
    point(pivots, "HeadLightRight", {halfW - kHeadLightInset, kLightHeight, d.frontZ()});
    point(pivots, "SteeringWheelZeroPoint", {d.driverEye.x, 0, d.frontZ()});
    // The saloon's windscreen meets the bonnet at this point, so its height and distance also
    // shape the body.
    point(pivots, "RightWiperRoot", {kWiperRootX, kWiperRootHeight, d.frontZ() - kWiperRootBack});
    point(pivots, "BackLeftWheel", {-halfT, 0, -halfB});
    point(pivots, "EngineCoverLeftEdge", {-halfW + 0.1f, kBonnetHeight, d.frontZ() - kBonnetBack});
    // Stands to the left and looks back at the car, 45 degrees down: on the saloon, from x = -2.08
    // m at 1.6 m up, the view meets the ground near x = -0.48 m, under the body.
    point(pivots, "SideViewCamera", {-halfW - kSideCameraOut, kSideCameraHeight, 0},
          quatFromEuler({45.0f, 90.0f, 0.0f}));
    point(pivots, "ReverseTrajectory", {0, 0, -halfB});
    point(pivots, "FrontTrajectory", {0, 0, halfB});

    auto& eye = point(root, "InVehicleCameraPos", d.driverEye);
    // A child of the eye, so it follows when the eye moves; the line to it dips about 7 degrees.
    point(eye, "Aim", {0, -kAimDrop, kAimDistance});
    point(root, "SteeringWheel", d.driverEye + Vec3(0, -kSteeringWheelDrop, kSteeringWheelAhead));
    root.addChild("Body");
    point(root, "HeadLight", {0, kLightHeight, d.frontZ()});
    point(root, "BreakLight", {0, kLightHeight, d.backZ()});
    // A turn of 180 degrees faces straight back. The left mount adds 20 and the right one
    // subtracts 20, so each looks away from its own side of the body.
    point(root, "RearMirrorLeft", {-halfW - kMirrorOut, d.mirrorHeight, d.mirrorZ},
          quatFromEuler({kMirrorDown, 180.0f + kMirrorOutward, 0.0f}));
    point(root, "RearMirrorRight", {halfW + kMirrorOut, d.mirrorHeight, d.mirrorZ},
          quatFromEuler({kMirrorDown, 180.0f - kMirrorOutward, 0.0f}));
    return root;
}

}  // namespace vesk::content
