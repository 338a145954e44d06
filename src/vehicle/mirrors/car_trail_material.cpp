/*
 * Builds the two guide-line materials in code: they differ only in colour, and each call makes a
 * separate instance, so parameters set on one line do not reach another.
 */
#include "vehicle/mirrors/car_trail_material.h"

namespace vesk {

namespace {
constexpr Vec4 kForwardTrail{0.96f, 0.65f, 0.14f, 0.85f};  // amber, like the attention colour of the screens
constexpr Vec4 kReverseTrail{0.98f, 0.84f, 0.2f, 0.85f};
constexpr float kPaintBias = 2.0f;
}  // namespace

std::shared_ptr<render::Material> loadTrailMaterial(std::string_view name) {
    if (name != kCarTrailMaterial && name != kReverseTrajectoryMaterial) return nullptr;
    auto m = std::make_shared<render::Material>();
    m->shading = render::Shading::Unlit;
    m->colour = name == kCarTrailMaterial ? kForwardTrail : kReverseTrail;
    m->transparent = true;
    // The lines are flat strips, so they are drawn from both sides.
    m->doubleSided = true;
    m->castsShadow = false;
    m->depthBias = kPaintBias;
    return m;
}

}  // namespace vesk
