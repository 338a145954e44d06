/// Particles as camera-facing squares, built on the CPU for each view.

#include <cmath>

#include "engine/render/particles.h"
#include "engine/render/renderer_state.h"

namespace vesk::render {

using namespace pass;

// Turns the particles of each system on the camera's layers into four vertices and six indices
// apiece, then uploads everything once for at most two draws. Nothing is sorted by depth here:
// particles keep the order in which their systems hold them.
void Renderer::State::drawParticles(const RenderScene& scene, const Camera& camera, const Mat4& viewProj) {
    particleVertices.clear();
    particleIndices.clear();
    Vec3 right = camera.pose.right(), up = camera.pose.up(), back = -camera.pose.forward();
    // Squares first, then soft puffs, so that each kind is one draw with its own texture.
    std::size_t squareIndices = 0;
    for (bool soft : {false, true}) {
        for (const ParticleSystem* system : scene.particles) {
            if (!system || system->settings.soft != soft || !onLayer(camera.layerMask, system->layer)) continue;
            // World-space particles already hold world positions, so applying the pose would move
            // them twice; the others are relative to the emitter and follow it.
            Mat4 place = system->settings.worldSpace ? Mat4(1) : system->pose.matrix();
            for (const Particle& p : system->particles()) {
                Vec3 centre = Vec3(place * Vec4(p.position, 1.0f));
                float half = system->sizeOf(p) * 0.5f;
                float a = p.angle * kDegToRad;
                // Turning the camera's own axes keeps the square facing the view: at 0 degrees du
                // is right * half, at 90 degrees it is up * half. Only the centre goes through
                // `place`, so the pose never changes a square's size.
                Vec3 du = (right * std::cos(a) + up * std::sin(a)) * half;
                Vec3 dv = (up * std::cos(a) - right * std::sin(a)) * half;
                std::uint32_t colour = gl::packColour(system->colourOf(p));
                auto base = static_cast<std::uint32_t>(particleVertices.size());
                const Vec3 corners[4] = {centre - du - dv, centre + du - dv, centre + du + dv, centre - du + dv};
                const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
                for (int k = 0; k < 4; ++k) {
                    const Vec3& q = corners[k];
                    particleVertices.push_back(
                        {{q.x, q.y, q.z}, {back.x, back.y, back.z}, {uvs[k][0], uvs[k][1]}, colour});
                }
                // Two triangles share the diagonal from corner 0 to corner 2: with base 8 the
                // indices are 8, 9, 10 and 8, 10, 11.
                particleIndices.insert(particleIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
        }
        if (!soft) squareIndices = particleIndices.size();
    }
    if (particleIndices.empty()) return;
    unlit.use();
    setMat4(unlit, "uViewProjection", viewProj);
    // The corners are in world space by now, so the model matrix must be the identity.
    setMat4(unlit, "uModel", Mat4(1));
    glUniform4f(unlit.uniform("uColour"), 1, 1, 1, 1);
    setVec3(unlit, "uEmission", Vec3(0));
    glUniform4f(unlit.uniform("uvScale"), 1, 1, 0, 0);
    // Whatever the last material revealed, a particle shows whole.
    if (GLint reveal = unlit.uniform("_ShowT"); reveal >= 0) glUniform1f(reveal, kShowAll);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The vertex array carries the index buffer binding, so it must be bound before the
    // GL_ELEMENT_ARRAY_BUFFER upload. GL_ARRAY_BUFFER is not part of it and is bound separately.
    glBindVertexArray(particleVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, particleVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices.size() * sizeof(gl::MeshVertex)),
                 particleVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleIndices.size() * sizeof(std::uint32_t)),
                 particleIndices.data(), GL_STREAM_DRAW);
    auto draw = [&](GLuint texture, std::size_t first, std::size_t count) {
        if (count == 0) return;
        glBindTexture(GL_TEXTURE_2D, texture);
        // The last argument is an offset in bytes, not indices: after one square, first is 6 and
        // the offset 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
        countDraw(count / 3);
    };
    draw(whiteTexture, 0, squareIndices);
    draw(puffTexture, squareIndices, particleIndices.size() - squareIndices);
}

}  // namespace vesk::render
