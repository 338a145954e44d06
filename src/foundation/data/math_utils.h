#pragma once
/// Matrix and angle arithmetic that the area records, cameras and scene viewer share.

#include "engine/core/math.h"

namespace vesk::MathUtils {

/// Scales, then rotates by Euler degrees (z, then x, then y), then translates.
Mat4 GetLocalToWorldMatrix(Vec3 translation, Vec3 eulerAngles, Vec3 scale);
Mat4 GetWorldToLocalMatrix(Vec3 translation, Vec3 eulerAngles, Vec3 scale);

/// Brings the angle into -360..360 by whole turns, then limits it to min..max.
float ClampAngle(float angle, float min, float max);

}  // namespace vesk::MathUtils
