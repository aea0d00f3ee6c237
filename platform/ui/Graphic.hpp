#pragma once
// Something drawn on a canvas: a coloured rectangle that can catch the pointer. Image and Text derive
// from it. Colour is plain data so that tweens can animate it through the accessors.
#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/ui/RectTransform.hpp"

namespace UI {

class Graphic : public Engine::Component {
public:
    Engine::Color color{1, 1, 1, 1};
    // Whether the pointer can hit this graphic; one with this off lets presses through to what is below.
    bool raycastTarget = true;

    const Engine::Color& GetColor() const { return color; }
    void SetColor(const Engine::Color& value) { color = value; }
    float GetAlpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }

    // The object's screen rectangle; a graphic on a plain object gives it one on first use.
    RectTransform& GetRectTransform() const;

protected:
    void OnCreate() override;
};

}  // namespace UI
