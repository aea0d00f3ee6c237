/*
 * Moves a strip of pieces along x each frame and recycles the ones that run past a threshold.
 * OnCreate sorts the pieces, saves their layout and works out the threshold; Update then shifts
 * the pieces and recycles them in the loop for the current direction. Two lists hold the same
 * pieces: objects keeps the starting order, moveables the current one, with the leftmost piece in
 * front. The loops look only at the ends of moveables, so its order must match the positions.
 * ResetBackground puts both order and positions back.
 */
#include "framework/utils/ReusableMovingBackground2D.hpp"

#include <algorithm>
#include <cmath>

#include "framework/utils/GizmosDrawer.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/render/DebugLines.hpp"
#include "platform/render/Renderer.hpp"

namespace Pellum::Utils {

namespace {

constexpr float ThresholdGizmoRadius = 1;

float LocalX(const Engine::Ref<Engine::GameObject>& piece) {
    return piece->GetTransform().GetLocalPosition().x;
}

void MoveLocalX(Engine::GameObject& piece, float distance) {
    Engine::Transform& node = piece.GetTransform();
    node.SetLocalPosition(node.GetLocalPosition() + Engine::Vec3(distance, 0, 0));
}

}  // namespace

void ReusableMovingBackground2D::OnCreate() {
    // Empty slots go first, because the sort and the savers below dereference each piece.
    std::erase_if(objects, [](const Engine::Ref<Engine::GameObject>& piece) { return !piece; });
    std::stable_sort(objects.begin(), objects.end(),
                     [](const auto& a, const auto& b) { return LocalX(a) < LocalX(b); });
    moveables = objects;
    moveableObjectsPositionSavers.clear();
    for (const Engine::Ref<Engine::GameObject>& piece : objects) {
        moveableObjectsPositionSavers.emplace_back(*piece).Save();
    }
    // Computed with a marker too, so that switching the marker off later finds a real threshold.
    cachedThresholdPositonX = CalculateThresholdPositionXByLength();
}

// One length beyond the end piece on the side the strip moves to. With pieces at 0, 10 and 20 and
// a length of 10, scrolling left gives 0 - 10 = -10 and scrolling right gives 20 + 10 = 30. With
// no usable end piece the previous threshold is kept.
float ReusableMovingBackground2D::CalculateThresholdPositionXByLength() const {
    if (moveables.empty() || !moveables.front() || !moveables.back()) return cachedThresholdPositonX;
    return direction == Direction::Right ? LocalX(moveables.back()) + length
                                         : LocalX(moveables.front()) - length;
}

Engine::Transform* ReusableMovingBackground2D::GetPiecesParent() const {
    if (objects.empty() || !objects.front()) return nullptr;
    return objects.front()->GetTransform().GetParent();
}

// The marker's world position is converted into the space of the pieces' local positions, since
// the loops compare it with LocalX. Without a parent, local and world are the same.
float ReusableMovingBackground2D::GetThresholdPositionX() const {
    if (!useThresholdPoint || !thresholdPoint) return cachedThresholdPositonX;
    const Engine::Vec3 world = thresholdPoint->GetTransform().GetPosition();
    const Engine::Transform* parent = GetPiecesParent();
    return parent ? parent->InverseTransformPoint(world).x : world.x;
}

void ReusableMovingBackground2D::Update() {
    if (!isMoving || moveables.empty()) return;
    // A destroyed piece would leave a hole in the strip: stop rather than touch it.
    if (std::any_of(moveables.begin(), moveables.end(), [](const auto& piece) { return !piece; })) return;
    const float distance = speed * Engine::GetTime().deltaTime;
    if (direction == Direction::Left) {
        ScrollLeft(distance);
    } else {
        ScrollRight(distance);
    }
}

void ReusableMovingBackground2D::ScrollLeft(float distance) {
    for (const auto& piece : moveables) MoveLocalX(*piece, -distance);
    // Each recycle moves the far end by a positive length, so the loop ends; without one it never would.
    if (!(length > 0) || !std::isfinite(length)) return;
    const float threshold = GetThresholdPositionX();
    // With pieces at -10.5, -0.5 and 9.5, length 10 and threshold -10, the front piece moves to
    // 19.5 and becomes the last; -0.5 is then in front and the loop stops. A long frame may
    // recycle several pieces.
    while (LocalX(moveables.front()) < threshold) {
        Engine::GameObject& piece = *moveables.front();
        piece.GetTransform().SetLocalPosition(moveables.back()->GetTransform().GetLocalPosition() +
                                              Engine::Vec3(length, 0, 0));
        std::rotate(moveables.begin(), moveables.begin() + 1, moveables.end());
    }
}

void ReusableMovingBackground2D::ScrollRight(float distance) {
    for (const auto& piece : moveables) MoveLocalX(*piece, distance);
    if (!(length > 0) || !std::isfinite(length)) return;
    const float threshold = GetThresholdPositionX();
    while (LocalX(moveables.back()) > threshold) {
        Engine::GameObject& piece = *moveables.back();
        piece.GetTransform().SetLocalPosition(moveables.front()->GetTransform().GetLocalPosition() -
                                              Engine::Vec3(length, 0, 0));
        // Through reverse iterators the same rotation runs the other way: the last piece becomes
        // the first, so 0, 10, 20 with 20 moved to -10 reads -10, 0, 10.
        std::rotate(moveables.rbegin(), moveables.rbegin() + 1, moveables.rend());
    }
}

void ReusableMovingBackground2D::ResetBackground() {
    moveables = objects;
    // The savers were filled from the sorted objects, so the restored positions fit the order set
    // above.
    for (TransformStateSaver& saver : moveableObjectsPositionSavers) saver.Restore();
}

// The total width of the renderer bounds divided by the number of pieces: three pieces spanning -5
// to 25 give 30 / 3 = 10.
void ReusableMovingBackground2D::CalculateLength() {
    const Engine::Transform* parent = GetPiecesParent();
    const auto toLocalX = [parent](Engine::Vec3 world) {
        return parent ? parent->InverseTransformPoint(world).x : world.x;
    };
    float largest = -2147483648.0f;
    float smallest = 2147483648.0f;
    bool found = false;
    std::vector<Render::Renderer*> renderers;
    for (const Engine::Ref<Engine::GameObject>& piece : objects) {
        if (!piece) continue;
        renderers.clear();
        piece->GetComponentsInChildren(renderers);
        for (const Render::Renderer* renderer : renderers) {
            const Render::Bounds bounds = renderer->GetBounds();
            largest = std::max(largest, toLocalX(bounds.GetMax()));
            smallest = std::min(smallest, toLocalX(bounds.GetMin()));
            found = true;
        }
    }
    // Without any renderer the starting values would make a length of billions: keep the old one.
    if (found && !objects.empty()) length = std::abs(largest - smallest) / static_cast<float>(objects.size());
}

void ReusableMovingBackground2D::OnDrawGizmosSelected() const {
    if (objects.empty() || !objects.front()) return;
    Render::DebugLines& gizmos = Render::DebugLines::Current();
    const Engine::Transform* parent = GetPiecesParent();
    const Engine::Vec3 first = objects.front()->GetTransform().GetLocalPosition();
    // The threshold is a local x, so it borrows y and z from the first piece and is turned into a
    // world point for drawing.
    const Engine::Vec3 threshold(GetThresholdPositionX(), first.y, first.z);
    gizmos.SetGizmoColor({1, 0, 0, 1});
    gizmos.AddGizmoSphere(parent ? parent->TransformPoint(threshold) : threshold, ThresholdGizmoRadius);
    gizmos.SetGizmoColor({0, 1, 0, 1});
    const float sign = direction == Direction::Right ? 1.0f : -1.0f;
    for (const Engine::Ref<Engine::GameObject>& piece : objects) {
        if (!piece) continue;
        const Engine::Transform& node = piece->GetTransform();
        gizmos.AddGizmoSphere(node.GetPosition(), ThresholdGizmoRadius);
        GizmosDrawer::DrawArrow(node.GetPosition(), node.GetRight() * (sign * length));
    }
}

}  // namespace Pellum::Utils
