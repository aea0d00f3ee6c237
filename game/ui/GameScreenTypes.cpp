/*
 * Binds the game's screen classes to the names under which the asset loader finds them, so that
 * authored screens can be built and their fields filled in. RegisterGameScreenTypes is the one
 * entry point; it runs the framework's registration and then the four local groups, which all
 * write to the same global registry. Each group names its components, lists their authored fields
 * and, where a screen has buttons, registers click methods by name. A new screen needs an entry in
 * one of these groups.
 */
#include "game/ui/GameScreenTypes.hpp"

#include "framework/FrameworkTypes.hpp"
#include "framework/ui/BaseButton.hpp"
#include "framework/ui/ButtonStyles.hpp"
#include "framework/ui/LayoutGroups.hpp"
#include "framework/ui/ScreenTypes.hpp"
#include "framework/ui/TextHolders.hpp"
#include "game/ui/Blick.hpp"
#include "game/ui/Coins.hpp"
#include "game/ui/CoinsPickUpAnimation.hpp"
#include "game/ui/Game.hpp"
#include "game/ui/GameProgress.hpp"
#include "game/ui/InfoText.hpp"
#include "game/ui/LevelText.hpp"
#include "game/ui/ProgressBars.hpp"
#include "game/ui/ResultScreen.hpp"
#include "game/ui/Settings.hpp"
#include "game/ui/Splash.hpp"
#include "game/ui/Start.hpp"
#include "game/ui/StoreNotice.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace Vossary::UI {

