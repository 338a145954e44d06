#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/render/shaders.h"
#include "engine/render/texture.h"

namespace vesk::render {

namespace {
constexpr float kShadowDepthRange = 200.0f;   // m either side of the focus, along the sun
constexpr float kShadowNormalOffset = 0.04f;  // m a receiver is pushed out along its normal before the lookup
constexpr float kShadowSlopeBias = 2.0f;
constexpr float kShadowConstantBias = 4.0f;
constexpr float kShadowFadeStart = 0.8f;  // of the map's half width, where shadows start to fade out
constexpr int kMaxSpotLights = 4;
constexpr Vec4 kDefaultUvScale{1, 1, 0, 0};
constexpr float kDefaultSpecular = 0.15f;
constexpr float kDefaultGlossiness = 24.0f;
constexpr float kPaintSlopeBias = 1.0f;
constexpr int kNamedTextureFirstUnit = 2;
constexpr int kNamedTextureLastUnit = 7;
constexpr int kBlurTaps = 4;  // on each side of the centre

struct Visible {
    const DrawItem* item = nullptr;
    float depth = 0;  // m in front of the camera
    float groupDepth = 0;
};

/// Target rows run from the top: the projection flips y so that row 0 holds the top of the view.
const Mat4 kRowsFromTop = glm::scale(Mat4(1), Vec3(1, -1, 1));

bool onLayer(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

void setMat4(const gl::Program& p, const char* name, const Mat4& m) {
    glUniformMatrix4fv(p.uniform(name), 1, GL_FALSE, &m[0][0]);
}
void setVec3(const gl::Program& p, const char* name, Vec3 v) {
    glUniform3f(p.uniform(name), v.x, v.y, v.z);
}
}  // namespace

struct Renderer::State {
    RendererSettings settings;
    glm::ivec2 screenSize{0};
    std::unique_ptr<RenderTarget> screen;
    std::unique_ptr<RenderTarget> backdrop;
    std::unique_ptr<RenderTarget> blurScratch;
    gl::Program lit, unlit, shadow, sky, blur, ui;
    GLuint shadowMap = 0, shadowFramebuffer = 0;
    GLuint emptyVertexArray = 0;
    GLuint uiVertexArray = 0, uiVertexBuffer = 0, uiIndexBuffer = 0;
    GLuint particleVertexArray = 0, particleVertexBuffer = 0, particleIndexBuffer = 0;
    GLuint whiteTexture = 0;
    FrameStats stats;
    std::vector<Handle<RenderTarget>> drawnTargets;
    std::vector<Visible> opaque, transparent;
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

    void drawCamera(const RenderScene& scene, const Camera& camera);
    Mat4 drawShadowMap(const RenderScene& scene, const Camera& camera);
    void setFrameUniforms(const gl::Program& p, const RenderScene& scene, const Camera& camera, const Mat4& viewProj,
                          bool shadows, const Mat4& lightViewProj);
    void setMaterial(const gl::Program& p, const Material& m);
    void drawItem(const gl::Program& p, const DrawItem& item);
    void drawSky(const RenderScene& scene, const Camera& camera, const Mat4& viewProj);
    void drawParticles(const RenderScene& scene, const Camera& camera, const Mat4& viewProj);
    void blurPass(GLuint source, RenderTarget& destination, Vec2 step);
};

Renderer::Renderer(glm::ivec2 screenSize, const RendererSettings& settings) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.settings = settings;
    s.lit = gl::Program(shaders::kMeshVertex, shaders::litFragment(), "lit");
    s.unlit = gl::Program(shaders::kMeshVertex, shaders::unlitFragment(), "unlit");
    s.shadow = gl::Program(shaders::kShadowVertex, shaders::kShadowFragment, "shadow");
    s.sky = gl::Program(shaders::kFullScreenVertex, shaders::kSkyFragment, "sky");
    s.blur = gl::Program(shaders::kFullScreenVertex, shaders::kBlurFragment, "blur");
    s.ui = gl::Program(shaders::kUiVertex, shaders::kUiFragment, "ui");

