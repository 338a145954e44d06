#pragma once
/// What a frame draws: the items the scene's mesh renderers hand over, the particle systems and the light and air.

#include <vector>

#include "engine/core/math.h"
#include "engine/render/environment.h"

namespace vesk::render {

class Mesh;
class Material;
class ParticleSystem;

/// One mesh drawn with one material at one place. The mesh and the material belong to whoever hands the item over.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 world{1};
    int layer = 0;          ///< 0..31; a camera draws it when its mask has this bit
    bool isStatic = false;  ///< never moves: a candidate for static batching
    /// A simpler mesh drawn instead when the item is more than `farDistance` metres from the camera.
    const Mesh* farMesh = nullptr;
    float farDistance = 0;  ///< m; 0: always the near mesh
};

struct RenderScene {
    std::vector<DrawItem> items;
    std::vector<const ParticleSystem*> particles;
    Environment environment;
};

}  // namespace vesk::render
