#pragma once
// Sits on the canvas root. When created it finds every screen below it, inactive ones too, lets each
// run its creation hook and subscribe to its events, and hides them all; from then on the screens
// switch only on events. Hands the back key to the shown screens, topmost first. Also converts world
// points to canvas positions, and names the layer that texts floating over the world are put in.
#include <vector>

#include "framework/core/Base.hpp"
#include "platform/engine/Object.hpp"

namespace Render {
class Camera;
}
namespace UI {
class Canvas;
class RectTransform;
}  // namespace UI

namespace Pellum::UI {

class CanvasElement;

class CanvasManager : public Core::Base {
public:
    // Where texts floating over the world go while they show (null: the canvas itself, over every
    // screen); a layer placed before the result screens keeps them under the result panels.
    Engine::Ref<Core::Base> floatingLayer;

    Engine::GameObject& GetFloatingLayer() const;
    ::UI::Canvas* GetCanvas() const { return canvas.Get(); }
    ::UI::RectTransform& GetCanvasRectangle() const;
    const std::vector<Engine::Ref<CanvasElement>>& GetCanvasElements() const { return canvasElements; }

    // The point's viewport position scaled by the canvas rectangle's size and scale, z = 0: on a
    // screen-overlay canvas, its screen position with the origin at the bottom-left corner.
    Engine::Vec3 GetRectWorldSpacePositionFromWorldSpacePoint(const Render::Camera& camera,
                                                              Engine::Vec3 point) const;

protected:
    void OnCreate() override;
    void Update() override;

private:
    Engine::Ref<::UI::Canvas> canvas;
    std::vector<Engine::Ref<CanvasElement>> canvasElements;
};

}  // namespace Pellum::UI
