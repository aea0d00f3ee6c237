#pragma once
// What the two result screens share: the "+N" line of the coins earned in the race, the dimmed
// background and the panel that animate in, and the one press that sends the coins to the counter,
// lets it count up and then asks for the level reset.
#include "framework/ui/CanvasElement.hpp"
#include "platform/engine/Object.hpp"

namespace Pellum::UI {
class BaseButton;
class BaseText;
class IBaseLayoutGroup;
}  // namespace Pellum::UI

namespace Vossary::UI {

class ResultScreen : public Pellum::UI::CanvasElement {
public:
    Engine::Ref<Pellum::Core::Base> background;
    Engine::Ref<Pellum::Core::Base> holder;
    Engine::Ref<Pellum::UI::IBaseLayoutGroup> infoLayoutGroup;
    Engine::Ref<Pellum::UI::BaseText> totalCoinsCountText;
    Engine::Ref<Engine::GameObject> coinImage;

    bool IsNextButtonClicked() const { return isNextButtonClicked; }

    void UpdateInfo();
    void ShowBackground();
    void ResetBackground();
    void RequestReset();

protected:
    void OnCreate() override;
    void OnFinishShowing() override;

    // Ignored after the first press of a showing.
    void OnNextButtonClicked();
    void ShowPanel();
    void ResetPanel();

    bool isNextButtonClicked = false;
    float backgroundFade = 1;  // as authored, taken at creation: the fade-in target
};

class Success : public ResultScreen {
public:
    void Subscribe() override;

    void Click_Next() { OnNextButtonClicked(); }
    void ShowHolder() { ShowPanel(); }
    void ResetHolder() { ResetPanel(); }

protected:
    void OnStartShowing() override;
};

// Its replay button stays out of reach until the panel has grown.
class Lose : public ResultScreen {
public:
    Engine::Ref<Pellum::UI::BaseButton> nextButton;

    void Subscribe() override;

    void Click_Replay() { OnNextButtonClicked(); }
    void ShowLoseText() { ShowPanel(); }
    void ResetLoseText() { ResetPanel(); }
    void ShowNextButtonWithDelay();

protected:
    void OnStartShowing() override;
};

}  // namespace Vossary::UI
