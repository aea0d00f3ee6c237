#pragma once
// The press styles of BaseButton. The timed press and release animations run as one sequence with
// the id "press"; each starts by killing the one still running.
#include <string>
#include <vector>

#include "framework/ui/BaseButton.hpp"

namespace Pellum::UI {

inline constexpr const char* PressSequenceID = "press";

// Tints the target while pressed.
class ButtonColor : public BaseButton {
public:
    Engine::Color pressedColor{200.0f / 255, 200.0f / 255, 200.0f / 255, 1};
    Engine::Color normalColor{1, 1, 1, 1};  // the target's colour at creation

protected:
    void OnCreate() override;
    void ResetButton() override;
    void AnimatePress() override;
    void AnimateUnpress() override;
};

// Swaps the target image's sprite while pressed.
class ButtonImage : public BaseButton {
public:
    std::string normalImage;
    std::string pressedImage;

protected:
    void OnCreate() override;
    void ResetButton() override;
    void AnimatePress() override;
    void AnimateUnpress() override;

private:
    void ShowSprite(const std::string& sprite);
};

// Shrinks the target while pressed.
class ButtonScale : public BaseButton {
protected:
    void ResetButton() override;
    void AnimatePress() override;
    void AnimateUnpress() override;
};

// Pushes the target down from `offset` to its anchor while pressed.
class ButtonPress : public BaseButton {
public:
    Vec2 offset{0, 0};

protected:
    void ResetButton() override;
    void AnimatePress() override;
    void AnimateUnpress() override;
};

// A tinting button that also shows, in the colours of some graphics, whether its action is
// available. The flag changes colours only: the button stays clickable either way.
class InactiveButtonColor : public ButtonColor {
public:
    struct StateDependableGraphic {
        Engine::Ref<::UI::Graphic> graphic;
        Engine::Color activeColor{1, 1, 1, 1};
        Engine::Color inactiveColor{1, 1, 1, 1};
    };

    bool isButtonActivated = true;
    std::vector<StateDependableGraphic> graphics;

    void SetIsButtonActivated(bool isActivated);
    bool IsButtonActivated() const { return isButtonActivated; }

protected:
    void ResetButton() override;
};

}  // namespace Pellum::UI
