/// One camera's view: culling, sorting, materials, the sky, and the order of the passes.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/material.h"
#include "engine/render/renderer_state.h"
#include "engine/render/shaders.h"
#include "engine/render/texture.h"

namespace vesk::render {

using namespace pass;

namespace {
constexpr float kShadowNormalOffset = 0.04f;  // m a receiver is pushed out along its normal before the lookup
constexpr float kShadowFadeStart = 0.8f;      // of the map's half width, where shadows start to fade out
constexpr std::size_t kMaxSpotLights = 4;     // as many as the shader takes
constexpr std::size_t kMaxDarkVolumes = 2;    // as many as the shader takes
constexpr Vec4 kDefaultUvScale{1, 1, 0, 0};
constexpr float kDefaultSpecular = 0.15f;
constexpr float kDefaultGlossiness = 24.0f;
constexpr float kPaintSlopeBias = 1.0f;
// Unit 0 holds the material's main texture and unit 1 the shadow map, so named textures get units
// 2 to 7, six at most.
constexpr int kNamedTextureFirstUnit = 2;
constexpr int kNamedTextureLastUnit = 7;

/// Target rows run from the top: the projection flips y so that row 0 holds the top of the view.
const Mat4 kRowsFromTop = glm::scale(Mat4(1), Vec3(1, -1, 1));
}  // namespace

// Fills passSpots and passDarks for one view. Both keep pointers into `env`, which must stay
// unchanged until the view is drawn. It has to run before litFeaturesOf and setFrameUniforms,
// which read these lists.
void Renderer::State::selectLights(const Environment& env, const Camera& camera) {
    // The spot lights nearest the camera that can reach its surroundings.
    passSpots.clear();
    for (const auto& l : env.spotLights) {
        if (l.intensity > 0 && l.range > 0) passSpots.push_back(&l);
    }
    // Distance from the camera to the edge of the lamp's range, negative inside it. A lamp 30 m
    // away with a range of 25 scores 5 and goes ahead of one 10 m away with a range of 2, which
    // scores 8.
    auto reach = [&](const SpotLight* l) { return glm::length(l->position - camera.pose.position) - l->range; };
    std::sort(passSpots.begin(), passSpots.end(), [&](auto* a, auto* b) { return reach(a) < reach(b); });
    if (passSpots.size() > kMaxSpotLights) passSpots.resize(kMaxSpotLights);

    // The dark volumes nearest the camera, with the box round each in the world; none for a view that looks
    // through them.
    passDarks.clear();
    if (!camera.darkVolumes) return;
    std::vector<const DarkVolume*> darks;
    for (const auto& d : env.darkVolumes) darks.push_back(&d);
    auto away = [&](const DarkVolume* d) {
        Vec3 local = Vec3(d->worldToLocal * Vec4(camera.pose.position, 1.0f));
        // Distance to the box in the volume's own space, zero when the camera is inside. With half
        // extents (2, 2, 10) and a local position of (5, 0, 0) only x sticks out, giving 3.
        return glm::length(glm::max(glm::abs(local) - d->halfExtents, Vec3(0)));
    };
    std::sort(darks.begin(), darks.end(), [&](auto* a, auto* b) { return away(a) < away(b); });
    if (darks.size() > kMaxDarkVolumes) darks.resize(kMaxDarkVolumes);
    for (const DarkVolume* d : darks) {
        passDarks.push_back({d, Bounds{-d->halfExtents, d->halfExtents}.transformed(glm::inverse(d->worldToLocal))});
    }
}

// Picks the shader features one box needs, as a bit set that litProgram uses to choose a program.
// The spot test takes the full sphere of the range and ignores the cone, so a box behind a lamp
// may still get the spot feature, at a cost in speed but not in looks.
unsigned Renderer::State::litFeaturesOf(const Bounds& b, bool shadows) const {
    unsigned features = shadows ? shaders::lit::kSunShadow : 0;
    // A lamp lights nothing past its range, and a dark volume darkens nothing outside its box.
    if (std::any_of(passSpots.begin(), passSpots.end(),
                    [&](const SpotLight* l) { return distanceTo(b, l->position) < l->range; })) {
        features |= shaders::lit::kSpotLights;
    }
    if (std::any_of(passDarks.begin(), passDarks.end(), [&](const PassDark& d) { return overlaps(b, d.reach); })) {
        features |= shaders::lit::kDarkVolumes;
    }
    return features;
}

// Uploads what stays the same for a whole view; what differs per material or item comes from
// setMaterial and drawItem. Uniforms belong to a program, so each program drawn with needs its own
// call. An unlit program stops after the fog and texture unit.
void Renderer::State::setFrameUniforms(const gl::Program& p, const RenderScene& scene, const Camera& camera,
                                       const Mat4& viewProj, bool isLit, const Mat4& lightViewProj) {
    const Environment& env = scene.environment;
    p.use();
    setMat4(p, "uViewProjection", viewProj);
    setVec3(p, "uCameraPosition", camera.pose.position);
    bool fog = env.fog.enabled && camera.fog;
    glUniform1i(p.uniform("uFog"), fog ? 1 : 0);
    setVec3(p, "uFogColour", env.fog.colour);
    // The end is kept at least 0.01 past the start, so the fog range has a positive width even
    // when both settings are equal.
    glUniform3f(p.uniform("uFogRange"), env.fog.start, std::max(env.fog.end, env.fog.start + 0.01f), env.fog.maximum);
    glUniform1i(p.uniform("uTexture"), 0);
    if (!isLit) return;
    // A zero vector cannot be normalised, so a sun without a direction shines straight down.
    Vec3 sunDir = glm::length(env.sun.direction) > 0 ? glm::normalize(env.sun.direction) : -kUp;
    setVec3(p, "uSunDirection", sunDir);
    setVec3(p, "uSunColour", env.sun.colour * env.sun.intensity);
    setVec3(p, "uSkyLight", env.sky.skyLight);
    setVec3(p, "uGroundLight", env.sky.groundLight);
    // A program without shadows has no map to look up; its receivers stay where they are.
    bool shadows = p.uniform("uShadowMap") >= 0;
    glUniform1i(p.uniform("uShadowMap"), 1);
    setMat4(p, "uLightViewProjection", lightViewProj);
    glUniform1f(p.uniform("uShadowNormalOffset"), shadows ? kShadowNormalOffset : 0.0f);
    // The first value is the width of one shadow map texel, with the size held to at least 16 so
    // that a setting of zero cannot divide by zero. A map of 2048 gives about 0.0005.
    glUniform3f(p.uniform("uShadowParams"), 1.0f / static_cast<float>(std::max(settings.shadowMapSize, 16)),
                env.sun.shadowStrength, kShadowFadeStart);

    int count = static_cast<int>(passSpots.size());
    glUniform1i(p.uniform("uSpotCount"), count);
    for (int i = 0; i < count; ++i) {
        const SpotLight& l = *passSpots[static_cast<std::size_t>(i)];
        std::string index = "[" + std::to_string(i) + "]";
        Vec3 dir = glm::length(l.direction) > 0 ? glm::normalize(l.direction) : kForward;
        setVec3(p, ("uSpotPosition" + index).c_str(), l.position);
        setVec3(p, ("uSpotDirection" + index).c_str(), dir);
        setVec3(p, ("uSpotColour" + index).c_str(), l.colour * l.intensity);
        float outer = std::cos(l.outerAngle * kDegToRad);
        // The inner angle is kept half a degree inside the outer one, so the two cosines differ
        // and the cone's edge has some width. With both set to 30 degrees the inner becomes 29.5:
        // about 0.870 against 0.866.
        float inner = std::cos(std::min(l.innerAngle, l.outerAngle - 0.5f) * kDegToRad);
        glUniform3f(p.uniform("uSpotShape" + index), l.range, outer, inner);
    }

    int dark = static_cast<int>(passDarks.size());
    glUniform1i(p.uniform("uDarkCount"), dark);
    for (int i = 0; i < dark; ++i) {
        const DarkVolume& d = *passDarks[static_cast<std::size_t>(i)].volume;
        std::string index = "[" + std::to_string(i) + "]";
        setMat4(p, ("uDarkToLocal" + index).c_str(), d.worldToLocal);
        glUniform4f(p.uniform("uDarkShape" + index), d.halfExtents.x, d.halfExtents.y, d.halfExtents.z,
                    std::max(d.fade, 0.01f));
        glUniform1f(p.uniform("uDarkSky" + index), d.skyShare);
    }
}

// Compiles a program the first time its feature set is asked for and keeps it, so the first item
// that needs a new combination pays for the build.
const gl::Program& Renderer::State::litProgram(unsigned features) {
    gl::Program& p = lit[features];
    if (!p.id()) p = gl::Program(shaders::kMeshVertex, shaders::litFragment(features), "lit");
    return p;
}

// Expects `p` to be in use already. Uniforms keep their values between draws, so the defaults are
// written first and the material's own named values after them; in the other order the defaults
// would wipe out the material's settings.
void Renderer::State::setMaterial(const gl::Program& p, const Material& m) {
    glUniform4f(p.uniform("uColour"), m.colour.x, m.colour.y, m.colour.z, m.colour.w);
    setVec3(p, "uEmission", m.emission);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.texture ? m.texture->id() : whiteTexture);
    glUniform4f(p.uniform("uvScale"), kDefaultUvScale.x, kDefaultUvScale.y, kDefaultUvScale.z, kDefaultUvScale.w);
    glUniform1f(p.uniform("specular"), kDefaultSpecular);
    glUniform1f(p.uniform("glossiness"), kDefaultGlossiness);
    // Everything shows unless a material reveals itself part-way ("_ShowT").
    if (GLint reveal = p.uniform("_ShowT"); reveal >= 0) glUniform1f(reveal, kShowAll);
    for (const auto& [name, value] : m.floats()) {
        // A negative location means this program has no such uniform, so a material may carry
        // values that only some programs read.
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
        // A texture skipped here takes no unit, as `unit` moves on only after a bind. Once unit 7
        // is taken, further ones are left out.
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
        // Both values are negated, so a positive bias pulls the surface towards the viewer. Paint
        // lying flat on a road then passes the GL_LESS test instead of flickering against it.
        glPolygonOffset(-kPaintSlopeBias, -m.depthBias);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

void Renderer::State::drawItem(const gl::Program& p, const DrawItem& item, const Mesh& mesh) {
    setMat4(p, "uModel", item.world);
    GLint normalAt = p.uniform("uNormalMatrix");
    if (normalAt >= 0) {
        // The inverse transpose keeps normals at right angles to the surface under uneven scaling:
        // a scale of (2, 1, 1) turns them by (0.5, 1, 1). The inverse is worked out only for
        // programs that read it.
        glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(item.world)));
        glUniformMatrix3fv(normalAt, 1, GL_FALSE, &n[0][0]);
    }
    mesh.bind();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.data().indices.size()), GL_UNSIGNED_INT, nullptr);
    countDraw(mesh.triangleCount());
}

