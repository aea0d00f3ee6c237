#include "platform/render/DebugLines.hpp"

#include <algorithm>

namespace Render {

namespace {
// Lines come in bursts (a box is twelve); reserving once keeps steady frames from allocating.
constexpr std::size_t InitialCapacity = 256;
}  // namespace

DebugLines::DebugLines(Engine::Runtime& owner) : runtime(owner) {
    lines.reserve(InitialCapacity);
    spheres.reserve(InitialCapacity);
    hooks.Add(runtime.GetHooks(Engine::Phase::Input), this, &DebugLines::DropExpired);
}

DebugLines& DebugLines::Current() {
    return Engine::Runtime::Current().GetService<DebugLines>();
}

void DebugLines::AddLine(const Engine::Vec3& start, const Engine::Vec3& end, const Engine::Color& color,
                         float duration) {
    const double expiresAt = runtime.GetTime().unscaledTime + std::max(duration, 0.0f);
    lines.push_back({start, end, color, DebugShapeKind::DebugLine, expiresAt});
}

void DebugLines::AddGizmoLine(const Engine::Vec3& start, const Engine::Vec3& end) {
    lines.push_back({start, end, gizmoColor, DebugShapeKind::GizmoLine, runtime.GetTime().unscaledTime});
}

void DebugLines::AddGizmoSphere(const Engine::Vec3& center, float radius) {
    spheres.push_back({center, radius, gizmoColor, runtime.GetTime().unscaledTime});
}

void DebugLines::Clear() {
    lines.clear();
    spheres.clear();
}

void DebugLines::DropExpired() {
    // Runs at the start of a frame, after the clock moved: whatever was drawn last frame with no time
    // left has had its render.
    const double now = runtime.GetTime().unscaledTime;
    std::erase_if(lines, [now](const DebugLine& line) { return line.expiresAt < now; });
    std::erase_if(spheres, [now](const DebugSphere& sphere) { return sphere.expiresAt < now; });
}

}  // namespace Render
