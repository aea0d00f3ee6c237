/*
 * Plays a press gesture between two marks. Each pointer press starts a chain in which every stage
 * launches the next from its finish callback: travel, shrink and turn, restore, travel back.
 */
#include "framework/ui/VideoPositionsFinger.hpp"

#include "framework/core/Events.hpp"
#include "framework/ui/VideoFollowFinger.hpp"
#include "platform/engine/Transform.hpp"

namespace Pellum::UI {

void VideoPositionsFinger::OnCreate() {
    Base::OnCreate();
    subscriptions.Add(Events::PointerDown, this, &VideoPositionsFinger::OnPointerDown);
}

void VideoPositionsFinger::OnEnable() {
    Base::OnEnable();
    SetScale(1.0f);
    if (startPosition) SetPosition(startPosition->GetTransform().GetPosition());
}

void VideoPositionsFinger::OnPointerDown() {
    if (!startPosition || !pressPosition) return;
    // A new press may interrupt any stage; the finger then sets off from wherever it is.
    KillSequences(false);
    const Engine::Vec3 press = pressPosition->GetTransform().GetPosition();
    // Travel time is scaled by the distance left: with marks 300 apart and the finger 100 from the
    // press mark, 0.3 s becomes 0.1 s.
    const float whole = glm::distance(startPosition->GetTransform().GetPosition(), press);
    // Marks on the same spot leave no way to travel.
    const float duration =
        whole > 0 ? moveToPositionTime * glm::distance(GetPosition(), press) / whole : 0.0f;
    Sequence({Move(press, duration).SetEase(moveToPositionEase), OnFinish([this] {
                  ScaleFinger(scale, rotation, [this] { ScaleFinger(1, 0, [this] { MoveBack(); }); });
              })});
}

void VideoPositionsFinger::MoveBack() {
    // Checked again because the mark may have gone since the press began.
    if (!startPosition) return;
    Sequence(
        {Move(startPosition->GetTransform().GetPosition(), moveToPositionTime).SetEase(moveToPositionEase)});
}

void VideoPositionsFinger::ScaleFinger(float desiredScale, float desiredRotation,
                                       std::function<void()> callback) {
    UI::ScaleFinger(*this, time, scale, desiredScale, desiredRotation, std::move(callback));
}

}  // namespace Pellum::UI
