#pragma once
// A car for the lesson tests: reference points that a test moves by hand, and a speed it sets.

#include <array>

#include "engine/scene/scene_object.h"
#include "vehicle/car/vehicle_interface.h"

namespace vesk::testing {

class FakeCar : public VehicleInterface {
public:
    FakeCar() { placeAt(Vec3(10, 0, 10)); }

    /// Puts the car with its middle at `p`, nose along +z: 1.6 m wide wheel track, 2.6 m wheelbase.
    void placeAt(Vec3 p) {
        frontPoint.setPosition(p + Vec3(0, 0, 2));
        backPoint.setPosition(p + Vec3(0, 0, -2));
        leftPoint.setPosition(p + Vec3(-0.9f, 0, 0));
        rightPoint.setPosition(p + Vec3(0.9f, 0, 0));
        wheel[0].setPosition(p + Vec3(-0.8f, 0, 1.3f));
        wheel[1].setPosition(p + Vec3(0.8f, 0, 1.3f));
        wheel[2].setPosition(p + Vec3(-0.8f, 0, -1.3f));
        wheel[3].setPosition(p + Vec3(0.8f, 0, -1.3f));
    }

    float speedKmh = 0;
    scene::SceneObject frontPoint{"PivotFront"}, backPoint{"PivotBack"}, leftPoint{"PivotLeft"},
        rightPoint{"PivotRight"};
    std::array<scene::SceneObject, 4> wheel;

    Point front() override { return &frontPoint; }
    Point back() override { return &backPoint; }
    Point left() override { return &leftPoint; }
    Point right() override { return &rightPoint; }
    Vec3 direction() override { return directionBetween(back(), front()); }
    Point leftRealMirrorBottom() override { return nullptr; }
    Point frontMiddle() override { return nullptr; }
    Point headLightLeft() override { return nullptr; }
    Point headLightRight() override { return nullptr; }
    Point steeringWheelZeroPoint() override { return nullptr; }
    float speed() override { return speedKmh; }
    std::vector<Point> wheels() override { return {&wheel[0], &wheel[1], &wheel[2], &wheel[3]}; }
    Point frontLeftWheel() override { return &wheel[0]; }
    Point frontRightWheel() override { return &wheel[1]; }
    Point backLeftWheel() override { return &wheel[2]; }
    Point backRightWheel() override { return &wheel[3]; }
    Point rightWiperRoot() override { return nullptr; }
    Point backLeftWheelForIndicator() override { return nullptr; }
    Point engineCoverLeftEdge() override { return nullptr; }
    void SetHeadLightVisible(bool) override {}
    void SetBreakLightVisible(bool) override {}
};

}  // namespace vesk::testing
