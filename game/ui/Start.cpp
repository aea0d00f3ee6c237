/*
 * Runs the start screen: events show and hide it, and clicks turn into requests or purchases.
 * UpdateAnimalBuyAbility is the single refresh of the buy button and its price; it runs at each
 * showing, on coin changes, on merges and after a purchase. The play and settings clicks do not
 * hide the screen themselves; it goes when GameStarted or SettingsPopUpShown arrives.
 */
#include "game/ui/Start.hpp"

#include <string>

#include "framework/core/Events.hpp"
#include "framework/ui/ButtonStyles.hpp"
#include "framework/ui/LayoutGroups.hpp"
#include "framework/ui/TextHolders.hpp"
#include "game/board/PlayerCellsManager.hpp"
#include "game/economy/CoinsManager.hpp"

namespace Vossary::UI {

using Pellum::Events;
using Pellum::Handler;
using Pellum::UI::CanvasElement;

void Start::Subscribe() {
    subscriptions.Add(Events::AfterGenerationPostReset, this, &CanvasElement::Show);
    subscriptions.Add(Events::SettingsPopUpHidden, this, &CanvasElement::Show);
    subscriptions.Add(Events::GameStarted, this, &CanvasElement::Hide);
    subscriptions.Add(Events::SettingsPopUpShown, this, &CanvasElement::Hide);
    subscriptions.Add(Events::CoinsCountChanged, this, &Start::OnCoinsCountChanged);
    // Whether an animal can be bought is the board's answer, so a merge calls for a refresh as a
    // coin change does.
    subscriptions.Add(Events::AnimalsMerged, this, &Start::OnAnimalsMerged);
}

void Start::OnStartShowing() {
    CanvasElement::OnStartShowing();
    UpdateAnimalBuyAbility();
}

// The price always reads in full, so the player sees exactly what the next animal costs.
void Start::UpdateAnimalBuyAbility() {
    PlayerCellsManager& board = *PlayerCellsManager::GetInstance();
    buyAnimalButton->SetIsButtonActivated(board.IsSpawnAvailable());
    priceText->SetText(std::to_string(board.GetNextPriceForAnimalSpawn()));
    // Comes after the new price is set, so that the layout is worked out for the text now shown.
    priceLayoutGroup->UpdateLayout();
}

void Start::OnCoinsCountChanged() {
    UpdateAnimalBuyAbility();
}
void Start::OnAnimalsMerged(Animal*) {
    UpdateAnimalBuyAbility();
}

void Start::Click_PurchaseNextAnimal() {
    // The attempt itself decides, not the look of the button, so a press on a deactivated button
    // that gets here still ends in the shake and the fail sound.
    if (PlayerCellsManager::GetInstance()->TrySpawnAnimalInEmptyCell()) {
        UpdateAnimalBuyAbility();
    } else {
        buyAnimalButton->Shake();
        Events::RequestAnimalSpawnFailSound.Call();
    }
    Events::RequestContiniousRigidVibration.Call();
}

void Start::Click_Play() {
    Events::RequestGameStart.Call();
    Events::RequestPlaySound.Call();
    Events::RequestContiniousRigidVibration.Call();
}

void Start::Click_SettingsPopUp() {
    Events::RequestSettingsPopUp.Call();
    Events::RequestClickSound.Call();
    Events::RequestContiniousRigidVibration.Call();
}

void Start::Click_AddCoins() {
    // Does not refresh the button directly; that is left to the CoinsCountChanged subscription.
    CoinsManager::GetInstance()->IncreaseCoins(AddCoinsCount);
    Events::RequestClickSound.Call();
    Events::RequestContiniousRigidVibration.Call();
}

}  // namespace Vossary::UI
