/*
 * Turns a camera's pose and lens into matrices, culling planes and pixel coordinates, and carries
 * boxes through a transform. worldToScreen and screenToRay both multiply projection by view with
 * the aspect of the pixel viewport, so they undo each other only when given the same camera and
 * target size. Clip depth runs from -1 at the near plane to 1 at the far one, and both the frustum
 * planes and the unprojection depend on that range.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vesk::render {

Bounds Bounds::transformed(const Mat4& m) const {
    // An empty box has infinite corners of opposite sign, whose centre would be NaN; returned as
    // it is, it still reads as empty.
    if (empty()) return *this;
    // Arvo's method: the new extent is the sum of the absolute matrix times the old half-size.
    Vec3 c = Vec3(m * Vec4(centre(), 1.0f));
    Vec3 h = (max - min) * 0.5f;
    Vec3 e{0};
    for (int col = 0; col < 3; ++col) e += glm::abs(Vec3(m[col])) * h[col];
    return Bounds{c - e, c + e};
}

Mat4 viewMatrix(const Camera& camera) {
    Vec3 eye = camera.pose.position;
    return glm::lookAtLH(eye, eye + camera.pose.forward(), camera.pose.up());
}

Mat4 projectionMatrix(const Camera& camera, float aspect) {
    Mat4 p;
    if (camera.projection == Projection::Perspective) {
        p = glm::perspectiveLH_NO(camera.fieldOfView * kDegToRad, aspect, camera.nearPlane, camera.farPlane);
    } else {
        float h = camera.orthographicSize;
        float w = h * aspect;
        p = glm::orthoLH_NO(-w, w, -h, h, camera.nearPlane, camera.farPlane);
    }
    // Applied after the projection, this negates clip x and so reverses the winding of every
    // triangle; drawCamera picks its front face to match.
    if (camera.mirrored) p = glm::scale(Mat4(1), Vec3(-1, 1, 1)) * p;
    return p;
}

Frustum frustumFromMatrix(const Mat4& m) {
    // Rows of the matrix (GLM is column-major, so row i is m[.][i]).
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Frustum f;
    // A clip point is inside when -w <= x, y, z <= w, and each half of that is one plane: row 3
    // plus row 0 says x >= -w.
    f.planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (auto& p : f.planes) p /= glm::length(Vec3(p));
    return f;
}

bool Frustum::contains(Vec3 p) const {
    for (const auto& plane : planes) {
        if (glm::dot(Vec3(plane), p) + plane.w < 0) return false;
    }
    return true;
}

bool Frustum::intersects(const Bounds& b) const {
    if (b.empty()) return false;
    for (const auto& plane : planes) {
        Vec3 n(plane);
        // The corner furthest along the plane's normal.
        Vec3 far{n.x >= 0 ? b.max.x : b.min.x, n.y >= 0 ? b.max.y : b.min.y, n.z >= 0 ? b.max.z : b.min.z};
        if (glm::dot(n, far) + plane.w < 0) return false;
    }
    return true;
}

Rect viewportPixels(const Camera& camera, Vec2 targetSize) {
    const Rect& v = camera.viewport;
    return Rect{v.x * targetSize.x, v.y * targetSize.y, v.width * targetSize.x, v.height * targetSize.y};
}

namespace {
float aspectOf(const Rect& r) {
    // A viewport without height gets a square aspect instead of a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}
}  // namespace

Vec3 worldToScreen(const Camera& camera, Vec2 targetSize, Vec3 world) {
    Rect vp = viewportPixels(camera, targetSize);
    Vec4 clip = projectionMatrix(camera, aspectOf(vp)) * viewMatrix(camera) * Vec4(world, 1.0f);
    float depth = glm::dot(world - camera.pose.position, camera.pose.forward());
    // Behind a perspective camera x and y come out mirrored; z says so.
    Vec3 ndc = Vec3(clip) / (clip.w != 0 ? clip.w : 1.0f);
    // NDC y points up and pixels run down, hence the minus: y = 1 lands on the viewport's top
    // edge, y = -1 on its bottom.
    return Vec3(vp.x + (ndc.x * 0.5f + 0.5f) * vp.width, vp.y + (0.5f - ndc.y * 0.5f) * vp.height, depth);
}

Ray screenToRay(const Camera& camera, Vec2 targetSize, Vec2 screen) {
    Rect vp = viewportPixels(camera, targetSize);
    Mat4 inv = glm::inverse(projectionMatrix(camera, aspectOf(vp)) * viewMatrix(camera));
    float x = (screen.x - vp.x) / vp.width * 2.0f - 1.0f;
    float y = 1.0f - (screen.y - vp.y) / vp.height * 2.0f;
    Vec4 nearPoint = inv * Vec4(x, y, -1.0f, 1.0f);
    Vec4 farPoint = inv * Vec4(x, y, 1.0f, 1.0f);
    Vec3 a = Vec3(nearPoint) / nearPoint.w;
    Vec3 b = Vec3(farPoint) / farPoint.w;
    return Ray{a, glm::normalize(b - a)};
}

}  // namespace vesk::render
