/*
 * Builds a grid of level buttons once, when the panel is created, and afterwards shows or hides
 * itself in answer to events and button clicks. The number of buttons is read from DevPanelManager
 * at that moment, so the game must have set its count source earlier; without one the count is 0
 * and the grid is empty. Pausing and resuming go through DevPanelManager, which reaches the panel
 * by events.
 */
#include "framework/devpanel/DevPanel.hpp"

#include "framework/core/Events.hpp"
#include "framework/devpanel/DevPanelLevelButton.hpp"
#include "framework/devpanel/DevPanelManager.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Pellum::DevPanel::UI {

void DevPanel::OnCreate() {
    CanvasElement::OnCreate();
    LayoutLevelButtons();
}

void DevPanel::Subscribe() {
    subscriptions.Add(Events::RequestDebugPanelShow, this, &DevPanel::Show);
    subscriptions.Add(Events::RequestDebugPanelHide, this, &DevPanel::Hide);
}

void DevPanel::OnStartShowing() {
    CanvasElement::OnStartShowing();
    // The choice is made on opening. The panel's own buttons can't make it stale, as both of them
    // also hide the panel.
    const bool paused = DevPanelManager::IsGamePaused();
    if (Core::Base* resume = resumeGameButton.Get()) resume->GetGameObject().SetActive(paused);
    if (Core::Base* pause = pauseGameButton.Get()) pause->GetGameObject().SetActive(!paused);
}

void DevPanel::OnClose() {
    Hide();
}

bool DevPanel::OnBack() {
    OnClose();
    return true;
}

void DevPanel::OnPauseGame() {
    DevPanelManager::PauseGame();
    Hide();
}

void DevPanel::OnResumeGame() {
    DevPanelManager::ResumeGame();
    Hide();
}

// Rows of `buttonsInRow` centred on the holder's x, from the top; then the holder is sized to the
// rows and the buttons are shifted to sit inside it. Single-precision throughout, as the layout was
// tuned with.
void DevPanel::LayoutLevelButtons() {
    Engine::GameObject* holder = levelButtonScrollView.Get();
    auto* holderRect = holder ? dynamic_cast<::UI::RectTransform*>(&holder->GetTransform()) : nullptr;
    // A row length of 0 would divide by zero in the `count % n` below, so it is refused along with
    // the missing references.
    if (!holderRect || !levelButtonTemplate || buttonsInRow < 1) {
        Engine::ErrorLog::Error(GetGameObject().GetName() +
                                    " needs a level button template, a rectangle to hold "
                                    "the buttons and at least one button per row.",
                                this);
        return;
    }
    const int count = DevPanelManager::GetLevelsCount();
    const int n = buttonsInRow;
    const float ox = offset.x;
    const float oy = offset.y;
    // With 3 per row and an offset of (100, -50) the first row gets x -100, 0, 100 and y 25; the
    // next row starts at y 75.
    float x = -0.5f * ox * static_cast<float>(n - 1);
    float y = -0.5f * oy;
    int column = 0;
    levelButtons.clear();
    for (int index = 0; index < count; ++index) {
        DevPanelLevelButton* created = CreateLevelButton(*holder);
        if (!created) return;
        DevPanelLevelButton& button = *created;
        button.SetLocalPosition({1, 1, 1});
        button.SetLocalRotation(Engine::Math::Identity());
        button.SetAnchoredPosition({x, y});
        button.SetLevel(index);
        levelButtons.emplace_back(&button);
        if (column + 1 == n) {
            y -= oy;
            x = -0.5f * ox * static_cast<float>(column);
            column = 0;
        } else {
            ++column;
            x += ox;
        }
    }
    // A last row that isn't full never reached the step in y, so its spacing is added here. In the
    // example 4 buttons leave y at 75, extra is -50 and the height 125; the rows then move from 25
    // and 75 to -100 and -50.
    const float extra = count % n != 0 ? oy : 0.0f;
    const float height = y - extra;
    holderRect->SetSizeDelta({holderRect->GetSizeDelta().x, height});
    holderRect->SetAnchoredPosition({holderRect->GetAnchoredPosition().x, height});
    for (const auto& reference : levelButtons) {
        DevPanelLevelButton& button = *reference;
        button.SetAnchoredPositionY(extra + (button.GetAnchoredPositionY() - y));
    }
}

DevPanelLevelButton* DevPanel::CreateLevelButton(Engine::GameObject& holder) {
    Engine::GameObject& object = Engine::AssetDatabase::Global().Instantiate(*levelButtonTemplate, &holder);
    DevPanelLevelButton* button = object.GetComponent<DevPanelLevelButton>();
    if (!button) {
        Engine::ErrorLog::Error(levelButtonTemplate->GetPath() + " has no DevPanelLevelButton on its root.",
                                this);
        // The copy already hangs under the holder, so it is removed at once; the caller gets null
        // and stops the layout.
        Engine::DestroyImmediate(object);
    }
    return button;
}

}  // namespace Pellum::DevPanel::UI
