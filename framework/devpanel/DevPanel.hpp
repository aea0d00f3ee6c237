#pragma once
// The developer panel screen: one button per authored level in rows, and a pause or a resume button,
// whichever fits the game's state when the panel opens.
#include <vector>

#include "framework/core/Base.hpp"
#include "framework/ui/CanvasElement.hpp"
#include "platform/engine/AssetDatabase.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Object.hpp"

namespace Pellum::DevPanel::UI {

class DevPanelLevelButton;

class DevPanel : public Pellum::UI::CanvasElement {
public:
    Engine::Ref<Core::Base> pauseGameButton;
    Engine::Ref<Core::Base> resumeGameButton;
    int buttonsInRow = 1;
    // Column and row spacing; the row spacing carries the sign that gives the holder a positive height.
    Engine::Vec2 offset{0};
    const Engine::Template* levelButtonTemplate = nullptr;
    // The rectangle that holds the level buttons.
    Engine::Ref<Engine::GameObject> levelButtonScrollView;

    void Subscribe() override;

    // Bound to the panel's buttons.
    void OnClose();
    bool OnBack() override;
    void OnPauseGame();
    void OnResumeGame();

    const std::vector<Engine::Ref<DevPanelLevelButton>>& GetLevelButtons() const { return levelButtons; }

protected:
    void OnCreate() override;
    void OnStartShowing() override;

private:
    void LayoutLevelButtons();
    // Null, with the fault logged, when the template's root is no level button.
    DevPanelLevelButton* CreateLevelButton(Engine::GameObject& holder);

    std::vector<Engine::Ref<DevPanelLevelButton>> levelButtons;
};

}  // namespace Pellum::DevPanel::UI