    glGenTextures(1, &s.whiteTexture);
    glBindTexture(GL_TEXTURE_2D, s.whiteTexture);
    const std::uint32_t white = 0xffffffffu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    int size = std::max(settings.shadowMapSize, 16);
    glGenTextures(1, &s.shadowMap);
    glBindTexture(GL_TEXTURE_2D, s.shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &s.shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowMap, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    glGenVertexArrays(1, &s.emptyVertexArray);

    glGenVertexArrays(1, &s.uiVertexArray);
    glGenBuffers(1, &s.uiVertexBuffer);
    glGenBuffers(1, &s.uiIndexBuffer);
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
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, uiStride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, colour)));

    glGenVertexArrays(1, &s.particleVertexArray);
    glGenBuffers(1, &s.particleVertexBuffer);
    glGenBuffers(1, &s.particleIndexBuffer);
    glBindVertexArray(s.particleVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.particleVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.particleIndexBuffer);
    gl::describeMeshVertex();
    glBindVertexArray(0);

    resize(screenSize);
}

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
}

void Renderer::resize(glm::ivec2 size) {
    State& s = *state_;
    size = glm::max(size, glm::ivec2(1));
    s.screenSize = size;
    if (!s.screen) {
        s.screen = std::make_unique<RenderTarget>(size.x, size.y, RenderTargetSettings{.samples = s.settings.samples});
    } else {
        s.screen->resize(size.x, size.y);
    }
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
}

void Renderer::draw(const RenderScene& scene, const Camera& camera) {
    state_->drawCamera(scene, camera);
}

void Renderer::drawNow(const RenderScene& scene, const Camera& camera) {
    state_->drawCamera(scene, camera);
    state_->targetOf(camera.target).resolve();
}

void Renderer::State::setFrameUniforms(const gl::Program& p, const RenderScene& scene, const Camera& camera,
                                       const Mat4& viewProj, bool shadows, const Mat4& lightViewProj) {
    const Environment& env = scene.environment;
    p.use();
    setMat4(p, "uViewProjection", viewProj);
    setVec3(p, "uCameraPosition", camera.pose.position);
    bool fog = env.fog.enabled && camera.fog;
    glUniform1i(p.uniform("uFog"), fog ? 1 : 0);
    setVec3(p, "uFogColour", env.fog.colour);
    glUniform3f(p.uniform("uFogRange"), env.fog.start, std::max(env.fog.end, env.fog.start + 0.01f), env.fog.maximum);
    glUniform1i(p.uniform("uTexture"), 0);
    if (&p != &lit) return;
    Vec3 sunDir = glm::length(env.sun.direction) > 0 ? glm::normalize(env.sun.direction) : -kUp;
    setVec3(p, "uSunDirection", sunDir);
    setVec3(p, "uSunColour", env.sun.colour * env.sun.intensity);
    setVec3(p, "uSkyLight", env.sky.skyLight);
    setVec3(p, "uGroundLight", env.sky.groundLight);
    glUniform1i(p.uniform("uShadows"), shadows ? 1 : 0);
    glUniform1i(p.uniform("uShadowMap"), 1);
    setMat4(p, "uLightViewProjection", lightViewProj);
    glUniform1f(p.uniform("uShadowNormalOffset"), shadows ? kShadowNormalOffset : 0.0f);
    glUniform3f(p.uniform("uShadowParams"), 1.0f / static_cast<float>(std::max(settings.shadowMapSize, 16)),
                env.sun.shadowStrength, kShadowFadeStart);

    // The spot lights nearest the camera that can reach its surroundings.
    std::vector<const SpotLight*> spots;
    for (const auto& l : env.spotLights) {
        if (l.intensity > 0 && l.range > 0) spots.push_back(&l);
    }
    auto reach = [&](const SpotLight* l) { return glm::length(l->position - camera.pose.position) - l->range; };
    std::sort(spots.begin(), spots.end(), [&](auto* a, auto* b) { return reach(a) < reach(b); });
    int count = std::min(static_cast<int>(spots.size()), kMaxSpotLights);
    glUniform1i(p.uniform("uSpotCount"), count);
    for (int i = 0; i < count; ++i) {
        const SpotLight& l = *spots[static_cast<std::size_t>(i)];
        std::string index = "[" + std::to_string(i) + "]";
        Vec3 dir = glm::length(l.direction) > 0 ? glm::normalize(l.direction) : kForward;
        setVec3(p, ("uSpotPosition" + index).c_str(), l.position);
        setVec3(p, ("uSpotDirection" + index).c_str(), dir);
        setVec3(p, ("uSpotColour" + index).c_str(), l.colour * l.intensity);
        float outer = std::cos(l.outerAngle * kDegToRad);
        float inner = std::cos(std::min(l.innerAngle, l.outerAngle - 0.5f) * kDegToRad);
        glUniform3f(p.uniform("uSpotShape" + index), l.range, outer, inner);
    }
}

