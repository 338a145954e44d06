#pragma once
/// The renderer's state and the small functions its passes share (the camera pass, shadows, particles, the UI and blurs
/// each have a file). Only this folder includes it.

#include <array>
#include <optional>
#include <vector>

#include "engine/render/edge_smoothing.h"
#include "engine/render/gl.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shaders.h"
#include "engine/render/static_batch.h"

namespace vesk::render {

class Material;

namespace pass {
/// "_ShowT" for everything that does not reveal itself part-way: every v shows.
inline constexpr float kShowAll = 1e30f;

/// An item a camera sees, with what it is sorted by.
struct Visible {
    const DrawItem* item = nullptr;
    const Mesh* mesh = nullptr;  // the near or the far one
    float depth = 0;             // m in front of the camera
    float groupDepth = 0;
    unsigned features = 0;  // of a lit surface: the lit program it takes (`shaders::lit`)
};

inline const Mesh* meshAt(const DrawItem& item, float distance) {
    return item.farMesh && item.farDistance > 0 && distance > item.farDistance ? item.farMesh : item.mesh;
}

inline float distanceTo(const Bounds& b, Vec3 eye) {
    return glm::length(glm::clamp(eye, b.min, b.max) - eye);
}

inline bool overlaps(const Bounds& a, const Bounds& b) {
    return glm::all(glm::lessThanEqual(a.min, b.max)) && glm::all(glm::lessThanEqual(b.min, a.max));
}

inline bool onLayer(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

inline void setMat4(const gl::Program& p, const char* name, const Mat4& m) {
    glUniformMatrix4fv(p.uniform(name), 1, GL_FALSE, &m[0][0]);
}
inline void setVec3(const gl::Program& p, const char* name, Vec3 v) {
    glUniform3f(p.uniform(name), v.x, v.y, v.z);
}
}  // namespace pass

struct Renderer::State {
    RendererSettings settings;
    glm::ivec2 screenSize{0};
    std::unique_ptr<EdgeSmoothing> edgeSmoothing;  // before the screen, which uses it
    std::unique_ptr<RenderTarget> screen;
    std::unique_ptr<RenderTarget> backdrop;
    std::unique_ptr<RenderTarget> blurScratch;
    gl::Program unlit, shadow, sky, blur, ui;
    std::array<gl::Program, shaders::lit::kVariants> lit;  // made on first use, by their features
    GLuint shadowMap = 0, shadowFramebuffer = 0;
    GLuint emptyVertexArray = 0;
    GLuint uiVertexArray = 0, uiVertexBuffer = 0, uiIndexBuffer = 0;
    GLuint particleVertexArray = 0, particleVertexBuffer = 0, particleIndexBuffer = 0;
    GLuint whiteTexture = 0;
    GLuint puffTexture = 0;  // white, its alpha falling from the middle to nothing at the rim
    FrameStats stats;
    std::uint64_t frame = 0;
    std::optional<float> backdropRadius;  // a blur asked for and not yet made
    // The shadow map drawn round a scene's fixed focus, reused by the frame's other cameras.
    struct SharedShadow {
        std::uint64_t frame = 0;
        const RenderScene* scene = nullptr;
        Vec3 focus{0};
        Vec3 direction{0};
        float distance = 0;
        Mat4 lightViewProj{1};
    };
    std::optional<SharedShadow> sharedShadow;
    std::vector<Handle<RenderTarget>> drawnTargets;
    StaticBatch staticBatch;
    std::optional<std::uint64_t> batchedSignature;
    std::vector<DrawItem> drawnItems;  // the moving items and the batches, for the camera being drawn
    std::vector<pass::Visible> opaque, transparent;
    // The lights of the view being drawn.
    struct PassDark {
        const DarkVolume* volume = nullptr;
        Bounds reach;  // the world box round it
    };
    std::vector<const SpotLight*> passSpots;
    std::vector<PassDark> passDarks;
    std::vector<gl::MeshVertex> particleVertices;
    std::vector<std::uint32_t> particleIndices;

    RenderTarget& targetOf(const Handle<RenderTarget>& t) { return t ? *t : *screen; }

    void markDrawn(RenderTarget& t) {
        Handle<RenderTarget> h(&t);
        if (std::find(drawnTargets.begin(), drawnTargets.end(), h) == drawnTargets.end()) drawnTargets.push_back(h);
    }

    void resolveDrawn(const RenderTarget* except = nullptr) {
        std::vector<Handle<RenderTarget>> left;
        for (auto& h : drawnTargets) {
            if (!h) continue;
            if (h.get() == except) {
                left.push_back(h);
                continue;
            }
            h->resolve();
        }
        drawnTargets = std::move(left);
    }

    void countDraw(std::size_t triangles) {
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(triangles);
    }

    const std::vector<DrawItem>& itemsOf(const RenderScene& scene, Vec3 eye);
    void drawCamera(const RenderScene& scene, const Camera& camera, bool reuseShadows);
    /// Round the camera, or round the scene's fixed focus to be shared; `viewProj` is the camera's.
    Mat4 drawShadowMap(const RenderScene& scene, const std::vector<DrawItem>& items, const Camera& camera,
                       const Mat4& viewProj, bool reuseShadows);
    void selectLights(const Environment& env, const Camera& camera);
    unsigned litFeaturesOf(const Bounds& b, bool shadows) const;
    const gl::Program& litProgram(unsigned features);
    void setFrameUniforms(const gl::Program& p, const RenderScene& scene, const Camera& camera, const Mat4& viewProj,
                          bool isLit, const Mat4& lightViewProj);
    void setMaterial(const gl::Program& p, const Material& m);
    void drawItem(const gl::Program& p, const DrawItem& item, const Mesh& mesh);
    void drawSky(const RenderScene& scene, const Camera& camera, const Mat4& viewProj);
    void drawParticles(const RenderScene& scene, const Camera& camera, const Mat4& viewProj);
    void blurPass(GLuint source, RenderTarget& destination, Vec2 step);
};

}  // namespace vesk::render
