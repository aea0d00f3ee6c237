#pragma once
// Small OpenGL helpers shared by the passes, and the one place that picks the platform's GL: a 3.3 core
// context through epoxy on the desktop, WebGL 2 (OpenGL ES 3.0) in the browser. Every shader is
// written in the OpenGL ES 3.0 common subset of GLSL; the version line is added here, so the same
// bodies compile for both.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Gl {

class State;

// The first line of every shader. GLSL 3.30 accepts the ES 3.0 bodies as they are (precision
// statements are no-ops there).
#if defined(__EMSCRIPTEN__)
inline constexpr const char* ShaderVersionLine = "#version 300 es\n";
#else
inline constexpr const char* ShaderVersionLine = "#version 330 core\n";
#endif

// Compiles and links a program from vertex and fragment bodies; 0 (with an error in the log) on
// failure. `name` only labels the messages. Vertex bodies may call FullScreenCorner(): the corner, in
// clip space, of the one triangle that covers the screen, drawn as three vertices without attributes
// and wound clockwise, as the scene's front faces are.
GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody);

// A vertex attribute of floats (or normalised unsigned bytes when `bytes`) at `offset` in a vertex
// of `stride` bytes, on the bound vertex array and array buffer.
void FloatAttribute(GLuint location, int components, std::size_t stride, std::size_t offset,
                    bool bytes = false);

// A new 2-D texture, bound on unit 0 for editing (State::EditTexture), sampled linearly and clamped at its
// edges; its image is the caller's.
GLuint CreateTexture(State& state);

// Writes `size` bytes to the start of the bound buffer, whose storage (`capacity` bytes, updated)
// grows with headroom when they do not fit, so that it settles after a few frames.
void StreamBuffer(GLenum target, const void* data, std::size_t size, std::size_t& capacity);

// Fills the bound element buffer with two triangles for each of `quads` quads whose four vertices
// follow one another (bottom-left, top-left, top-right, bottom-right).
void UploadQuadIndices(std::size_t quads);

// The one triangle that covers the screen, for programs whose vertex body calls FullScreenCorner():
// three vertices without attributes, through a vertex array of its own.
class FullScreenTriangle {
public:
    FullScreenTriangle() { glGenVertexArrays(1, &vertexArray); }
    ~FullScreenTriangle() { glDeleteVertexArrays(1, &vertexArray); }
    FullScreenTriangle(const FullScreenTriangle&) = delete;
    FullScreenTriangle& operator=(const FullScreenTriangle&) = delete;

    // With the program in use; leaves the triangle's vertex array bound.
    void Draw(State& state) const;

private:
    GLuint vertexArray = 0;
};

// Whether the current context draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader), where every
// instruction of a fragment shader costs for every pixel, branches not taken included.
bool IsSoftwareRenderer();

// Whether a frame's `now` differs from `last`, the frame before's, which then takes its contents.
template <typename T>
bool Differs(const std::vector<T>& now, std::vector<T>& last) {
    if (std::equal(now.begin(), now.end(), last.begin(), last.end())) return false;
    last.assign(now.begin(), now.end());
    return true;
}

}  // namespace Gl
