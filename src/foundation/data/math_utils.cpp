/*
 * Builds an area's transform and its inverse from the same three parts, so both directions agree,
 * and limits angles. A scale with a zero component has no inverse.
 */
#include "foundation/data/math_utils.h"

namespace vesk::MathUtils {

namespace {
constexpr float kFullTurn = 360.0f;  // degrees
}

Mat4 GetLocalToWorldMatrix(Vec3 translation, Vec3 eulerAngles, Vec3 scale) {
    return Transform{translation, quatFromEuler(eulerAngles), scale}.matrix();
}

Mat4 GetWorldToLocalMatrix(Vec3 translation, Vec3 eulerAngles, Vec3 scale) {
    return glm::inverse(GetLocalToWorldMatrix(translation, eulerAngles, scale));
}

// 800 goes to 440, then 80, and is limited only then; 360 itself is not wrapped.
float ClampAngle(float angle, float min, float max) {
    while (angle < -kFullTurn || angle > kFullTurn) angle += angle < -kFullTurn ? kFullTurn : -kFullTurn;
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

}  // namespace vesk::MathUtils
