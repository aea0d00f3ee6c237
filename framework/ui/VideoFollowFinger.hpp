#pragma once
// Overlays for recording promotional video: a drawn finger that follows the mouse or touch and
// animates presses. Not needed for play; placed in a scene only while video is recorded.
#include <functional>
#include <string>

#include "framework/core/Base.hpp"
#include "platform/engine/Input.hpp"
#include "platform/ui/Image.hpp"

namespace Pellum::UI {

// Scales the finger to `desiredScale` and turns it to `desiredRotation` (local z, degrees), both with
// a sine-in ease, in a time proportional to the scale still to go: `time` for the whole way between
// 1 and `pressScale`. Kills the finger's running sequences first; `callback` runs at the end.
void ScaleFinger(Core::Base& finger, float time, float pressScale, float desiredScale, float desiredRotation,
                 std::function<void()> callback);

class IVideoFollowFinger : public Core::Base {
public:
    bool showOnlyOnPress = false;
    Engine::KeyCode toggleShowOnlyOnPressKeyCode = Engine::KeyCode::None;

    virtual void AnimatePress() = 0;
    virtual void AnimateUnpress() = 0;
    virtual void OnPointerDown();
    virtual void OnPointerUp();
    // By key name as authored ("Space", "f", …); an unknown name switches the toggle key off.
    void SetToggleShowOnlyOnPressKey(const std::string& name) {
        toggleShowOnlyOnPressKeyCode = Engine::Input::KeyFromName(name);
    }

protected:
    void OnCreate() override;
    void Update() override;

    float GetHiddenScale() const { return showOnlyOnPress ? 0.0f : 1.0f; }
};

class VideoFollowFingerImage : public IVideoFollowFinger {
public:
    Engine::Ref<::UI::Image> image;
    std::string pressedSprite;
    std::string unpressedSprite;

    void AnimatePress() override;
    void AnimateUnpress() override;
};

class VideoFollowFingerScale : public IVideoFollowFinger {
public:
    float scale = 0.7f;  // while pressed
    float rotation = 0;  // degrees about local z while pressed
    float time = 0.1f;   // seconds for the whole way between 1 and `scale`

    void AnimatePress() override;
    // Back to full size; with showOnlyOnPress the finger then disappears until the next press.
    void AnimateUnpress() override;
    // The size is what this finger animates, so a press or release starts from the size it has (a
    // press in the middle of a release takes only its share of the time); a hidden finger appears at
    // full size first.
    void OnPointerDown() override;
    void OnPointerUp() override { AnimateUnpress(); }
    virtual void ScaleFinger(float desiredScale, float desiredRotation, std::function<void()> callback);
};

}  // namespace Pellum::UI
