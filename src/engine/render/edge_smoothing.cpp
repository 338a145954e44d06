/*
 * Draws one texture over the bound framebuffer through the smoothing shader, using a three-vertex
 * draw and a vertex array that lives as long as the object.
 */
#include "engine/render/edge_smoothing.h"

#include "engine/render/shaders.h"

namespace vesk::render {

EdgeSmoothing::EdgeSmoothing()
    : program_(shaders::kFullScreenVertex, shaders::kEdgeSmoothingFragment, "edge smoothing") {
    glGenVertexArrays(1, &vertexArray_);
}

EdgeSmoothing::~EdgeSmoothing() {
    glDeleteVertexArrays(1, &vertexArray_);
}

void EdgeSmoothing::apply(std::uint32_t source, int width, int height) const {
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.use();
    glUniform1i(program_.uniform("uSource"), 0);
    glUniform2f(program_.uniform("uTexel"), 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Culling goes back on whatever it was before, while the scissor test, depth test and blending
    // stay off for the next draw.
    glEnable(GL_CULL_FACE);
}

}  // namespace vesk::render
