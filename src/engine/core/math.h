#pragma once
/// Maths of the world: 32-bit floats, left-handed, x right, y up, z forward. A positive yaw turns +z into +x and a
/// positive pitch looks down. Euler angles are in degrees, applied z first, then x, then y, and read back in 0..360.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace vesk {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline Quat identityQuat() {
    return Quat(1, 0, 0, 0);
}
Quat quatFromEuler(Vec3 degrees);
/// Each angle in [0, 360).
Vec3 eulerFromQuat(Quat q);
Quat angleAxis(float degrees, Vec3 axis);
/// The rotation that turns +z into `forward` and keeps +y as near to `up` as it can; identity for a zero forward.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
/// The smallest rotation that turns `from` into `to`.
Quat fromToRotation(Vec3 from, Vec3 to);
/// Angle between two rotations, in degrees.
float angleBetween(Quat a, Quat b);

/// A pose with scale, composed as translate * rotate * scale.
struct Transform {
    Vec3 position{0};
    Quat rotation = identityQuat();
    Vec3 scale{1};

    Mat4 matrix() const;
    Mat4 inverseMatrix() const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 inverseTransformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const { return rotation * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return glm::inverse(rotation) * d; }
    Vec3 forward() const { return rotation * kForward; }
    Vec3 right() const { return rotation * kRight; }
    Vec3 up() const { return rotation * kUp; }
};

/// Moves `pose` round `point` about `axis` by `degrees`, turning it with the same rotation.
void rotateAround(Transform& pose, Vec3 point, Vec3 axis, float degrees);

/// Splits a matrix into translation, rotation and scale (negative scale is carried on x).
Transform decompose(const Mat4& m);

float clamp01(float v);
float lerp(float a, float b, float t);
float inverseLerp(float a, float b, float v);
/// `t` wrapped into [0, length).
float repeat(float t, float length);
/// The shortest difference from `current` to `target` in degrees, in (-180, 180].
float deltaAngle(float current, float target);
float moveTowards(float current, float target, float maxDelta);
/// Rounds halves to the even neighbour, as money and percentages are rounded.
float roundHalfEven(float v);
int roundToIntHalfEven(float v);

/// Critically damped smoothing towards a target, reaching it in about `smoothTime` seconds without overshoot
/// (omega = 2 / smoothTime). The caller keeps `velocity` between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = kInfinity);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = kInfinity);

/// Signed angle from `from` to `to` about `axis`, in degrees.
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);

}  // namespace vesk
