#pragma once
/// The GL entry points and the few small functions the renderer's files share. Only this folder includes it.

#include <GLES3/gl3.h>
// After gl3.h, whose types it uses.
#include <GLES2/gl2ext.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"

namespace vesk::render::gl {

/// A linked program with its uniform locations looked up once each.
class Program {
public:
    Program() = default;
    Program(std::string_view vertexSource, std::string_view fragmentSource, std::string_view name);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    Program(Program&& other) noexcept;
    Program& operator=(Program&& other) noexcept;

    GLuint id() const { return id_; }
    void use() const;
    /// -1 when the program has no such uniform.
    GLint uniform(const std::string& name) const;

private:
    GLuint id_ = 0;
    mutable std::unordered_map<std::string, GLint> uniforms_;
};

/// The vertex of a mesh on the GPU: position, normal, uv, colour (RGBA bytes).
struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint32_t colour;
};
/// RGBA bytes from a colour in 0..1.
inline std::uint32_t packColour(Vec4 c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.x) | byte(c.y) << 8 | byte(c.z) << 16 | byte(c.w) << 24;
}
/// Points attributes 0..3 of the bound vertex array at `MeshVertex`es in the bound buffer.
void describeMeshVertex();

/// Whether the context offers an extension, by its name.
bool hasExtension(std::string_view name);

}  // namespace vesk::render::gl
