#pragma once
/// What every ground is laid with: a built mesh shown on its object, the lawn it stands on and the open sky above.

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

/// The grass of every lawn, which casts no shadow.
std::shared_ptr<render::Material> lawnGrass();

/// "Ground" under `env`: a lawn `size` m a side centred on `centre`, over a metre of solid ground.
void lawn(scene::SceneObject& env, float size, std::shared_ptr<render::Material> grass, Vec3 centre = {});

/// "Lighting": the sun and sky of an open ground, with a haze from `hazeStart` to `hazeEnd` m that hides the lawn's
/// edge whole, and shadows 60 m round the camera.
render::SceneLighting& openSky(scene::Scene& scene, float hazeStart, float hazeEnd);

}  // namespace vesk::content::ground