void Renderer::State::setMaterial(const gl::Program& p, const Material& m) {
    glUniform4f(p.uniform("uColour"), m.colour.x, m.colour.y, m.colour.z, m.colour.w);
    setVec3(p, "uEmission", m.emission);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.texture ? m.texture->id() : whiteTexture);
    glUniform4f(p.uniform("uvScale"), kDefaultUvScale.x, kDefaultUvScale.y, kDefaultUvScale.z, kDefaultUvScale.w);
    glUniform1f(p.uniform("specular"), kDefaultSpecular);
    glUniform1f(p.uniform("glossiness"), kDefaultGlossiness);
    for (const auto& [name, value] : m.floats()) {
        GLint at = p.uniform(name);
        if (at >= 0) glUniform1f(at, value);
    }
    for (const auto& [name, value] : m.vectors()) {
        GLint at = p.uniform(name);
        if (at >= 0) glUniform4f(at, value.x, value.y, value.z, value.w);
    }
    int unit = kNamedTextureFirstUnit;
    for (const auto& [name, texture] : m.textures()) {
        GLint at = p.uniform(name);
        if (at < 0 || !texture || unit > kNamedTextureLastUnit) continue;
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, texture->id());
        glUniform1i(at, unit++);
    }
    glActiveTexture(GL_TEXTURE0);
    if (m.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    if (m.depthBias != 0) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-kPaintSlopeBias, -m.depthBias);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

void Renderer::State::drawItem(const gl::Program& p, const DrawItem& item) {
    setMat4(p, "uModel", item.world);
    GLint normalAt = p.uniform("uNormalMatrix");
    if (normalAt >= 0) {
        glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(item.world)));
        glUniformMatrix3fv(normalAt, 1, GL_FALSE, &n[0][0]);
    }
    item.mesh->bind();
    auto count = static_cast<GLsizei>(item.mesh->data().indices.size());
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    countDraw(item.mesh->triangleCount());
}

Mat4 Renderer::State::drawShadowMap(const RenderScene& scene, const Camera& camera) {
    const Sun& sun = scene.environment.sun;
    float radius = std::max(sun.shadowDistance * 0.5f, 1.0f);
    Vec3 focus = camera.pose.position + camera.pose.forward() * radius;
    Vec3 dir = glm::length(sun.direction) > 0 ? glm::normalize(sun.direction) : -kUp;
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
    for (const DrawItem& item : scene.items) {
        if (!item.mesh || !item.material || !item.material->castsShadow || item.material->transparent) continue;
        if (!onLayer(camera.layerMask, item.layer)) continue;
        if (!frustum.intersects(item.mesh->bounds().transformed(item.world))) continue;
        setMat4(shadow, "uModel", item.world);
        item.mesh->bind();
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.mesh->data().indices.size()), GL_UNSIGNED_INT, nullptr);
        countDraw(item.mesh->triangleCount());
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    return lightViewProj;
}

