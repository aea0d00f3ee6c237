#pragma once
// Lines and spheres drawn for debugging: timed debug lines (visible for a number of seconds) and gizmo
// shapes (visible for the frame they were drawn in, in the current gizmo colour). The desktop front
// end draws what the list holds in its render phase; tests read it.
//
// A shape drawn during a frame is always there for that frame's render, whatever its duration: it is
// dropped at the start of the first frame at which its time is over.
#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/engine/Runtime.hpp"

namespace Render {

enum class DebugShapeKind { DebugLine, GizmoLine };

struct DebugLine {
    Engine::Vec3 start{0};
    Engine::Vec3 end{0};
    Engine::Color color{1};
    DebugShapeKind kind = DebugShapeKind::DebugLine;
    double expiresAt = 0;  // unscaled time
};

struct DebugSphere {
    Engine::Vec3 center{0};
    float radius = 0;
    Engine::Color color{1};
    double expiresAt = 0;
};

class DebugLines final : public Engine::Service {
public:
    explicit DebugLines(Engine::Runtime& runtime);

    // The list of the current runtime.
    static DebugLines& Current();

    // A line visible for `duration` seconds of unscaled time (at least this frame).
    void AddLine(const Engine::Vec3& start, const Engine::Vec3& end, const Engine::Color& color,
                 float duration);
    // Gizmo shapes, in the current gizmo colour, for this frame.
    void AddGizmoLine(const Engine::Vec3& start, const Engine::Vec3& end);
    void AddGizmoSphere(const Engine::Vec3& center, float radius);

    const Engine::Color& GetGizmoColor() const { return gizmoColor; }
    void SetGizmoColor(const Engine::Color& color) { gizmoColor = color; }

    const std::vector<DebugLine>& GetLines() const { return lines; }
    const std::vector<DebugSphere>& GetSpheres() const { return spheres; }
    void Clear();

private:
    void DropExpired();

    Engine::Runtime& runtime;
    Engine::Subscriptions hooks;
    Engine::Color gizmoColor{1};
    std::vector<DebugLine> lines;
    std::vector<DebugSphere> spheres;
};

}  // namespace Render
