#pragma once
// The screen between races, over the player's board: buy the next animal, play, open the settings
// pop-up, add coins. The buy button's colours and the price line are re-read from the board and the
// balance on every refresh, also while the screen is hidden.
#include "framework/ui/CanvasElement.hpp"
#include "platform/engine/Object.hpp"

namespace Pellum::UI {
class BaseText;
class IBaseLayoutGroup;
class InactiveButtonColor;
}  // namespace Pellum::UI

namespace Vossary {
class Animal;
}

namespace Vossary::UI {

class Start : public Pellum::UI::CanvasElement {
public:
    static constexpr int AddCoinsCount = 100;

    Engine::Ref<Pellum::UI::InactiveButtonColor> buyAnimalButton;
    Engine::Ref<Pellum::UI::IBaseLayoutGroup> priceLayoutGroup;
    Engine::Ref<Pellum::UI::BaseText> priceText;  // fits its longest price inside the button

    void Subscribe() override;

    void Click_PurchaseNextAnimal();
    void Click_Play();
    void Click_SettingsPopUp();
    void Click_AddCoins();

    void UpdateAnimalBuyAbility();
    void OnCoinsCountChanged();
    void OnAnimalsMerged(Animal* animal);

protected:
    void OnStartShowing() override;
};

}  // namespace Vossary::UI
