/// The sun's shadow map: drawn round each camera, or once a frame round a fixed focus.

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/material.h"
#include "engine/render/renderer_state.h"

namespace vesk::render {

using namespace pass;

namespace {
constexpr float kShadowDepthRange = 200.0f;  // m either side of the focus, along the sun
constexpr float kShadowSlopeBias = 2.0f;
constexpr float kShadowConstantBias = 4.0f;
constexpr float kReceiversBelowEye = 20.0f;  // m under the camera that shadows are cast onto, at the most
constexpr float kLowSun = 0.05f;             // of the sun's direction downwards, under which shadows run on for ever

/// The box a caster's shadow can fall in: its own, carried along the sun down to `floor`.
Bounds shadowReach(const Bounds& b, Vec3 sunDir, float floor) {
    float run = std::max(b.max.y - floor, 0.0f) / -sunDir.y;
    Bounds reach = b;
    reach.add(Bounds{b.min + sunDir * run, b.max + sunDir * run});
    return reach;
}

/// The lowest point a camera sees, from the corners of its frustum.
float lowestSeen(const Mat4& viewProj) {
    Mat4 back = glm::inverse(viewProj);
    float lowest = kInfinity;
    for (int corner = 0; corner < 8; ++corner) {
        Vec4 p = back * Vec4(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1, 1);
        lowest = std::min(lowest, p.y / p.w);
    }
    return lowest;
}
}  // namespace

Mat4 Renderer::State::drawShadowMap(const RenderScene& scene, const std::vector<DrawItem>& items, const Camera& camera,
                                    const Mat4& viewProj, bool reuseShadows) {
    const Sun& sun = scene.environment.sun;
    float radius = std::max(sun.shadowDistance * 0.5f, 1.0f);
    Vec3 focus = sun.shadowFocus.value_or(camera.pose.position + camera.pose.forward() * radius);
    Vec3 dir = glm::length(sun.direction) > 0 ? glm::normalize(sun.direction) : -kUp;
    bool shared = sun.shadowFocus.has_value();
    if (shared && reuseShadows && sharedShadow && sharedShadow->frame == frame && sharedShadow->scene == &scene &&
        sharedShadow->focus == focus && sharedShadow->direction == dir &&
        sharedShadow->distance == sun.shadowDistance) {
        return sharedShadow->lightViewProj;
    }
    Vec3 up = std::abs(dir.y) > 0.99f ? kForward : kUp;
    Mat4 lightView = glm::lookAtLH(Vec3(0), dir, up);
    // Move the map in whole texels so that shadow edges stand still while the camera moves.
    int size = std::max(settings.shadowMapSize, 16);
    float texel = 2 * radius / static_cast<float>(size);
    Vec3 c = Vec3(lightView * Vec4(focus, 1.0f));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    Mat4 lightProj = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - kShadowDepthRange,
                                     c.z + kShadowDepthRange);
    Mat4 lightViewProj = lightProj * lightView;
    Frustum frustum = frustumFromMatrix(lightViewProj);
    // A map of the camera's own draws only what can shade something it sees: shadows fall no lower than it sees.
    bool byView = !shared && dir.y < -kLowSun;
    Frustum view = frustumFromMatrix(viewProj);
    float floor = byView ? std::max(lowestSeen(viewProj), camera.pose.position.y - kReceiversBelowEye) : 0.0f;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kShadowSlopeBias, kShadowConstantBias);
    shadow.use();
    setMat4(shadow, "uViewProjection", lightViewProj);
    for (const DrawItem& item : items) {
        if (!item.mesh || !item.material || !item.material->castsShadow || item.material->transparent) continue;
        if (!shared && !onLayer(camera.layerMask, item.layer)) continue;
        Bounds b = item.mesh->bounds().transformed(item.world);
        if (!frustum.intersects(b)) continue;
        if (byView && !view.intersects(shadowReach(b, dir, floor))) continue;
        // Shadows of far things are far from the camera too: their simpler model casts them.
        const Mesh* mesh = meshAt(item, distanceTo(b, camera.pose.position));
        if (mesh->data().indices.empty()) continue;
        setMat4(shadow, "uModel", item.world);
        mesh->bind();
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh->data().indices.size()), GL_UNSIGNED_INT, nullptr);
        countDraw(mesh->triangleCount());
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (shared) {
        sharedShadow = SharedShadow{frame, &scene, focus, dir, sun.shadowDistance, lightViewProj};
    } else {
        sharedShadow.reset();
    }
    return lightViewProj;
}

}  // namespace vesk::render
