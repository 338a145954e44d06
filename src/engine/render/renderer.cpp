/*
 * Creates the GL programs, textures, buffers and framebuffers that the passes share and runs a
 * frame from its cleared counters to the copy into the window. It all lives in one `State`, which
 * the constructor fills in an order that matters, ending with `resize`, which makes the screen and
 * the backdrop. `draw` and `drawNow` both hand a camera to `drawCamera` and differ in whether
 * shadows may be reused and whether the target is resolved at once. `itemsOf` swaps static items
 * for merged batches and rebuilds these only when a hash of the static items changes. `endFrame`
 * resolves what was drawn before it copies the screen.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer_state.h"
#include "engine/render/shaders.h"

namespace vesk::render {

namespace {
/// Tells one set of static items from another: which meshes (and their versions), materials and their colours,
/// layers and places.
std::uint64_t staticSignature(const std::vector<DrawItem>& items) {
    // Bytes are folded in one after another, so the order of the items counts too: the same items
    // listed in another order give another signature and a rebuild.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    };
    for (const DrawItem& item : items) {
        // The same test as in `itemsOf`, so an item that moves about never changes the signature.
        if (!StaticBatch::takes(item)) continue;
        // The version is there because a mesh edited in place keeps its tracking id. Three values
        // of one 64-bit type leave no padding between them to be hashed.
        std::uint64_t ids[3] = {item.mesh->trackingId(), item.mesh->version(), item.material->trackingId()};
        mix(ids, sizeof ids);
        // The distance counts only together with a far mesh, since `meshAt` ignores it without
        // one.
        if (item.farMesh) {
            std::uint64_t far[2] = {item.farMesh->trackingId(), item.farMesh->version()};
            mix(far, sizeof far);
            mix(&item.farDistance, sizeof item.farDistance);
        }
        mix(&item.layer, sizeof item.layer);
        mix(&item.material->colour, sizeof item.material->colour);  // the batch carries it in its vertices
        mix(&item.world[0][0], sizeof(float) * 16);
    }
    return h;
}
}  // namespace

// Needs the GL context already current, as the work starts with making programs.
Renderer::Renderer(glm::ivec2 screenSize, const RendererSettings& settings) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.settings = settings;
    // The lit programs of the plain day are made at once; those with lamps or dark volumes on first need.
    s.litProgram(0);
    s.litProgram(shaders::lit::kSunShadow);
    s.unlit = gl::Program(shaders::kMeshVertex, shaders::unlitFragment(), "unlit");
    s.shadow = gl::Program(shaders::kShadowVertex, shaders::kShadowFragment, "shadow");
    s.sky = gl::Program(shaders::kFullScreenVertex, shaders::kSkyFragment, "sky");
    s.blur = gl::Program(shaders::kFullScreenVertex, shaders::kBlurFragment, "blur");
    s.ui = gl::Program(shaders::kUiVertex, shaders::kUiFragment, "ui");
    // Must exist before `resize` at the end, which gives the screen a bare pointer to it. A
    // multisampled screen goes without.
    if (s.settings.samples <= 0 && s.settings.edgeSmoothing) s.edgeSmoothing = std::make_unique<EdgeSmoothing>();

    glGenTextures(1, &s.whiteTexture);
    glBindTexture(GL_TEXTURE_2D, s.whiteTexture);
    const std::uint32_t white = 0xffffffffu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    {
        constexpr int kPuff = 64;  // texels a side
        std::vector<std::uint32_t> puff(kPuff * kPuff);
        for (int y = 0; y < kPuff; ++y)
            for (int x = 0; x < kPuff; ++x) {
                // Texel centres mapped to -1..1: x = 0 gives -0.984 and x = 63 gives 0.984, so the
                // puff is symmetric.
                const float dx = (static_cast<float>(x) + 0.5f) / kPuff * 2 - 1;
                const float dy = (static_cast<float>(y) + 0.5f) / kPuff * 2 - 1;
                // In the corners the distance from the middle is more than 1; the clamp makes them
                // fully transparent.
                const float t = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                // A smooth step in t: half way to the rim t is 0.5, which gives 127.5, rounded to
                // 128.
                const auto alpha = static_cast<std::uint32_t>(std::lround(255 * t * t * (3 - 2 * t)));
                // The colour stays white even where alpha is 0, so linear filtering brings no dark
                // fringe in at the rim.
                puff[static_cast<std::size_t>(y * kPuff + x)] = 0x00ffffffu | (alpha << 24);
            }
        glGenTextures(1, &s.puffTexture);
        glBindTexture(GL_TEXTURE_2D, s.puffTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPuff, kPuff, 0, GL_RGBA, GL_UNSIGNED_BYTE, puff.data());
        // The default minifying filter wants mipmaps; with only level 0 filled, the texture would
        // be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    int size = std::max(settings.shadowMapSize, 16);
    glGenTextures(1, &s.shadowMap);
    glBindTexture(GL_TEXTURE_2D, s.shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a `sampler2DShadow` lookup returns how much of the footprint passes the
    // test, not a depth, and linear filtering blends the results of neighbouring texels. The test
    // passes where the reference is no further than the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &s.shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowMap, 0);
    // The framebuffer has depth alone, so drawing and reading of colour are both switched off.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // Has no attributes: `kFullScreenVertex` works out its corners from `gl_VertexID`.
    glGenVertexArrays(1, &s.emptyVertexArray);

    glGenVertexArrays(1, &s.uiVertexArray);
    glGenBuffers(1, &s.uiVertexBuffer);
    glGenBuffers(1, &s.uiIndexBuffer);
    // The vertex array is bound first because it records the index buffer binding and, with each
    // attribute pointer, the vertex buffer bound at that moment.
    glBindVertexArray(s.uiVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.uiIndexBuffer);
    constexpr auto uiStride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised: colour bytes 0..255 reach the shader as 0..1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, uiStride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, colour)));

    glGenVertexArrays(1, &s.particleVertexArray);
    glGenBuffers(1, &s.particleVertexBuffer);
    glGenBuffers(1, &s.particleIndexBuffer);
    glBindVertexArray(s.particleVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.particleVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.particleIndexBuffer);
    gl::describeMeshVertex();
    // Unbound so that a later index buffer binding doesn't end up in the particles' vertex array.
    glBindVertexArray(0);

    resize(screenSize);
}

// Needs the context still current. Only bare GL names are deleted here; the programs and targets
// are members of `State` and go with it afterwards, the screen before the edge smoothing it points
// to.
Renderer::~Renderer() {
    State& s = *state_;
    glDeleteVertexArrays(1, &s.emptyVertexArray);
    glDeleteVertexArrays(1, &s.uiVertexArray);
    glDeleteBuffers(1, &s.uiVertexBuffer);
    glDeleteBuffers(1, &s.uiIndexBuffer);
    glDeleteVertexArrays(1, &s.particleVertexArray);
    glDeleteBuffers(1, &s.particleVertexBuffer);
    glDeleteBuffers(1, &s.particleIndexBuffer);
    glDeleteFramebuffers(1, &s.shadowFramebuffer);
    glDeleteTextures(1, &s.shadowMap);
    glDeleteTextures(1, &s.whiteTexture);
    glDeleteTextures(1, &s.puffTexture);
}

void Renderer::resize(glm::ivec2 size) {
    State& s = *state_;
    // A minimised window may report 0 by 0; the targets then become 1 by 1.
    size = glm::max(size, glm::ivec2(1));
    s.screenSize = size;
    // Made once and resized after that, so a reference from `screen()` outlives a change of size.
    if (!s.screen) {
        s.screen = std::make_unique<RenderTarget>(
            size.x, size.y, RenderTargetSettings{.samples = s.settings.samples, .smoothing = s.edgeSmoothing.get()});
    } else {
        s.screen->resize(size.x, size.y);
    }
    // Rounded, and at least 1: at a scale of 0.25 a width of 1366 gives 341.5 and so 342, while a
    // width of 1 gives 0 and so 1.
    int bw = std::max(1, static_cast<int>(std::lround(size.x * s.settings.backdropScale)));
    int bh = std::max(1, static_cast<int>(std::lround(size.y * s.settings.backdropScale)));
    if (!s.backdrop) {
        s.backdrop = std::make_unique<RenderTarget>(bw, bh, RenderTargetSettings{.samples = 0, .depth = false});
    } else {
        s.backdrop->resize(bw, bh);
    }
}

glm::ivec2 Renderer::screenSize() const {
    return state_->screenSize;
}

RenderTarget& Renderer::screen() {
    return *state_->screen;
}

const FrameStats& Renderer::stats() const {
    return state_->stats;
}

void Renderer::beginFrame() {
    state_->stats = FrameStats{};
    ++state_->frame;
}

void Renderer::draw(const RenderScene& scene, const Camera& camera) {
    state_->drawCamera(scene, camera, true);
}

void Renderer::drawNow(const RenderScene& scene, const Camera& camera) {
    // Things may have moved since the frame's shadows were drawn.
    state_->drawCamera(scene, camera, false);
    // `targetOf` falls back to the screen when the camera has no target.
    state_->targetOf(camera.target).resolve();
}

// Returns either the scene's own list or `drawnItems`, which the next call overwrites, so the
// result must not be kept from one camera to the next.
const std::vector<DrawItem>& Renderer::State::itemsOf(const RenderScene& scene, Vec3 eye) {
    if (settings.staticBatchCell <= 0 || std::none_of(scene.items.begin(), scene.items.end(), StaticBatch::takes)) {
        return scene.items;
    }
    std::uint64_t signature = staticSignature(scene.items);
    // The empty optional differs from every signature, so the first call builds. Only the last set
    // is remembered: scenes with different static items drawn in turn cause a build at each
    // change.
    if (batchedSignature != signature) {
        staticBatch.build(scene.items, StaticBatchSettings{.cellSize = settings.staticBatchCell});
        batchedSignature = signature;
    }
    drawnItems.clear();
    for (const DrawItem& item : scene.items) {
        if (!StaticBatch::takes(item)) drawnItems.push_back(item);
    }
    // Comes after the moving items are copied in, as the batches that suit this eye join the same
    // list.
    staticBatch.select(eye, drawnItems);
    return drawnItems;
}

void Renderer::endFrame() {
    State& s = *state_;
    // A blur asked for but never shown is dropped here rather than carried into the next frame.
    s.backdropRadius.reset();
    s.resolveDrawn();
    s.screen->resolve();
    // The copy below turns the picture over, which GL ES refuses for a multisampled source, so it
    // reads the resolved framebuffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.screen->resolvedFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    int w = s.screen->width(), h = s.screen->height();
    // The screen's rows run from the top and the window's from the bottom.
    glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A call the GL refused leaves a wrong picture and nothing else; say so once a frame.
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        // `glGetError` hands back one flag at a time; the rest are drained so that they aren't
        // reported as the next frame's.
        while (glGetError() != GL_NO_ERROR) {
        }
        log::error("the GL refused a drawing call this frame (error 0x{:04x})", error);
    }
}

Image Renderer::capture() {
    // Reads the screen target, not the window, so it doesn't matter whether the window has been
    // presented.
    return state_->screen->read();
}

}  // namespace vesk::render
