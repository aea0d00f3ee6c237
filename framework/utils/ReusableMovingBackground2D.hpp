#pragma once
// Scrolls a row of equally wide background pieces along their parent's local x axis without end:
// every frame all pieces move by the speed, and a piece that has passed the threshold is moved to the
// far end of the row. The row can be put back to its starting layout at any time.
#include <vector>

#include "framework/utils/TransformStateSaver.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"

namespace Pellum::Utils {

class ReusableMovingBackground2D : public Engine::Component {
public:
    enum class Direction { Left = 0, Right = 1 };

    bool isMoving = true;
    float speed = 1;   // world units per second along the local x axis
    float length = 1;  // width of one piece; pieces are only recycled while it is above 0
    Direction direction = Direction::Left;
    bool useThresholdPoint = false;
    Engine::Ref<Engine::GameObject> thresholdPoint;
    std::vector<Engine::Ref<Engine::GameObject>> objects;  // the pieces, all children of one parent
    float cachedThresholdPositonX = -1;
    std::vector<TransformStateSaver> moveableObjectsPositionSavers;
    std::vector<Engine::Ref<Engine::GameObject>> moveables;  // the pieces in their current order along x

    void SetIsMoving(bool value) { isMoving = value; }
    void SetSpeed(float value) { speed = value; }
    void SetIsUseThresholdPoint(bool isUsed) { useThresholdPoint = isUsed; }
    void SetThresholdPoint(Engine::GameObject* point) { thresholdPoint = point; }
    void ResetBackground();
    // Authoring: the width of one piece from the renderers' bounds below the pieces.
    void CalculateLength();
    // In the local x of the pieces' parent. The marker is read every time, so it may move; without a
    // marker the threshold computed from the length applies.
    float GetThresholdPositionX() const;
    float CalculateThresholdPositionXByLength() const;

    // Editor drawing: the threshold in red, each piece in green with an arrow along the scrolling.
    void OnDrawGizmosSelected() const;

protected:
    void OnCreate() override;
    void Update() override;

private:
    void ScrollLeft(float distance);
    void ScrollRight(float distance);
    // The parent of the first piece, whose local space the threshold is measured in.
    Engine::Transform* GetPiecesParent() const;
};

}  // namespace Pellum::Utils
