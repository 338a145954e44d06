/*
 * Compiles and links shader programs, hands out their uniform locations, and describes the mesh
 * vertex layout to GL. A program is built whole in its constructor or not at all: a failed compile
 * or link throws with the driver's log. Afterwards the object owns one GL name, which moves hand
 * over and the destructor deletes. These calls need a current GL context.
 */
#include "engine/render/gl.h"

#include <cstddef>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"

namespace vesk::render::gl {

namespace {
GLuint compile(GLenum type, std::string_view source, std::string_view name) {
    GLuint shader = glCreateShader(type);
    // A string_view need not end in a zero byte, so the length goes to GL along with the pointer.
    const char* text = source.data();
    auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        glDeleteShader(shader);
        throw std::runtime_error(fmt::format("shader {} ({}) does not compile: {}", name,
                                             type == GL_VERTEX_SHADER ? "vertex" : "fragment", info));
    }
    return shader;
}
}  // namespace

Program::Program(std::string_view vertexSource, std::string_view fragmentSource, std::string_view name) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Deleting an attached shader only marks it; GL keeps it until the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(id_, sizeof info, nullptr, info);
        // A destructor does not run when its constructor throws, so the name is released here.
        glDeleteProgram(id_);
        id_ = 0;
        throw std::runtime_error(fmt::format("shader {} does not link: {}", name, info));
    }
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

// The source is left with 0, so its destructor deletes nothing.
Program::Program(Program&& other) noexcept : id_(std::exchange(other.id_, 0)), uniforms_(std::move(other.uniforms_)) {}

Program& Program::operator=(Program&& other) noexcept {
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
        uniforms_ = std::move(other.uniforms_);
    }
    return *this;
}

void Program::use() const {
    glUseProgram(id_);
}

GLint Program::uniform(const std::string& name) const {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = glGetUniformLocation(id_, name.c_str());
    // A missing uniform's -1 is remembered too, and glUniform calls ignore that location.
    uniforms_.emplace(name, location);
    return location;
}

void describeMeshVertex() {
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    auto offset = [](std::size_t o) { return reinterpret_cast<const void*>(o); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    // Normalised: a byte of 255 reaches the shader as 1.0, and 0 as 0.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(MeshVertex, colour)));
}

bool hasExtension(std::string_view name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        auto* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        // Compares the whole name, so a longer name that merely contains it does not match.
        if (ext && name == ext) return true;
    }
    return false;
}

}  // namespace vesk::render::gl
