#include "framework/ui/CanvasManager.hpp"

#include "framework/ui/CanvasElement.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Pellum::UI {

::UI::RectTransform& CanvasManager::GetCanvasRectangle() const {
    return GetRectTransform();
}

Engine::GameObject& CanvasManager::GetFloatingLayer() const {
    return floatingLayer ? floatingLayer->GetGameObject() : GetGameObject();
}

Engine::Vec3 CanvasManager::GetRectWorldSpacePositionFromWorldSpacePoint(const Render::Camera& camera,
                                                                         Engine::Vec3 point) const {
    const Engine::Vec3 viewport = camera.WorldToViewportPoint(point);
    const ::UI::RectTransform& rect = GetCanvasRectangle();
    const Engine::Vec2 size = rect.GetSizeDelta();
    const Engine::Vec3 scale = rect.GetLocalScale();
    return {viewport.x * size.x * scale.x, viewport.y * size.y * scale.y, 0};
}

void CanvasManager::OnCreate() {
    canvas = GetGameObject().GetComponent<::UI::Canvas>();
    std::vector<CanvasElement*> found;
    GetGameObject().GetComponentsInChildren(found, true);
    canvasElements.assign(found.begin(), found.end());
    for (CanvasElement* element : found) {
        // While the scene is still being built, a screen below this object may be active but not
        // created yet: switching it off and on runs its creation hook now.
        element->Deactivate();
        element->Activate();
        element->Subscribe();
        element->Deactivate();
    }
}

// Later siblings draw over earlier ones, so the walk goes backwards.
void CanvasManager::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    for (auto it = canvasElements.rbegin(); it != canvasElements.rend(); ++it) {
        CanvasElement* screen = it->Get();
        if (screen && screen->IsShown() && screen->OnBack()) return;
    }
    Engine::Runtime::Current().BackUnanswered().Raise();
}

}  // namespace Pellum::UI
