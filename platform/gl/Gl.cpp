/*
 * Turns shader bodies into linked programs and wraps the buffer, texture and vertex calls that the
 * passes repeat. Building a program compiles both stages, links them, logs what fails and hands
 * back 0 rather than throwing. The buffer and attribute helpers act on whatever is bound at the
 * time, so the caller binds first. Those that take a State bind through it.
 */
#include "platform/gl/Gl.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ErrorLog.hpp"
#include "platform/gl/State.hpp"

namespace Gl {

bool IsSoftwareRenderer() {
    // glGetString gives null on an error; the empty string used then contains none of the names,
    // so the answer is false.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view renderer = name ? name : "";
    for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "Software"}) {
        if (renderer.find(software) != std::string_view::npos) return true;
    }
    return false;
}
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The length GL reports counts the terminating null, and is 0 when there is no log; one byte
    // is kept even then.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return log;
}

// Vertices 0, 1 and 2 land on (-1, -1), (-1, 3) and (3, -1), and the clip square from -1 to 1 lies
// wholly inside that triangle.
constexpr const char* VertexHelpers =
    "vec2 FullScreenCorner() { return vec2(gl_VertexID == 2 ? 3.0 : -1.0, gl_VertexID == 1 ? 3.0 : -1.0); "
    "}\n";

GLuint Compile(const char* name, GLenum stage, const char* body) {
    const GLuint shader = glCreateShader(stage);
    // GL joins the parts in this order. The version line has to come first, since GLSL allows only
    // blanks and comments before it.
    const char* parts[] = {ShaderVersionLine, stage == GL_VERTEX_SHADER ? VertexHelpers : "", body};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Engine::ErrorLog::Error(std::string("shader '") + name +
                                "' does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody) {
    // Both stages are compiled before either is checked, so one build logs the errors of both.
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexBody);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            Engine::ErrorLog::Error(std::string("shader '") + name +
                                    "' does not link: " + InfoLog(program, true));
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader still attached to a program is only marked here, and GL frees it with the program;
    // otherwise it goes at once.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    return program;
}

// Bytes are normalised, so 255 reaches the shader as 1.0. The offset travels as a pointer because
// GL reads that argument as a byte position in the bound array buffer.
void FloatAttribute(GLuint location, int components, std::size_t stride, std::size_t offset, bool bytes) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, bytes ? GL_UNSIGNED_BYTE : GL_FLOAT,
                          bytes ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

GLuint CreateTexture(State& state) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    state.EditTexture(texture);
    // GL's default minifying filter expects mipmaps, and a texture with only its base image would
    // count as incomplete under it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void StreamBuffer(GLenum target, const void* data, std::size_t size, std::size_t& capacity) {
    if (size > capacity) {
        // Half as much again: 1000 bytes reserve 1500, so a following frame of 1200 allocates
        // nothing. The capacity must be the one kept for the buffer now bound, or the write could
        // overrun its storage.
        capacity = size + size / 2;
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    // Into the storage there is: the driver keeps draws that still read the old contents apart, and
    // re-specifying the storage would cost a browser an allocation and a clear every frame.
    if (size > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(size), data);
}

void FullScreenTriangle::Draw(State& state) const {
    state.BindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void UploadQuadIndices(std::size_t quads) {
    std::vector<std::uint32_t> indices(quads * 6);
    for (std::size_t q = 0; q < quads; ++q) {
        // Quad 1 starts at vertex 4 and yields 4, 5, 6 and 4, 6, 7; both triangles share the
        // diagonal from its first to its third vertex.
        const auto v = static_cast<std::uint32_t>(q * 4);
        const std::uint32_t quad[] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

}  // namespace Gl
