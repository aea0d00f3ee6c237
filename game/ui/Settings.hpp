#pragma once
// The fold-out settings menu: the gear turns half a turn while the panel grows and its option
// buttons pop up one after another; pressed again, it folds back. Each part's running tween is
// replaced, so a press in the middle folds or unfolds from where things stand.
#include <vector>

#include "framework/ui/CanvasElement.hpp"
#include "platform/engine/Object.hpp"

namespace Vossary::UI {

class Settings : public Pellum::UI::CanvasElement {
public:
    static constexpr float FoldTime = 0.15f;

    Engine::Ref<Pellum::Core::Base> settingsButton;
    Engine::Ref<Pellum::Core::Base> holder;
    float holderFoldHeight = 0;
    float holderUnfoldHeight = 0;
    std::vector<Engine::Ref<Pellum::Core::Base>> buttons;  // in the order they pop up

    bool IsFolded() const { return isFolded; }

    void Subscribe() override;

    void Click_OpenSettings();
    void Fold();
    void Unfold();
    // Folds an open menu.
    bool OnBack() override;

protected:
    void OnStartShowing() override;

private:
    void AnimateFrame(float height, float rotation);

    bool isFolded = true;
};

// The modal settings panel of the start screen; while it is up the start screen and the coin counter
// step aside.
class SettingsPopUp : public Pellum::UI::CanvasElement {
public:
    Engine::Ref<Pellum::Core::Base> background;
    Engine::Ref<Pellum::Core::Base> holder;

    void Subscribe() override;

    void Click_Close();
    bool OnBack() override;
    void AnimateBackground();
    void AnimatePopUp();

protected:
    void OnCreate() override;
    void OnStartShowing() override;
    // Announces the close at once, so the start screen comes back while this one still deactivates.
    void OnStartHiding() override;

private:
    float backgroundFade = 1;  // as authored, taken at creation
};

}  // namespace Vossary::UI
