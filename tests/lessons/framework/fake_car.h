#pragma once
// A car for the lesson tests: reference points that a test moves by hand, and a speed it sets.

#include <array>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/scene/scene_object.h"
#include "vehicle/car/vehicle_interface.h"

namespace vesk::testing {

/// Where the reference points sit about the car's middle, in metres; the defaults suit the lesson tests.
struct FakeCarShape {
    float halfTrack = 0.8f;      ///< from the middle to each wheel, across
    float halfWheelbase = 1.3f;  ///< from the middle to each axle
    float frontZ = 2;            ///< to the front point
    float backZ = -2;            ///< to the back point, behind the middle
    float halfWidth = 0.9f;      ///< to the left and right points
};

class FakeCar : public VehicleInterface {
public:
    using Shape = FakeCarShape;

    explicit FakeCar(Shape shape = {}) : shape_(shape) { placeAt(Vec3(10, 0, 10)); }

    /// Puts the car with its middle at `p`, nose `headingDegrees` from +z towards +x.
    void placeAt(Vec3 p, float headingDegrees = 0) {
        const float a = glm::radians(headingDegrees);
        const Vec3 f{std::sin(a), 0, std::cos(a)}, r{std::cos(a), 0, -std::sin(a)};
        auto at = [&](float across, float along) { return p + r * across + f * along; };
        frontPoint.setPosition(at(0, shape_.frontZ));
        backPoint.setPosition(at(0, shape_.backZ));
        leftPoint.setPosition(at(-shape_.halfWidth, 0));
        rightPoint.setPosition(at(shape_.halfWidth, 0));
        wheel[0].setPosition(at(-shape_.halfTrack, shape_.halfWheelbase));
        wheel[1].setPosition(at(shape_.halfTrack, shape_.halfWheelbase));
        wheel[2].setPosition(at(-shape_.halfTrack, -shape_.halfWheelbase));
        wheel[3].setPosition(at(shape_.halfTrack, -shape_.halfWheelbase));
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
    Point frontLeftWheel() override { return &wheel[0]; }
    Point frontRightWheel() override { return &wheel[1]; }
    Point backLeftWheel() override { return &wheel[2]; }
    Point backRightWheel() override { return &wheel[3]; }
    Point rightWiperRoot() override { return nullptr; }
    Point backLeftWheelForIndicator() override { return nullptr; }
    Point engineCoverLeftEdge() override { return nullptr; }
    void SetHeadLightVisible(bool) override {}
    void SetBreakLightVisible(bool) override {}

private:
    Shape shape_;
};

}  // namespace vesk::testing