// Fills the view with a single triangle, with no vertex buffer bound. It runs after the opaque
// items so that the depth test can reject pixels they already cover. GL_LEQUAL also accepts a
// depth equal to the cleared 1.0, which GL_LESS would refuse. The depth state is put back at the
// end, but face culling stays off until the next setMaterial.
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

// Draws one view in a fixed order: cull and sort, shadow map, clear, opaque items, sky,
// transparent items, particles. The `opaque` and `transparent` lists are members refilled on each
// call, so their contents last for one view.
void Renderer::State::drawCamera(const RenderScene& scene, const Camera& camera, bool reuseShadows) {
    RenderTarget& target = targetOf(camera.target);
    Rect vp = viewportPixels(camera, Vec2(target.width(), target.height()));
    int x = static_cast<int>(std::lround(vp.x)), y = static_cast<int>(std::lround(vp.y));
    // The edges are rounded, not the width, so that viewports sharing an edge meet without a gap
    // or overlap. Halves of a 101 pixel target meet at 50.5, which rounds to 51: the left is 51
    // wide and the right 50.
    int w = static_cast<int>(std::lround(vp.right())) - x, h = static_cast<int>(std::lround(vp.bottom())) - y;
    if (w <= 0 || h <= 0) return;
    Mat4 view = viewMatrix(camera);
    Mat4 viewProj = projectionMatrix(camera, static_cast<float>(w) / static_cast<float>(h)) * view;
    Frustum frustum = frustumFromMatrix(viewProj);
    // The flipped matrix is for drawing; the frustum and the shadow map take the unflipped one.
    Mat4 drawViewProj = kRowsFromTop * viewProj;
    Vec3 eye = camera.pose.position, forward = camera.pose.forward();

    const std::vector<DrawItem>& items = itemsOf(scene, eye);
    bool shadows = camera.shadows && scene.environment.sun.shadows && scene.environment.sun.intensity > 0;
    selectLights(scene.environment, camera);
    opaque.clear();
    transparent.clear();
    for (const DrawItem& item : items) {
        if (!item.mesh || !item.material) continue;
        if (!onLayer(camera.layerMask, item.layer)) continue;
        Bounds b = item.mesh->bounds().transformed(item.world);
        if (!frustum.intersects(b)) {
            ++stats.culled;
            continue;
        }
        // The nearest point of the box, so that the ground under the camera counts as near.
        float distance = distanceTo(b, eye);
        const Mesh* mesh = meshAt(item, distance);
        if (mesh->data().indices.empty()) continue;
        // Transparent items sort by how far their centre lies along the view direction, opaque
        // ones by the nearest point of their box.
        float depth = item.material->transparent ? glm::dot(b.centre() - eye, forward) : distance;
        unsigned features = item.material->shading == Shading::Lit ? litFeaturesOf(b, shadows) : 0;
        (item.material->transparent ? transparent : opaque).push_back(Visible{&item, mesh, depth, depth, features});
    }
    // Opaque: materials together, the groups and the items in them front to back (the rasteriser pays per shaded
    // pixel, so near things first hide the rest); transparent: back to front.
    std::less<const Material*> before;
    // The first of two sorts brings each material together with its nearest item in front, so the
    // loop below can read a group's depth from its first entry. std::less is used because a plain
    // < on unrelated pointers has no guaranteed order.
    std::sort(opaque.begin(), opaque.end(), [&](const Visible& a, const Visible& b) {
        return a.item->material != b.item->material ? before(a.item->material, b.item->material) : a.depth < b.depth;
    });
    for (std::size_t i = 0; i < opaque.size();) {
        std::size_t j = i;
        while (j < opaque.size() && opaque[j].item->material == opaque[i].item->material) ++j;
        // Say material A has depths 5 and 9, and B has 2 and 20. The groups get 5 and 2, and the
        // second sort gives B 2, B 20, A 5, A 9.
        for (std::size_t k = i; k < j; ++k) opaque[k].groupDepth = opaque[i].depth;
        i = j;
    }
    std::sort(opaque.begin(), opaque.end(), [&](const Visible& a, const Visible& b) {
        if (a.groupDepth != b.groupDepth) return a.groupDepth < b.groupDepth;
        // Two materials can share a group depth; comparing the pointers then keeps their items
        // from interleaving. Features come before depth, so one material changes program as seldom
        // as possible.
        if (a.item->material != b.item->material) return before(a.item->material, b.item->material);
        if (a.features != b.features) return a.features < b.features;
        return a.depth < b.depth;
    });
    std::sort(transparent.begin(), transparent.end(),
              [](const Visible& a, const Visible& b) { return a.depth > b.depth; });

    Mat4 lightViewProj(1);
    // Takes the whole item list and not the culled one, so that something outside the view can
    // still throw a shadow into it. It comes before the target is bound, so the binding, viewport
    // and masks set below hold for the view.
    if (shadows) lightViewProj = drawShadowMap(scene, items, camera, viewProj, reuseShadows);

    target.bindForDrawing();
    markDrawn(target);
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, so without this a camera drawing into
    // part of a target would wipe the rest. It obeys the write masks too, which is why they are
    // opened before the clear.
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
    // The shadow map stays on unit 1 for the whole view, since setMaterial binds to unit 0 and to
    // units from 2 up.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glActiveTexture(GL_TEXTURE0);

    setFrameUniforms(unlit, scene, camera, drawViewProj, false, lightViewProj);
    // Each lit program takes the view's uniforms when it is first used in it.
    unsigned litReady = 0;

    const Material* current = nullptr;
    const gl::Program* program = nullptr;
    // Changes program or material only when the next item differs from the last. A new program
    // also forgets the current material, because the same material's uniforms must be uploaded
    // again to the new program.
    auto drawList = [&](const std::vector<Visible>& list) {
        for (const Visible& v : list) {
            const Material& m = *v.item->material;
            bool isLit = m.shading == Shading::Lit;
            const gl::Program& p = isLit ? litProgram(v.features) : unlit;
            if (&p != program) {
                if (isLit && !(litReady & (1u << v.features))) {
                    setFrameUniforms(p, scene, camera, drawViewProj, true, lightViewProj);
                    // One bit per feature set: the set with value 3 marks bit 3, which is 8. This
                    // works as long as feature values stay below 32.
                    litReady |= 1u << v.features;
                }
                p.use();
                program = &p;
                current = nullptr;
            }
            if (&m != current) {
                setMaterial(p, m);
                current = &m;
            }
            drawItem(p, *v.item, *v.mesh);
        }
    };
    drawList(opaque);
    // The last opaque material may have left its depth bias on, which would shift the sky as well.
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (camera.clear == ClearMode::Sky) drawSky(scene, camera, drawViewProj);
    // The sky put its own program in use and turned culling off. Forgetting the program makes the
    // next item bind its own and run setMaterial, which sets culling again.
    program = nullptr;

    glEnable(GL_BLEND);
    // Colour blends by straight alpha, while the target's alpha builds up as coverage: 0.5 over
    // 0.5 gives 0.75. With GL_SRC_ALPHA for both it would stay at 0.5, and a picture meant for the
    // UI would come out too thin.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are still tested against the opaque depth but write none, so they cannot
    // cut holes in one another; their look depends on the back-to-front sort.
    glDepthMask(GL_FALSE);
    drawList(transparent);
    glDisable(GL_POLYGON_OFFSET_FILL);
    drawParticles(scene, camera, drawViewProj);
    // Depth writes must come back on, since a later depth clear would do nothing with the mask
    // closed. The scissor is lifted for the same reason: it would confine whatever is drawn next
    // to this viewport.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace vesk::render
