#pragma once
// A second place for a rectangle while the screen is wider than tall: a portrait layout turned on its
// side keeps its middle for the world and moves controls like this one out to the sides. Upright the
// rectangle is where it was authored; the anchors and the anchored position switch whenever the
// screen turns (checked every frame, and when the object is shown).
#include "framework/core/Base.hpp"
#include "platform/engine/Math.hpp"

namespace Pellum::UI {

class LandscapeRect : public Core::Base {
public:
    Engine::Vec2 anchorMin{0.5f};
    Engine::Vec2 anchorMax{0.5f};
    Engine::Vec2 anchoredPosition{0};

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Placement {
        Engine::Vec2 anchorMin, anchorMax, anchoredPosition;
    };
    void Follow();

    Placement upright{};
    bool sideways = false;
};

}  // namespace Pellum::UI
