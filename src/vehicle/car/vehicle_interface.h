#pragma once
/// The car as examiners, phase detectors and guide marks see it: named reference points of the car model, its speed
/// and its head and brake lights. The lesson car and the puppet car answer it. A point is a scene object (position,
/// rotation and axes in the world); a missing one reads null.

#include <array>

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

namespace vesk {

class VehicleInterface {
public:
    virtual ~VehicleInterface() = default;
    using Point = scene::SceneObject*;

    virtual Point front() = 0;
    virtual Point back() = 0;
    virtual Point left() = 0;
    virtual Point right() = 0;
    /// Unit vector from `back` to `front`; zero when they are closer than 0.00001 m.
    virtual Vec3 direction() = 0;
    virtual Point leftRealMirrorBottom() = 0;
    virtual Point frontMiddle() = 0;
    virtual Point headLightLeft() = 0;
    virtual Point headLightRight() = 0;
    virtual Point steeringWheelZeroPoint() = 0;
    virtual float speed() = 0;
    /// Front left, front right, back left, back right; by value, as examiners ask for them every frame.
    std::array<Point, 4> wheels() { return {frontLeftWheel(), frontRightWheel(), backLeftWheel(), backRightWheel()}; }
    virtual Point frontLeftWheel() = 0;
    virtual Point frontRightWheel() = 0;
    virtual Point backLeftWheel() = 0;
    virtual Point backRightWheel() = 0;
    virtual Point rightWiperRoot() = 0;
    virtual Point backLeftWheelForIndicator() = 0;
    virtual Point engineCoverLeftEdge() = 0;
    virtual void SetHeadLightVisible(bool visible) = 0;
    virtual void SetBreakLightVisible(bool visible) = 0;

protected:
    /// `back` to `front`, or zero.
    static Vec3 directionBetween(Point back, Point front) {
        if (!back || !front) return Vec3(0.0f);
        Vec3 d = front->position() - back->position();
        float length = glm::length(d);
        return length < 0.00001f ? Vec3(0.0f) : d / length;
    }
};

}  // namespace vesk
