/*
 * Computes rotations, poses and smoothed motion on top of glm. Angles are taken and returned in
 * degrees and turned into radians inside. `quatFromEuler` and `eulerFromQuat` share one axis order
 * and must change together. The smoothing functions keep no state of their own: the caller holds
 * the velocity and passes it back in at the next step.
 */
#include "engine/core/math.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <glm/gtx/quaternion.hpp>

namespace vesk {

// The axis may have any length but zero, which cannot be normalized.
Quat angleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quat quatFromEuler(Vec3 d) {
    // Applied z, then x, then y: q = qy * qx * qz.
    return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

namespace {
float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle plus 360 rounds to exactly 360, which has to become 0 to keep the
    // result below 360.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}
}  // namespace

Vec3 eulerFromQuat(Quat q) {
    // For R = Ry(y) Rx(x) Rz(z): R[2][1] (row 2, column 1 in maths order) = -sin x.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    float sx = -m[2][1];
    // Rounding can push the sine slightly past 1, where `asin` gives NaN.
    sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
    float x = std::asin(sx);
    float y, z;
    // Fails within about 0.26 degrees of straight up or down, where cos x is so small that y and z
    // can no longer be told apart.
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put all of the remaining turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    // x comes out of `asin` as -90..90, so a pitch of -30 is returned as 330.
    return {wrap360(x * kRadToDeg), wrap360(y * kRadToDeg), wrap360(z * kRadToDeg)};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    if (glm::length(forward) < 1e-6f) return identityQuat();
    Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // `up` runs along `forward` and gives no sideways direction. `kUp` stands in, or `kRight` when
    // `forward` is itself nearly vertical.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.y) < 0.99f ? kUp : kRight, f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
    from = glm::normalize(from);
    to = glm::normalize(to);
    float d = glm::dot(from, to);
    if (d > 0.999999f) return identityQuat();
    // Opposite vectors leave the axis open, so this makes a half turn about one perpendicular to
    // `from`; `kUp` helps out when `from` lies along `kRight`.
    if (d < -0.999999f) {
        Vec3 axis = glm::cross(kRight, from);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(kUp, from);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    return glm::normalize(glm::rotation(from, to));
}

float angleBetween(Quat a, Quat b) {
    // q and -q are the same rotation, hence the absolute value; the result is 0..180 degrees.
    float d = std::fmin(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

Mat4 Transform::matrix() const {
    Mat4 t = glm::translate(Mat4(1), position);
    return t * glm::mat4_cast(rotation) * glm::scale(Mat4(1), scale);
}

Mat4 Transform::inverseMatrix() const {
    return glm::inverse(matrix());
}
// Scales, rotates, then moves, in the same order as `matrix()`. Unrotated, with scale 2 and
// position 1, a coordinate of 3 becomes 7, and `inverseTransformPoint` takes it back as (7 - 1) /
// 2. The inverse needs a scale without zeros.
Vec3 Transform::transformPoint(Vec3 p) const {
    return position + rotation * (scale * p);
}
Vec3 Transform::inverseTransformPoint(Vec3 p) const {
    return (glm::inverse(rotation) * (p - position)) / scale;
}

void rotateAround(Transform& pose, Vec3 point, Vec3 axis, float degrees) {
    Quat q = angleAxis(degrees, axis);
    pose.position = point + q * (pose.position - point);
    // Normalized so that many small turns do not let the quaternion drift from unit length.
    pose.rotation = glm::normalize(q * pose.rotation);
}

Transform decompose(const Mat4& m) {
    Transform t;
    glm::vec3 skew;
    glm::vec4 perspective;
    glm::decompose(m, t.scale, t.rotation, t.position, skew, perspective);
    // A mirroring matrix has a negative determinant, which a rotation with three positive scales
    // cannot give. The mirror is put into x, and the rotation is taken again with that scale
    // divided out.
    if (glm::determinant(glm::mat3(m)) < 0 && t.scale.x > 0 && t.scale.y > 0 && t.scale.z > 0) {
        t.scale.x = -t.scale.x;
        t.rotation = glm::quat_cast(glm::mat3(m) * glm::mat3(glm::scale(Mat4(1), 1.0f / t.scale)));
    }
    return t;
}

float clamp01(float v) {
    return std::fmin(1.0f, std::fmax(0.0f, v));
}
float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
float inverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero. The ends may also run downwards: from 10 to 0, a value of
    // 2.5 gives 0.75.
    return a == b ? 0.0f : clamp01((v - a) / (b - a));
}
float repeat(float t, float length) {
    if (length <= 0) return 0;
    // `floor` rather than `fmod` brings negative values into range too: -30 with length 360 gives
    // 330.
    float r = t - std::floor(t / length) * length;
    return r >= length ? 0.0f : r;
}
// The shorter way round, above -180 and up to 180: from 350 to 10 is 20, from 10 to 350 is -20.
float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
float moveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target keeps the value from swinging around it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
float roundHalfEven(float v) {
    return std::nearbyint(v);
}  // the default rounding mode takes halves to even
int roundToIntHalfEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::fmax(0.0001f, smoothTime);
    if (deltaTime <= 0) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) and stays between 0 and 1 for positive x, so long steps remain stable.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits the distance the spring feels, and so its speed; `original` keeps the real target for
    // the overshoot test.
    change = std::fmin(maxChange, std::fmax(-maxChange, change));
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((original - current > 0) == (out > original)) {  // no overshoot
        out = original;
        velocity = (out - original) / deltaTime;
    }
    return out;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Moves the target within half a turn of `current`: from 350 towards 10 it aims at 370, so the
    // result can leave 0..360.
    target = current + deltaAngle(current, target);
    return smoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::fmax(0.0001f, smoothTime);
    if (deltaTime <= 0) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    Vec3 original = target;
    float maxChange = maxSpeed * smoothTime;
    float len = glm::length(change);
    // Shortens the whole vector rather than each component, which keeps its direction.
    if (len > maxChange && len > 0) change *= maxChange / len;
    target = current - change;
    Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    Vec3 out = target + (change + temp) * e;
    // Positive when `out` lies beyond the target in the direction of travel; it then stops there
    // with zero velocity.
    if (glm::dot(original - current, out - original) > 0) {
        out = original;
        velocity = (out - original) / deltaTime;
    }
    return out;
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-6f || lt < 1e-6f) return 0;
    float c = std::fmax(-1.0f, std::fmin(1.0f, glm::dot(from, to) / (lf * lt)));
    float a = std::acos(c) * kRadToDeg;
    // The cross product's side relative to `axis` gives the sign, so swapping `from` and `to`
    // flips it.
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -a : a;
}

}  // namespace vesk
