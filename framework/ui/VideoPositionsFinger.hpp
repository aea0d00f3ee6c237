#pragma once
// Video overlay: on every press a finger travels from a start mark to a press mark, presses, lets go
// and travels back.
#include <functional>

#include "framework/core/Base.hpp"
#include "platform/tween/Ease.hpp"

namespace Pellum::UI {

class VideoPositionsFinger : public Core::Base {
public:
    Engine::Ref<Engine::GameObject> startPosition;
    Engine::Ref<Engine::GameObject> pressPosition;
    float moveToPositionTime = 0.3f;  // seconds for the whole way between the marks
    Tweening::Ease moveToPositionEase = Tweening::Ease::Linear;
    float scale = 0.7f;
    float rotation = 0;
    float time = 0.1f;

    void OnPointerDown();
    virtual void ScaleFinger(float desiredScale, float desiredRotation, std::function<void()> callback);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void MoveBack();
};

}  // namespace Pellum::UI
