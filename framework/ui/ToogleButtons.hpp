#pragma once
// On/off switches. A toggle reads its state from its model each time it is enabled and after each of
// its clicks, so it keeps no state of its own; it does not follow changes made elsewhere while it
// stays enabled. Subclasses name the model (IsToogleOn, OnToogle); the looks below animate it.
#include <string>

#include "framework/core/Base.hpp"
#include "platform/engine/Object.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace UI {
class Image;
}

namespace Pellum::UI {

class BaseToogleButton : public Core::Base, public ::UI::IPointerClickHandler {
public:
    // The image on the toggle's own object: the hit area.
    ::UI::Image* GetImage();

    void OnPointerClick(const ::UI::PointerEventData& eventData) override;

    virtual void OnToogle() = 0;
    virtual bool IsToogleOn() = 0;

protected:
    void OnCreate() override;
    void OnEnable() override;

    virtual void AnimateToogleOnForce() = 0;
    virtual void AnimateToogleOffForce() = 0;
    virtual void AnimateToogleOn() = 0;
    virtual void AnimateToogleOff() = 0;

private:
    Engine::Ref<::UI::Image> cachedImage;
};

// Shows one sprite when on and another when off, at once.
class ImageToogleButton : public BaseToogleButton {
public:
    Engine::Ref<::UI::Image> image;
    std::string turnOnSprite;
    std::string turnOffSprite;

protected:
    void AnimateToogleOnForce() override { ShowSprite(turnOnSprite); }
    void AnimateToogleOffForce() override { ShowSprite(turnOffSprite); }
    void AnimateToogleOn() override { ShowSprite(turnOnSprite); }
    void AnimateToogleOff() override { ShowSprite(turnOffSprite); }

private:
    void ShowSprite(const std::string& sprite);
};

// A knob that slides along a track; knob and track change colour with the state.
class SimpleToogleButton : public BaseToogleButton {
public:
    static constexpr float AnimationTime = 0.125f;
    static constexpr Tweening::Ease AnimationEase = Tweening::Ease::InSine;

    Engine::Ref<Core::Base> kob;
    Engine::Color kobToogleOffColor{77.0f / 255, 78.0f / 255, 86.0f / 255, 1};
    Engine::Color kobToogleOnColor{1, 1, 1, 1};
    Vec2 kobToogleOffPosition{0, 0};
    Vec2 kobToogleOnPosition{0, 0};
    Engine::Ref<Core::Base> holder;
    Engine::Color holderToogleOffColor{1, 1, 1, 1};
    Engine::Color holderToogleOnColor{98.0f / 255, 214.0f / 255, 65.0f / 255, 1};

protected:
    void AnimateToogleOnForce() override {
        Force(kobToogleOnColor, kobToogleOnPosition, holderToogleOnColor);
    }
    void AnimateToogleOffForce() override {
        Force(kobToogleOffColor, kobToogleOffPosition, holderToogleOffColor);
    }
    void AnimateToogleOn() override { Animate(kobToogleOnColor, kobToogleOnPosition, holderToogleOnColor); }
    void AnimateToogleOff() override {
        Animate(kobToogleOffColor, kobToogleOffPosition, holderToogleOffColor);
    }

private:
    void Force(Engine::Color kobColor, Vec2 kobPosition, Engine::Color holderColor);
    void Animate(Engine::Color kobColor, Vec2 kobPosition, Engine::Color holderColor);
};

}  // namespace Pellum::UI
