#pragma once
// Small OpenGL helpers shared by the passes. Every shader is written in the OpenGL ES 3.0 common
// subset of GLSL; the version line is added here, so the same bodies compile for ES 3.0 / WebGL 2.
#include <epoxy/gl.h>

#include <cstddef>

namespace Desktop::Gl {

// Compiles and links a program from vertex and fragment bodies; 0 (with an error in the log) on
// failure. `name` only labels the messages.
GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody);

// A vertex attribute of floats (or normalised unsigned bytes when `bytes`) at `offset` in a vertex
// of `stride` bytes, on the bound vertex array and array buffer.
void FloatAttribute(GLuint location, int components, std::size_t stride, std::size_t offset,
                    bool bytes = false);

// Replaces the contents of the bound buffer with fresh storage of at least `size` bytes; `capacity`
// (the storage size, updated) grows with headroom so that it settles after a few frames.
void StreamBuffer(GLenum target, const void* data, std::size_t size, std::size_t& capacity);

// Fills the bound element buffer with two triangles for each of `quads` quads whose four vertices
// follow one another (bottom-left, top-left, top-right, bottom-right).
void UploadQuadIndices(std::size_t quads);

}  // namespace Desktop::Gl
