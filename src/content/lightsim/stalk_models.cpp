#include <memory>
#include <string>

#include "content/lightsim/night_scene.h"
#include "engine/physics/scene/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "lightsim/bo_gan.h"

namespace vesk::content {

namespace {

// The stalk runs from its hinge at the column towards -x, level, with its rings at the tip. m.
constexpr float kShaftRadius = 0.016f;
constexpr float kShaftEnd = 0.30f;  // hinge to the inner ring
constexpr float kRingRadius = 0.042f;
constexpr float kRingLength = 0.09f;
constexpr float kRingGap = 0.13f;  // room between the rings for the inner ring's captions
constexpr float kCapLength = 0.015f;
constexpr float kSymbolStep = 15.0f;   // degrees between a ring's positions
constexpr float kMarkSpread = 0.035f;  // m between the fog ring's three marks

enum class Ring { Light, Fog };

struct StalkLook {
    Vec4 shaft;
    Vec4 ring;
    Vec4 accent;  ///< symbols and the index mark
};

std::shared_ptr<render::Material> material() {
    auto m = std::make_shared<render::Material>();
    m->setFloat("specular", 0.6f);
    m->setFloat("glossiness", 0.7f);
    m->castsShadow = false;
    // The stalk has only its own lamp; a little glow keeps its dark plastic readable.
    m->emission = Vec3(0.08f);
    return m;
}

void draw(scene::SceneObject& o, render::MeshBuilder& b) {
    o.addComponent<render::MeshRenderer>(std::make_shared<render::Mesh>(b.take()), material());
}

/// A cylinder lying along the stalk (world x), from `from` to `to` metres along -x from the hinge.
void shaftPiece(render::MeshBuilder& b, float from, float to, float radius) {
    b.place(Transform{Vec3(-(from + to) / 2, 0, 0), angleAxis(90, Vec3(0, 0, 1))});
    b.cylinder(radius, to - from, 24);
}

/// A point on the ring's face towards the camera, `degrees` round its axis from the index (below for negative).
Vec3 onFace(float degrees, float z, float lift = 0) {
    const float a = glm::radians(degrees);
    return {-(kRingRadius + lift) * std::cos(a), (kRingRadius + lift) * std::sin(a), z};
}

scene::SceneObject& ring(scene::SceneObject& root, Ring kind, float start, const StalkLook& look, bool frontBack) {
    auto& r =
        root.addChild(std::string(kind == Ring::Light ? lightsim::BoGan::NearLightName : lightsim::BoGan::WuDengName));
    // The ring's own z runs along the shaft towards the tip, so that its steps turn about the shaft.
    r.setLocalPosition({-(start + kRingLength / 2), 0, 0});
    r.setLocalRotation(lookRotation(Vec3(-1, 0, 0)));
    render::MeshBuilder b;
    b.colour(look.ring);
    b.place(Transform{Vec3(0), angleAxis(90, Vec3(1, 0, 0))});
    b.cylinder(kRingRadius, kRingLength, 32);
    // Grip ribs round the ring.
    b.colour(look.ring * 0.8f + Vec4(0, 0, 0, 0.2f));
    for (float z : {-0.03f, 0.03f}) {
        b.place(Transform{Vec3(0, 0, z), angleAxis(90, Vec3(1, 0, 0))});
        b.cylinder(kRingRadius + 0.003f, 0.008f, 32);
    }
    // Symbols 15 degrees apart: off at the index, the next positions below it, so that an upward turn brings them up.
    const Vec4 symbols[] = {Vec4(0.92f, 0.92f, 0.92f, 1), look.accent,
                            kind == Ring::Light ? Vec4(0.3f, 0.85f, 0.45f, 1) : Vec4(1.0f, 0.62f, 0.15f, 1)};
    for (int k = 0; k < 3; ++k) {
        b.colour(symbols[k]);
        const float degrees = -kSymbolStep * static_cast<float>(k);
        b.place(Transform{onFace(degrees, 0), angleAxis(degrees, Vec3(0, 0, 1))});
        b.box({0.006f, 0.008f, k == 0 ? 0.018f : 0.04f});
    }
    draw(r, b);
    r.setLayer(scene::Layers::Indicator);
    r.addComponent<physics::BoxCollider>(Vec3(kRingRadius, kRingRadius, kRingLength / 2));

    // Marks for the tutorial's callouts, at the ring's end towards the tip.
    const float tipEnd = kRingLength / 2;
    auto mark = [&r](const char* name, Vec3 at) { r.addChild(name).setLocalPosition(at); };
    if (kind == Ring::Light) {
        mark("CloseLightPivot", {-kRingRadius * 0.5f, kRingRadius, tipEnd});
        mark("WidthLightPivot", {-kRingRadius, 0, tipEnd});
        mark("NearLightPivot", {-kRingRadius * 0.5f, -kRingRadius, tipEnd});
    } else if (frontBack) {
        mark("CloseFogLightPivot", {-kRingRadius, kMarkSpread, tipEnd});
        mark("FrontFogLightPivot", {-kRingRadius, 0, tipEnd});
        mark("BackFogLightPivot", {-kRingRadius, -kMarkSpread, tipEnd});
    } else {
        mark("FogLightPivot", {-kRingRadius * 0.5f, kRingRadius, -tipEnd});
    }
    return r;
}

/// One stalk: collar, shaft, the rings when it has them, the index mark and the end cap.
scene::SceneObject& buildStalk(scene::Scene& scene, const StalkLook& look, bool rings, bool fogAtTip, bool frontBack) {
    auto& root = scene.addRoot("BoGan");
    root.setPosition(kStalkHinge);
    render::MeshBuilder b;
    b.colour(look.shaft * 0.7f + Vec4(0, 0, 0, 0.3f));
    shaftPiece(b, -0.01f, 0.05f, 0.034f);  // the collar at the column
    b.colour(look.shaft);
    const float tip = kShaftEnd + 2 * kRingLength + kRingGap;
    shaftPiece(b, 0.05f, rings ? tip : kShaftEnd + 0.12f, kShaftRadius);
    float capAt = rings ? tip : kShaftEnd;
    b.colour(look.ring);
    if (!rings) shaftPiece(b, kShaftEnd, kShaftEnd + 0.14f, kRingRadius * 0.8f);  // a plain grip
    if (!rings) capAt = kShaftEnd + 0.14f;
    shaftPiece(b, capAt, capAt + kCapLength, kRingRadius * 0.7f);
    if (rings) {
        // The index mark beside each ring, where the chosen symbol stands.
        b.colour(Vec4(0.95f, 0.95f, 0.95f, 1));
        for (float at : {kShaftEnd - 0.012f, kShaftEnd + kRingLength + kRingGap - 0.012f}) {
            b.place(Transform{Vec3(-at, 0, -kShaftRadius - 0.002f)});
            b.box({0.012f, 0.005f, 0.004f});
        }
    }
    draw(root, b);
    root.setLayer(scene::Layers::Indicator);
    if (rings) {
        const Ring inner = fogAtTip ? Ring::Light : Ring::Fog;
        const Ring outer = fogAtTip ? Ring::Fog : Ring::Light;
        ring(root, inner, kShaftEnd, look, frontBack);
        ring(root, outer, kShaftEnd + kRingLength + kRingGap, look, frontBack);
    }
    return root;
}

}  // namespace

void registerStalkModels() {
    auto& models = lightsim::BoGanModels::main();
    models.add(kStalkKnobCar, [](scene::Scene& s) -> scene::SceneObject& {
        return buildStalk(s, {{0.16f, 0.17f, 0.19f, 1}, {0.22f, 0.23f, 0.26f, 1}, {0.3f, 0.7f, 1.0f, 1}}, false, false,
                          false);
    });
    models.add(kStalkOneFog, [](scene::Scene& s) -> scene::SceneObject& {
        return buildStalk(s, {{0.14f, 0.14f, 0.15f, 1}, {0.26f, 0.26f, 0.28f, 1}, {0.35f, 0.75f, 1.0f, 1}}, true, false,
                          false);
    });
    models.add(kStalkFrontBackFog, [](scene::Scene& s) -> scene::SceneObject& {
        return buildStalk(s, {{0.18f, 0.16f, 0.15f, 1}, {0.30f, 0.28f, 0.26f, 1}, {0.4f, 0.8f, 1.0f, 1}}, true, true,
                          true);
    });
}

}  // namespace vesk::content
