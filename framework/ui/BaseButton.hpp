#pragma once
// The framework's button: animates its visual on pointer down and up, invokes its click event on a
// click, and can shake, pulse and animate itself in while it ignores the pointer. Its own image is
// the hit area; the animated visual (`target`) never catches the pointer itself.
#include <functional>

#include "framework/core/Base.hpp"
#include "framework/utils/OnceCachedValue.hpp"
#include "platform/engine/Object.hpp"
#include "platform/ui/ClickEvent.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace UI {
class Graphic;
class Image;
}  // namespace UI

namespace Pellum::UI {

class BaseButton : public Core::Base,
                   public ::UI::IPointerClickHandler,
                   public ::UI::IPointerDownHandler,
                   public ::UI::IPointerUpHandler {
public:
    // The shake's rest position: the button's anchored x when first asked for, kept for good.
    class ShakeCachedValue : public Utils::OnceCachedValue<float> {
    public:
        explicit ShakeCachedValue(BaseButton* button) : button(button) {}

    protected:
        float CalculateValue() override { return button->GetAnchoredPositionX(); }

    private:
        BaseButton* button;
    };

    Engine::Ref<::UI::Graphic> target;
    ::UI::ClickEvent onClick;

    ::UI::Image* GetImage();
    bool IsInteractable();
    // A button without hits shows no press animation and raises no click.
    void SetIsInteractable(bool isInteractable);

    virtual void Shake();
    virtual void Pulse(float scale, float scaleTime);
    // Both hide the visual at once, ignore the pointer, wait `delay`, bring the visual in over
    // `showTime` and then take the pointer again.
    virtual void AnimateFadeShow(float delay, float showTime);
    virtual void AnimateScaleShow(float delay, float showTime, Tweening::Ease ease);

    void OnPointerClick(const ::UI::PointerEventData& eventData) override;
    void OnPointerDown(const ::UI::PointerEventData& eventData) override;
    void OnPointerUp(const ::UI::PointerEventData& eventData) override;

    static constexpr const char* ShakeSequenceID = "shake";
    static constexpr const char* PulseSequenceID = "pulse";

protected:
    void OnCreate() override;
    void OnEnable() override;

    virtual void ResetButton() = 0;
    virtual void AnimatePress() = 0;
    virtual void AnimateUnpress() = 0;

    // Tweens of the target's local scale, anchored position, colour and alpha; they die with the target.
    Tween ScaleTarget(float endValue, float duration);
    Tween MoveTarget(Vec2 endValue, float duration);
    Tween ColorTarget(Engine::Color endValue, float duration);
    Tween FadeTarget(float endValue, float duration);
    void SetTargetScale(float scale);

private:
    void ShowAnimationUtil(const std::function<void()>& preAction, Tween tween, float delay);

    Engine::Ref<::UI::Image> cachedImage;
    ShakeCachedValue shakeCachedValue{this};
};

}  // namespace Pellum::UI