void Renderer::State::drawSky(const RenderScene& scene, const Camera& camera, const Mat4& viewProj) {
    const Environment& env = scene.environment;
    sky.use();
    setMat4(sky, "uInverseViewProjection", glm::inverse(viewProj));
    setVec3(sky, "uCameraPosition", camera.pose.position);
    setVec3(sky, "uZenith", env.sky.zenith);
    setVec3(sky, "uHorizon", env.sky.horizon);
    setVec3(sky, "uGround", env.sky.ground);
    Vec3 sunDir = glm::length(env.sun.direction) > 0 ? glm::normalize(env.sun.direction) : -kUp;
    setVec3(sky, "uSunDirection", sunDir);
    setVec3(sky, "uSunColour", env.sun.colour * env.sun.intensity);
    glUniform1i(sky.uniform("uSunDisc"), env.sky.sunDisc ? 1 : 0);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    countDraw(1);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void Renderer::State::drawParticles(const RenderScene& scene, const Camera& camera, const Mat4& viewProj) {
    particleVertices.clear();
    particleIndices.clear();
    Vec3 right = camera.pose.right(), up = camera.pose.up(), back = -camera.pose.forward();
    for (const ParticleSystem* system : scene.particles) {
        if (!system || !onLayer(camera.layerMask, system->layer)) continue;
        Mat4 place = system->settings.worldSpace ? Mat4(1) : system->pose.matrix();
        for (const Particle& p : system->particles()) {
            Vec3 centre = Vec3(place * Vec4(p.position, 1.0f));
            float half = system->sizeOf(p) * 0.5f;
            float a = p.angle * kDegToRad;
            Vec3 du = (right * std::cos(a) + up * std::sin(a)) * half;
            Vec3 dv = (up * std::cos(a) - right * std::sin(a)) * half;
            std::uint32_t colour = gl::packColour(system->colourOf(p));
            auto base = static_cast<std::uint32_t>(particleVertices.size());
            const Vec3 corners[4] = {centre - du - dv, centre + du - dv, centre + du + dv, centre - du + dv};
            const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int k = 0; k < 4; ++k) {
                const Vec3& q = corners[k];
                particleVertices.push_back({{q.x, q.y, q.z}, {back.x, back.y, back.z}, {uvs[k][0], uvs[k][1]}, colour});
            }
            particleIndices.insert(particleIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    if (particleIndices.empty()) return;
    unlit.use();
    setMat4(unlit, "uViewProjection", viewProj);
    setMat4(unlit, "uModel", Mat4(1));
    glUniform4f(unlit.uniform("uColour"), 1, 1, 1, 1);
    setVec3(unlit, "uEmission", Vec3(0));
    glUniform4f(unlit.uniform("uvScale"), 1, 1, 0, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(particleVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, particleVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices.size() * sizeof(gl::MeshVertex)),
                 particleVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleIndices.size() * sizeof(std::uint32_t)),
                 particleIndices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(particleIndices.size()), GL_UNSIGNED_INT, nullptr);
    countDraw(particleIndices.size() / 3);
}

void Renderer::State::drawCamera(const RenderScene& scene, const Camera& camera) {
    RenderTarget& target = targetOf(camera.target);
    Rect vp = viewportPixels(camera, Vec2(target.width(), target.height()));
    int x = static_cast<int>(std::lround(vp.x)), y = static_cast<int>(std::lround(vp.y));
    int w = static_cast<int>(std::lround(vp.right())) - x, h = static_cast<int>(std::lround(vp.bottom())) - y;
    if (w <= 0 || h <= 0) return;
    Mat4 view = viewMatrix(camera);
    Mat4 viewProj = projectionMatrix(camera, static_cast<float>(w) / static_cast<float>(h)) * view;
    Frustum frustum = frustumFromMatrix(viewProj);
    Mat4 drawViewProj = kRowsFromTop * viewProj;
    Vec3 eye = camera.pose.position, forward = camera.pose.forward();

    opaque.clear();
    transparent.clear();
    for (const DrawItem& item : scene.items) {
        if (!item.mesh || !item.material || item.mesh->data().indices.empty()) continue;
        if (!onLayer(camera.layerMask, item.layer)) continue;
        Bounds b = item.mesh->bounds().transformed(item.world);
        if (!frustum.intersects(b)) {
            ++stats.culled;
            continue;
        }
        // The nearest point of the box, so that the ground under the camera counts as near.
        Vec3 nearest = glm::clamp(eye, b.min, b.max);
        float depth = item.material->transparent ? glm::dot(b.centre() - eye, forward) : glm::length(nearest - eye);
        (item.material->transparent ? transparent : opaque).push_back(Visible{&item, depth, depth});
    }
    // Opaque: materials together, the groups and the items in them front to back (the rasteriser pays per shaded
    // pixel, so near things first hide the rest); transparent: back to front.
    std::sort(opaque.begin(), opaque.end(), [](const Visible& a, const Visible& b) {
        return a.item->material != b.item->material ? a.item->material < b.item->material : a.depth < b.depth;
    });
    for (std::size_t i = 0; i < opaque.size();) {
        std::size_t j = i;
        while (j < opaque.size() && opaque[j].item->material == opaque[i].item->material) ++j;
        for (std::size_t k = i; k < j; ++k) opaque[k].groupDepth = opaque[i].depth;
        i = j;
    }
    std::sort(opaque.begin(), opaque.end(), [](const Visible& a, const Visible& b) {
        if (a.groupDepth != b.groupDepth) return a.groupDepth < b.groupDepth;
        if (a.item->material != b.item->material) return a.item->material < b.item->material;
        return a.depth < b.depth;
    });
    std::sort(transparent.begin(), transparent.end(),
              [](const Visible& a, const Visible& b) { return a.depth > b.depth; });

    bool shadows = camera.shadows && scene.environment.sun.shadows && scene.environment.sun.intensity > 0;
    Mat4 lightViewProj(1);
    if (shadows) lightViewProj = drawShadowMap(scene, camera);

    target.bindForDrawing();
    markDrawn(target);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (camera.clear) {
        case ClearMode::Sky: {
            Vec3 c = scene.environment.sky.horizon;
            glClearColor(c.x, c.y, c.z, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case ClearMode::Colour:
            glClearColor(camera.clearColour.x, camera.clearColour.y, camera.clearColour.z, camera.clearColour.w);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case ClearMode::Nothing: break;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    // Fronts wind clockwise on screen; flipping rows turns them counter-clockwise, and a mirror turns them back.
    glFrontFace(camera.mirrored ? GL_CW : GL_CCW);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glActiveTexture(GL_TEXTURE0);

    setFrameUniforms(unlit, scene, camera, drawViewProj, false, lightViewProj);
    setFrameUniforms(lit, scene, camera, drawViewProj, shadows, lightViewProj);

    const Material* current = nullptr;
    const gl::Program* program = nullptr;
    auto drawList = [&](const std::vector<Visible>& list) {
        for (const Visible& v : list) {
            const Material& m = *v.item->material;
            const gl::Program& p = m.shading == Shading::Lit ? lit : unlit;
            if (&p != program) {
                p.use();
                program = &p;
                current = nullptr;
            }
            if (&m != current) {
                setMaterial(p, m);
                current = &m;
            }
            drawItem(p, *v.item);
        }
    };
    drawList(opaque);
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (camera.clear == ClearMode::Sky) drawSky(scene, camera, drawViewProj);
    program = nullptr;

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawList(transparent);
    glDisable(GL_POLYGON_OFFSET_FILL);
    drawParticles(scene, camera, drawViewProj);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void Renderer::drawUi(const UiDrawList& list, Vec2 panelSize, Handle<RenderTarget> targetHandle) {
    State& s = *state_;
    if (list.commands.empty() || list.indices.empty() || panelSize.x <= 0 || panelSize.y <= 0) return;
    RenderTarget& target = s.targetOf(targetHandle);
    // Pictures the UI shows must be finished before it samples them.
    s.resolveDrawn(&target);
    target.bindForDrawing();
    s.markDrawn(target);
    int tw = target.width(), th = target.height();
    glViewport(0, 0, tw, th);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);

    glBindVertexArray(s.uiVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    s.ui.use();
    glUniform2f(s.ui.uniform("uPanelSize"), panelSize.x, panelSize.y);
    glUniform2f(s.ui.uniform("uTargetSize"), static_cast<float>(tw), static_cast<float>(th));
    glUniform1i(s.ui.uniform("uTexture"), 0);
    glUniform1i(s.ui.uniform("uBackdrop"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.backdrop->texture().id);
    glActiveTexture(GL_TEXTURE0);
    Vec2 scale{static_cast<float>(tw) / panelSize.x, static_cast<float>(th) / panelSize.y};
    GLint fillAt = s.ui.uniform("uFill");
    for (const UiDrawCommand& c : list.commands) {
        if (c.indexCount == 0 || c.firstIndex + c.indexCount > list.indices.size()) continue;
        int x0 = std::max(0, static_cast<int>(std::floor(c.clip.x * scale.x)));
        int y0 = std::max(0, static_cast<int>(std::floor(c.clip.y * scale.y)));
        int x1 = std::min(tw, static_cast<int>(std::ceil(c.clip.right() * scale.x)));
        int y1 = std::min(th, static_cast<int>(std::ceil(c.clip.bottom() * scale.y)));
        if (x1 <= x0 || y1 <= y0) continue;
        glScissor(x0, y0, x1 - x0, y1 - y0);
        glUniform1i(fillAt, static_cast<int>(c.fill));
        bool textured = c.fill == UiFill::Texture || c.fill == UiFill::Coverage;
        glBindTexture(GL_TEXTURE_2D, textured && c.texture ? c.texture.id : s.whiteTexture);
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(c.firstIndex) * sizeof(std::uint32_t)));
        s.countDraw(c.indexCount / 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void Renderer::State::blurPass(GLuint source, RenderTarget& destination, Vec2 step) {
    destination.bindForDrawing();
    glViewport(0, 0, destination.width(), destination.height());
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    blur.use();
    glUniform1i(blur.uniform("uSource"), 0);
    glUniform2f(blur.uniform("uStep"), step.x, step.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    countDraw(1);
    destination.resolve();
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void Renderer::blur(TextureRef source, RenderTarget& destination, float radius) {
    State& s = *state_;
    if (!source) return;
    s.resolveDrawn();
    int w = destination.width(), h = destination.height();
    if (!s.blurScratch) {
        s.blurScratch = std::make_unique<RenderTarget>(w, h, RenderTargetSettings{.samples = 0, .depth = false});
    } else if (s.blurScratch->width() != w || s.blurScratch->height() != h) {
        s.blurScratch->resize(w, h);
    }
    float spacing = std::max(radius, 0.0f) / kBlurTaps;  // destination pixels between taps
    s.blurPass(source.id, *s.blurScratch, Vec2(spacing / static_cast<float>(w), 0));
    s.blurPass(s.blurScratch->texture().id, destination, Vec2(0, spacing / static_cast<float>(h)));
}

void Renderer::updateBackdrop(float radius) {
    State& s = *state_;
    s.screen->resolve();
    blur(s.screen->texture(), *s.backdrop, radius);
}

TextureRef Renderer::backdrop() const {
    return state_->backdrop->texture();
}

void Renderer::endFrame() {
    State& s = *state_;
    s.resolveDrawn();
    s.screen->resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.screen->resolvedFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    int w = s.screen->width(), h = s.screen->height();
    // The screen's rows run from the top and the window's from the bottom.
    glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image Renderer::capture() {
    return state_->screen->read();
}

}  // namespace vesk::render
