#pragma once
// The frame's debug lines and gizmo spheres (Render::DebugLines) as thin lines over the 3-D scene,
// never hidden by it. A frame without any costs a lookup and nothing else.
#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/gl/Gl.hpp"
#include "platform/gl/State.hpp"

namespace Gl {

class DebugLinePass {
public:
    explicit DebugLinePass(State& state);
    ~DebugLinePass();
    DebugLinePass(const DebugLinePass&) = delete;
    DebugLinePass& operator=(const DebugLinePass&) = delete;

    // Gathers the frame's lines; false when there are none.
    bool Prepare(const Engine::Runtime& runtime);
    // Draws the lines Prepare gathered.
    void Draw(const Engine::Mat4& viewProjection);

private:
    struct Vertex {
        float position[3];
        unsigned char color[4];
    };
    void AddLine(const Engine::Vec3& start, const Engine::Vec3& end, const Engine::Color& color);
    // Three great circles, one around each axis.
    void AddSphere(const Engine::Vec3& center, float radius, const Engine::Color& color);

    State& state;
    GLuint program = 0;
    GLint viewProjectionLocation = -1;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    std::size_t capacity = 0;
    std::vector<Vertex> vertices;
};

}  // namespace Gl
