/*
 * Draws debug lines and wire spheres in a single call. Prepare rebuilds the vertex list from the
 * DebugLines service, turning spheres into line segments, and Draw uploads that list and renders
 * it as GL_LINES. Prepare therefore has to run before Draw in each frame, or the previous list is
 * drawn again. The GL objects live as long as the pass and are bound through the shared State.
 */
#include "platform/gl/DebugLinePass.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <numbers>

#include "platform/gl/Gl.hpp"
#include "platform/render/DebugLines.hpp"

namespace Gl {
namespace {

using Engine::Vec3;

// A sphere costs three circles of 32 lines, so 96 lines or 192 vertices.
constexpr int CircleSegments = 32;

constexpr const char* LineVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// The colour leaves already multiplied by its alpha, so it suits a blend function that takes the
// source colour unscaled.
constexpr const char* LineFragment = R"(
precision mediump float;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = vec4(v_color.rgb * v_color.a, v_color.a);
}
)";

unsigned char ToByte(float value) {
    return static_cast<unsigned char>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Points around the unit circle, the first repeated at the end.
const std::array<Engine::Vec2, CircleSegments + 1>& UnitCircle() {
    static const auto points = [] {
        std::array<Engine::Vec2, CircleSegments + 1> out{};
        for (int i = 0; i <= CircleSegments; ++i) {
            // The modulo makes the last index reuse angle 0, so the circle closes exactly instead
            // of missing by a rounding error.
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i % CircleSegments) /
                                static_cast<float>(CircleSegments);
            out[static_cast<std::size_t>(i)] = {std::cos(angle), std::sin(angle)};
        }
        return out;
    }();
    return points;
}

}  // namespace

DebugLinePass::DebugLinePass(State& state) : state(state) {
    program = Gl::BuildProgram("debug lines", LineVertex, LineFragment);
    viewProjectionLocation = glGetUniformLocation(program, "u_viewProjection");
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    // Both binds must precede the attribute calls: the vertex array records the layout together
    // with the buffer bound at that moment.
    state.BindVertexArray(vertexArray);
    state.BindArrayBuffer(vertexBuffer);
    Gl::FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    Gl::FloatAttribute(1, 4, sizeof(Vertex), offsetof(Vertex, color), true);
    vertices.reserve(1024);
}

DebugLinePass::~DebugLinePass() {
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteProgram(program);
    // GL may hand out deleted names again, so a remembered binding could be mistaken for a new
    // object.
    state.ForgetBindings();
}

// Clears the list before the early return, so a Draw after a false result draws nothing left over.
// Clearing keeps the allocated memory for the next frame.
bool DebugLinePass::Prepare(const Engine::Runtime& runtime) {
    vertices.clear();
    const auto* debug = runtime.FindService<Render::DebugLines>();
    if (!debug || !program) return false;
    for (const Render::DebugLine& line : debug->GetLines()) AddLine(line.start, line.end, line.color);
    for (const Render::DebugSphere& sphere : debug->GetSpheres())
        AddSphere(sphere.center, sphere.radius, sphere.color);
    return !vertices.empty();
}

void DebugLinePass::Draw(const Engine::Mat4& viewProjection) {
    if (vertices.empty()) return;
    // Without the depth test the lines show through geometry, and they write no depth either.
    state.Set(State::Switch::DepthTest, false);
    state.Set(State::Switch::CullFace, false);
    state.Set(State::Switch::Blend, true);
    state.UseProgram(program);
    glUniformMatrix4fv(viewProjectionLocation, 1, GL_FALSE, glm::value_ptr(viewProjection));
    state.BindVertexArray(vertexArray);
    state.BindArrayBuffer(vertexBuffer);
    Gl::StreamBuffer(GL_ARRAY_BUFFER, vertices.data(), vertices.size() * sizeof(Vertex), capacity);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
}

void DebugLinePass::AddLine(const Vec3& start, const Vec3& end, const Engine::Color& color) {
    // Converted once, since both ends of a line share the colour.
    const unsigned char rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (const Vec3& at : {start, end}) {
        Vertex vertex{};
        for (int k = 0; k < 3; ++k) vertex.position[k] = at[k];
        std::copy(std::begin(rgba), std::end(rgba), vertex.color);
        vertices.push_back(vertex);
    }
}

void DebugLinePass::AddSphere(const Vec3& center, float radius, const Engine::Color& color) {
    const auto& circle = UnitCircle();
    // Places a circle point in the plane perpendicular to `axis`: for axis 0, around.x goes to y
    // and around.y to z, while x stays at the centre.
    const auto point = [&](int axis, Engine::Vec2 around) {
        Vec3 offset(0);
        offset[(axis + 1) % 3] = around.x * radius;
        offset[(axis + 2) % 3] = around.y * radius;
        return center + offset;
    };
    for (int axis = 0; axis < 3; ++axis) {
        // The i + 1 below reaches index 32, which exists because the circle repeats its first
        // point.
        for (int i = 0; i < CircleSegments; ++i)
            AddLine(point(axis, circle[static_cast<std::size_t>(i)]),
                    point(axis, circle[static_cast<std::size_t>(i) + 1]), color);
    }
}

}  // namespace Gl
