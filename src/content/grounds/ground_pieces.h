#pragma once
/// What every ground is laid with: a built mesh shown on its object, with a far model where it has one, trees, the
/// lawn it stands on and the open sky above.

#include <memory>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/scene/lights.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace vesk::content::ground {

/// Shows what `b` has built on `o` in `material`: a mesh that never moves unless `still` says otherwise.
void show(scene::SceneObject& o, render::MeshBuilder& b, std::shared_ptr<render::Material> material, bool still = true);

/// Scenery built twice: as it is, and simpler for the distance, where the renderer draws the simpler model instead.
/// From `farFrom` m a crown's facets or a pole's sides are a pixel or two, so the change does not show.
struct NearAndFar {
    render::MeshBuilder near, far;
    float farFrom = 70.0f;  ///< m from the camera
};

/// Shows what `b` has built on `o` in `material`, its far model from `b.farFrom`.
void show(scene::SceneObject& o, NearAndFar& b, std::shared_ptr<render::Material> material, bool still = true);

/// A tree's sizes at size 1, in metres.
struct TreeShape {
    float trunkRadius = 0.16f;
    float trunkHeight = 2.6f;
    float crownRadius = 1.9f;
    float crownHeight = 3.6f;  ///< the crown's centre above the foot
    Vec3 crownStretch{1, 1.15f, 1};
};

/// A tree standing at `foot`, scaled by `size`: its trunk into `trunks`, its crown into `crowns`.
void tree(NearAndFar& trunks, NearAndFar& crowns, Vec3 foot, const TreeShape& shape, float size);

/// An upright round pole, a lamp post's or a sign's, standing on `foot`.
void pole(NearAndFar& b, Vec3 foot, float radius, float height);

/// The grass of every lawn, which casts no shadow.
std::shared_ptr<render::Material> lawnGrass();

/// "Ground" under `env`: a lawn `size` m a side centred on `centre`, over a metre of solid ground.
void lawn(scene::SceneObject& env, float size, std::shared_ptr<render::Material> grass, Vec3 centre = {});

/// "Lighting": the sun and sky of an open ground, with a haze from `hazeStart` to `hazeEnd` m that hides the lawn's
/// edge whole, and shadows 60 m round the camera.
render::SceneLighting& openSky(scene::Scene& scene, float hazeStart, float hazeEnd);

}  // namespace vesk::content::ground