namespace {

using Pellum::UI::AddCanvasElementFields;
using Pellum::UI::ClickMethods;

// The strings are keys of their own, not derived from the C++ identifiers. Renaming a member
// leaves its key as it was, while changing a key breaks the match with the assets that use it.
void RegisterStartAndGame(Engine::TypeRegistry& registry) {
    auto start = registry.Component<Start>("Start");
    // The fields inherited from CanvasElement go in through the shared helper, which returns the
    // field list so that the screen's own fields can be chained on.
    AddCanvasElementFields(start)
        .Field("buyAnimalButton", &Start::buyAnimalButton)
        .Field("priceLayoutGroup", &Start::priceLayoutGroup)
        .Field("priceText", &Start::priceText);
    // Click methods go through ClickMethods with the class as template argument, apart from the
    // fields, so a handler that is only added to the class cannot be found by name.
    ClickMethods::Register<Start>("Click_PurchaseNextAnimal", &Start::Click_PurchaseNextAnimal);
    ClickMethods::Register<Start>("Click_Play", &Start::Click_Play);
    ClickMethods::Register<Start>("Click_SettingsPopUp", &Start::Click_SettingsPopUp);
    ClickMethods::Register<Start>("Click_AddCoins", &Start::Click_AddCoins);

    auto game = registry.Component<Game>("Game");
    AddCanvasElementFields(game).Field("progressBar", &Game::progressBar);
    ClickMethods::Register<Game>("OnReplayClick", &Game::OnReplayClick);
    // A plain Base component, not a canvas screen, so it takes no CanvasElement fields and the
    // chain starts straight from the registry.
    registry.Component<GameProgress>("GameProgress")
        .Field("playerProgressBar", &GameProgress::playerProgressBar);
    registry.Component<WorldSpaceGameProgress>("WorldSpaceGameProgress")
        .Field("pointer", &WorldSpaceGameProgress::pointer)
        .Field("playerWinColor", &WorldSpaceGameProgress::playerWinColor)
        .Field("enemyWinColor", &WorldSpaceGameProgress::enemyWinColor)
        .Field("playerProgressBar", &WorldSpaceGameProgress::playerProgressBar);
}

void RegisterSplashAndCoins(Engine::TypeRegistry& registry) {
    auto splash = registry.Component<Splash>("Splash");
    AddCanvasElementFields(splash)
        .Field("background", &Splash::background)
        .Field("fadeInTime", &Splash::fadeInTime)
        .Field("fadeOutTime", &Splash::fadeOutTime);

    // A nested value type, not a component: it is registered through Struct, under the flat name
    // CoinsHolder, ahead of the Coins component that encloses it.
    registry.Struct<Coins::Holder>("CoinsHolder").Field("holder", &Coins::Holder::holder);
    auto coins = registry.Component<Coins>("Coins");
    AddCanvasElementFields(coins)
        .Field("holder", &Coins::holder)
        .Field("text", &Coins::text)
        .Field("coinImage", &Coins::coinImage);
    auto pickUp = registry.Component<CoinsPickUpAnimation>("CoinsPickUpAnimation");
    // Only the object references are authored here; the burst ranges and the flight time are
    // static constants of the class and cannot be set from an asset.
    AddCanvasElementFields(pickUp)
        .Field("coinHolder", &CoinsPickUpAnimation::coinHolder)
        .Field("coins", &CoinsPickUpAnimation::coins)
        .Field("coinsMoveTo", &CoinsPickUpAnimation::coinsMoveTo);
    // Has no fields of its own, but still needs its entry to be known by name.
    registry.Component<CoinImage>("CoinImage");
    registry.Component<Blick>("Blick")
        .Field("fromX", &Blick::fromX)
        .Field("toX", &Blick::toX)
        .Field("time", &Blick::time)
        .Field("startDelay", &Blick::startDelay)
        .Field("delay", &Blick::delay);
}

// Shared by Success and Lose. T is the concrete screen and must derive from ResultScreen, whose
// members are named here; returning FieldList<T> rather than a list for the base lets Lose chain
// on its nextButton.
template <class T>
Engine::FieldList<T>& AddResultScreenFields(Engine::FieldList<T>& fields) {
    return AddCanvasElementFields(fields)
        .Field("background", &ResultScreen::background)
        .Field("holder", &ResultScreen::holder)
        .Field("infoLayoutGroup", &ResultScreen::infoLayoutGroup)
        .Field("totalCoinsCountText", &ResultScreen::totalCoinsCountText)
        .Field("coinImage", &ResultScreen::coinImage);
}

void RegisterResultsAndSettings(Engine::TypeRegistry& registry) {
    // The field list is kept in a local because the helper takes it by non-const reference, which
    // a temporary could not bind to. ResultScreen itself gets no entry in this group, only its two
    // concrete screens.
    auto success = registry.Component<Success>("Success");
    AddResultScreenFields(success);
    auto lose = registry.Component<Lose>("Lose");
    AddResultScreenFields(lose).Field("nextButton", &Lose::nextButton);
    ClickMethods::Register<Success>("Click_Next", &Success::Click_Next);
    ClickMethods::Register<Lose>("Click_Replay", &Lose::Click_Replay);

    auto settings = registry.Component<Settings>("Settings");
    AddCanvasElementFields(settings)
        .Field("settingsButton", &Settings::settingsButton)
        .Field("holder", &Settings::holder)
        .Field("holderFoldHeight", &Settings::holderFoldHeight)
        .Field("holderUnfoldHeight", &Settings::holderUnfoldHeight)
        .Field("buttons", &Settings::buttons);
    auto popUp = registry.Component<SettingsPopUp>("SettingsPopUp");
    AddCanvasElementFields(popUp)
        .Field("background", &SettingsPopUp::background)
        .Field("holder", &SettingsPopUp::holder);
    ClickMethods::Register<Settings>("Click_OpenSettings", &Settings::Click_OpenSettings);
    ClickMethods::Register<SettingsPopUp>("Click_Close", &SettingsPopUp::Click_Close);
}

// Lists authored values only. State that a component finds or computes at run time, such as the
// labels of LevelText and InfoText or the animated progress of the width bar, stays out.
void RegisterDisplays(Engine::TypeRegistry& registry) {
    // IProgressBar is abstract and gets no entry; the playerProgressBar fields above are declared
    // with that type, so a concrete bar such as these two fills them.
    registry.Component<ProgressBarFill>("ProgressBarFill");
    registry.Component<ProgressBarWidthChange>("ProgressBarWidthChange")
        .Field("startWidth", &ProgressBarWidthChange::startWidth)
        .Field("endWidth", &ProgressBarWidthChange::endWidth);
    registry.Component<LevelText>("LevelText").Field("withLevelPrefix", &LevelText::withLevelPrefix);
    registry.Component<InfoText>("InfoText").Field("TranslateOffset", &InfoText::TranslateOffset);
    registry.Component<StoreNotice>("StoreNotice")
        .Field("panel", &StoreNotice::panel)
        .Field("label", &StoreNotice::label)
        .Field("padding", &StoreNotice::padding);
}

}  // namespace

void RegisterGameScreenTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a nested call returns at once instead of registering twice.
    // The flag is a plain bool without a lock, so calls are expected from one thread.
    registered = true;
    Pellum::RegisterFrameworkTypes();
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    RegisterStartAndGame(registry);
    RegisterSplashAndCoins(registry);
    RegisterResultsAndSettings(registry);
    RegisterDisplays(registry);
}

}  // namespace Vossary::UI
