/*
 * Gives screen tests a complete set of game objects, wired by hand through pointers and button
 * handlers. The constructor installs the preferences store and creates the managers; a test then
 * calls the Add methods it needs, StartScene last, and drives the result with frames and events.
 * Some steps lean on earlier ones: AddCoinsPickUp takes the icon that AddCoins left in
 * counterIcon, and the two side managers and the board stay null until AddBoard. The destructor
 * takes the objects down before the store they read from.
 */
#pragma once
// The game's canvas built in code the way the scene document builds it, with the managers the screens
// talk to and an in-memory preferences store. Each Add... builds one screen with its parts under
// the canvas; StartScene finishes the canvas, which creates, subscribes and hides every screen.
#include <vector>

#include "framework/pool/PoolsManager.hpp"
#include "framework/scriptable/ScriptableManager.hpp"
#include "framework/ui/ButtonStyles.hpp"
#include "framework/ui/CanvasManager.hpp"
#include "framework/ui/LayoutGroups.hpp"
#include "framework/ui/TextHolders.hpp"
#include "game/board/Cell.hpp"
#include "game/board/PlayerCellsManager.hpp"
#include "game/economy/CoinsManager.hpp"
#include "game/race/AnimalsManager.hpp"
#include "game/race/AnimalsTypeManager.hpp"
#include "game/race/ProgressManager.hpp"
#include "game/race/RaceTypes.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/StateTypes.hpp"
#include "game/ui/Coins.hpp"
#include "game/ui/CoinsPickUpAnimation.hpp"
#include "game/ui/Game.hpp"
#include "game/ui/GameProgress.hpp"
#include "game/ui/ProgressBars.hpp"
#include "game/ui/ResultScreen.hpp"
#include "game/ui/Settings.hpp"
#include "game/ui/Splash.hpp"
#include "game/ui/Start.hpp"
#include "platform/engine/AssetDatabase.hpp"
#include "platform/engine/MemoryPreferences.hpp"
#include "platform/engine/Preferences.hpp"
#include "tests/screens/ScreensFixture.hpp"

namespace ScreensTesting {

using Pellum::Core::Base;

// The store is a member of this class, so it dies before the ScreensFixture base is destroyed.
// That is why the objects are destroyed in this destructor's body and not left to the base.
class GameScreensFixture : public ScreensFixture {
protected:
    GameScreensFixture() {
        // The store is made current before the managers are added, so whatever they read while
        // being created comes from it.
        Engine::Preferences::SetCurrent(&store);
        GameObject& managers = GameObject::Create("Managers");
        gameManager = &managers.AddComponent<Vossary::GameManager>();
        coinsManager = &managers.AddComponent<Vossary::CoinsManager>();
    }
    // The loop walks a copy of the root list, because destroying a root changes the original while
    // it is being iterated.
    ~GameScreensFixture() override {
        // The managers and screens read the store until they are gone.
        for (const auto& root : std::vector(runtime.GetRoots())) Engine::DestroyImmediate(*root);
        // The pools and the asset database are global and outlive the test. Without this step the
        // next test would start with this one's animals and settings.
        if (boardAdded) {
            Pellum::Pool::PoolsManager::Shutdown();
            Engine::AssetDatabase::Global().Clear();
        }
        // The store is about to be destroyed, so the global pointer to it must not remain.
        Engine::Preferences::SetCurrent(nullptr);
    }

    // A board of `cellCount` cells on the player's side over animals of the two lowest powers, with
    // the race's side managers; the first animal costs 50 and every purchase adds 10.
    Vossary::PlayerCellsManager& AddBoard(int cellCount) {
        // Set before anything global is touched, so the destructor's cleanup also covers a build
        // that stops part-way.
        boardAdded = true;
        // The documents below refer to settings and components by type name, so the types are
        // registered first.
        Vossary::RegisterStateTypes();
        Vossary::RegisterRaceTypes();
        Engine::AssetDatabase& assets = Engine::AssetDatabase::Global();
        assets.Clear();
        // With these values the successive prices are 50, 60 and 70.
        assets.AddDocument("settings/GameSettings", R"({"settings": "GameSettings", "values": {
            "gameBalanceSettings": {"buyAnimalStartPrice": 50, "buyAnimalAdditionalPrice": 10,
                                    "buyAnimalAdditionalPriceMultiplier": 1}}})");
        assets.AddDocument("pooled/Animal1",
                           R"({"template": {"name": "Animal1", "components": [{"type": "Animal1"}]}})");
        assets.AddDocument("pooled/Animal2",
                           R"({"template": {"name": "Animal2", "components": [{"type": "Animal2"}]}})");
        // Both managers are initialised after the documents are in the database, so the settings
        // and the two animals are there to be found.
        Pellum::Scriptable::ScriptableManager::Initialize();
        Pellum::Pool::PoolsManager::Initialize();

        GameObject& race = GameObject::Create("Race");
        race.AddComponent<Vossary::AnimalsTypeManager>();
        race.AddComponent<Vossary::ProgressManager>();
        playerSide = &race.AddComponent<Vossary::PlayerAnimalsManager>();
        enemySide = &race.AddComponent<Vossary::EnemyAnimalsManager>();
        // The board stays under construction until FinishBuild, so by then the cells are its
        // children and are in its list.
        GameObject& boardObject = GameObject::Build("PlayerCells", nullptr);
        board = &boardObject.AddComponent<Vossary::PlayerCellsManager>();
        for (int i = 0; i < cellCount; ++i) {
            GameObject& cellObject = GameObject::Build("Cell", &boardObject);
            // Cell i stands at x = i, one unit from its neighbour, so an index in the list is also
            // a position along the row.
            cellObject.GetTransform().SetLocalPosition(Vec3(static_cast<float>(i), 0, -3));
            board->cells.emplace_back(&cellObject.AddComponent<Vossary::Cell>());
        }
        boardObject.FinishBuild();
        return *board;
    }

    // The start screen: the buy button (with an icon coloured by availability and the price row) at
    // (540, 500), play at (540, 200), add-coins at (940, 1760), settings at (140, 1760).
    Vossary::UI::Start& AddStart(Engine::Color active, Engine::Color inactive) {
        auto& start = AddScreen<Vossary::UI::Start>("Start");
        GameObject& screen = start.GetGameObject();
        auto& buy = AddButton<Pellum::UI::InactiveButtonColor>("Buy", &screen, Vec2(0, -460));
        UI::Image& buyIcon = BuildImage("Icon", &buy.GetGameObject(), Vec2(60, 60));
        // The icon lies on top of the button. As a raycast target it could receive the press meant
        // for the hit area beneath it.
        buyIcon.raycastTarget = false;
        buy.graphics = {{&buyIcon, active, inactive}};
        // AddInfoRow fills both pointers through its reference parameters, so they are usable only
        // after that call.
        UI::Text* label = nullptr;
        GameObject* icon = nullptr;
        start.priceLayoutGroup = &AddInfoRow(&buy.GetGameObject(), label, icon);
        // The price text goes on the label's own object, next to the Base component that the
        // layout group holds.
        start.priceText = &label->GetGameObject().AddComponent<Pellum::UI::BaseText>();
        start.buyAnimalButton = &buy;
        using Vossary::UI::Start;
        // A handler is a pair of object and member function, so a press calls the method on this
        // very screen.
        buy.onClick.Add({&start, &Start::Click_PurchaseNextAnimal});
        AddButton<Pellum::UI::ButtonScale>("Play", &screen, Vec2(0, -760))
            .onClick.Add({&start, &Start::Click_Play});
        AddButton<Pellum::UI::ButtonScale>("AddCoins", &screen, Vec2(400, 800))
            .onClick.Add({&start, &Start::Click_AddCoins});
        AddButton<Pellum::UI::ButtonScale>("Settings", &screen, Vec2(-400, 800))
            .onClick.Add({&start, &Start::Click_SettingsPopUp});
        return start;
    }

    // The race screen with a width bar from 100 to 500 and the replay button at (940, 1760).
    Vossary::UI::Game& AddGame() {
        auto& game = AddScreen<Vossary::UI::Game>("Game");
        Base& track = AddPart("Progress", &game.GetGameObject(), Vec2(500, 40));
        auto& progress = track.GetGameObject().AddComponent<Vossary::GameProgress>();
        GameObject& barObject = BuildUIObject("Bar", &track.GetGameObject());
        auto& bar = barObject.AddComponent<Vossary::UI::ProgressBarWidthChange>();
        bar.startWidth = 100;
        bar.endWidth = 500;
        // Progress travels along this chain: the screen holds the progress component, which in
        // turn holds the bar it moves.
        progress.playerProgressBar = &bar;
        game.progressBar = &progress;
        AddButton<Pellum::UI::ButtonScale>("Replay", &game.GetGameObject(), Vec2(400, 800))
            .onClick.Add({&game, &Vossary::UI::Game::OnReplayClick});
        return game;
    }

    // A part of a screen: an image with the component base on it.
    static Base& AddPart(std::string name, GameObject* parent, Vec2 size = Vec2(100, 100), float alpha = 1) {
        // The alpha is in place before the component is added and is the part's own opacity, such
        // as 0.6 for a result screen's dimmed background. Parts take no raycasts, so a full-screen
        // background doesn't cover the buttons.
        UI::Image& image = BuildImage(std::move(name), parent, size);
        image.color.a = alpha;
        image.raycastTarget = false;
        return image.GetGameObject().AddComponent<Base>();
    }

    // Times of 0 don't make Show and Hide complete at once: the finish still comes on the next
    // frame, so a test has to run one before it looks at the end state.
    template <class T>
    T& AddScreen(std::string name, float showTime = 0, float hideTime = 0) {
        GameObject& object = BuildUIObject(std::move(name), canvasObject);
        // Anchors at opposite corners with no extra size make the screen fill the canvas, so the
        // offsets of centred children count from the canvas centre.
        RectOf(object).SetAnchors(Vec2(0), Vec2(1));
        RectOf(object).SetSizeDelta(Vec2(0));
        T& screen = object.AddComponent<T>();
        screen.showTime = showTime;
        screen.hideTime = hideTime;
        return screen;
    }

    // A button of `Style` with its own image as the hit area and a child visual, at `anchored` on
    // its parent (whose rectangle fills the canvas).
    template <class Style>
    Style& AddButton(std::string name, GameObject* parent, Vec2 anchored) {
        // The hit area is the parent and the drawn image its child. A button centred on (540, 500)
        // takes presses from 440 to 640 across and from 450 to 550 up.
        UI::Image& hitArea = BuildImage(std::move(name), parent, Vec2(200, 100));
        RectOf(hitArea.GetGameObject()).SetAnchoredPosition(anchored);
        UI::Image& visual = BuildImage("Visual", &hitArea.GetGameObject(), Vec2(200, 100));
        Style& button = hitArea.GetGameObject().template AddComponent<Style>();
        // The style acts on the child, so whatever it does to the visual leaves the pressable
        // rectangle as it is.
        button.target = &visual;
        return button;
    }

    // The "+N" row of a result screen, or a price row: a label and a coin icon.
    Pellum::UI::BaseHorizontalLayoutGroup& AddInfoRow(GameObject* parent, UI::Text*& label,
                                                      GameObject*& icon) {
        // Both reference parameters are outputs, and what the caller had in them is overwritten.
        // The new objects belong to the row, so the pointers are good for as long as the row
        // exists.
        GameObject& row = BuildUIObject("Info", parent);
        auto& group = row.AddComponent<Pellum::UI::BaseHorizontalLayoutGroup>();
        group.spacing = 10;
        label = &BuildText("Count", &row);
        // The group holds Base components, not objects, so the label is given one here. The icon
        // already has one from AddPart. The label is entered first, then the icon.
        group.elements.emplace_back(&label->GetGameObject().AddComponent<Base>());
        icon = &AddPart("Coin", &row, Vec2(60, 60)).GetGameObject();
        group.elements.emplace_back(icon->GetComponent<Base>());
        return group;
    }

    // The fade times are separate from the screen's show and hide times, which stay at the default
    // 0.
    Vossary::UI::Splash& AddSplash(float fadeInTime = 0.3f, float fadeOutTime = 0.4f) {
        auto& splash = AddScreen<Vossary::UI::Splash>("Splash");
        splash.background = &AddPart("Background", &splash.GetGameObject());
        splash.fadeInTime = fadeInTime;
        splash.fadeOutTime = fadeOutTime;
        return splash;
    }

    // Builds the counter as a label and an icon inside one holder, the part whose scale pulses
    // when the balance changes. It also records the icon in counterIcon, so a second call would
    // point later pick-up screens at the newer icon.
    Vossary::UI::Coins& AddCoins() {
        auto& coins = AddScreen<Vossary::UI::Coins>("Coins");
        Base& holder = AddPart("Holder", &coins.GetGameObject(), Vec2(300, 100));
        coins.holder.holder = &holder;
        UI::Text& label = BuildText("Count", &holder.GetGameObject());
        auto& text = label.GetGameObject().AddComponent<Pellum::UI::ResizableTextHolder>();
        text.text = &label;
        text.additionalSize = 20;
        coins.text = &text;
        counterIcon = &AddPart("Coin", &holder.GetGameObject(), Vec2(60, 60)).GetGameObject();
        RectOf(*counterIcon).SetAnchoredPosition(Vec2(400, 800));
        return coins;
    }

    // Call this after AddCoins. The target is taken from counterIcon at this moment, so in the
    // other order it would be null and stay null. A coinCount of 0 gives a screen without coins.
    Vossary::UI::CoinsPickUpAnimation& AddCoinsPickUp(int coinCount) {
        auto& pickUp = AddScreen<Vossary::UI::CoinsPickUpAnimation>("CoinsPickUp");
        pickUp.coinHolder = &AddPart("CoinHolder", &pickUp.GetGameObject(), Vec2(10, 10));
        for (int i = 0; i < coinCount; ++i)
            pickUp.coins.emplace_back(&AddPart("Coin", &pickUp.GetGameObject(), Vec2(50, 50)));
        pickUp.coinsMoveTo = counterIcon;
        return pickUp;
    }

    // Result screens: the background dims to 0.6; the button sits at the screen's (540, 500).
    template <class Screen>
    Screen& AddResult(std::string name, float showTime) {
        // Just the show time can be chosen. The hide time is 0, so a result screen goes on the
        // frame after it is told to hide.
        auto& screen = AddScreen<Screen>(std::move(name), showTime, 0);
        screen.background = &AddPart("Background", &screen.GetGameObject(), Vec2(1080, 1920), 0.6f);
        Base& holder = AddPart("Holder", &screen.GetGameObject(), Vec2(800, 800));
        screen.holder = &holder;
        UI::Text* label = nullptr;
        GameObject* icon = nullptr;
        screen.infoLayoutGroup = &AddInfoRow(&holder.GetGameObject(), label, icon);
        screen.totalCoinsCountText = &label->GetGameObject().AddComponent<Pellum::UI::BaseText>();
        screen.coinImage = icon;
        auto& button = AddButton<Pellum::UI::ButtonScale>("Button", &screen.GetGameObject(), Vec2(0, -460));
        // The choice is made at compile time and the other branch is discarded, so a screen type
        // needs only the members its own branch names. With a plain if, both branches would have
        // to compile for every type.
        if constexpr (std::is_same_v<Screen, Vossary::UI::Lose>) {
            screen.nextButton = &button;
            button.onClick.Add({&screen, &Screen::Click_Replay});
        } else {
            button.onClick.Add({&screen, &Screen::Click_Next});
        }
        return screen;
    }

    // The panel is built 40 high, equal to the fold height, so it begins folded and has 360 to
    // grow. The options are children of the panel and go into the list in creation order.
    Vossary::UI::Settings& AddSettings(int buttonCount) {
        auto& settings = AddScreen<Vossary::UI::Settings>("Settings");
        settings.settingsButton = &AddPart("Gear", &settings.GetGameObject());
        settings.holder = &AddPart("Panel", &settings.GetGameObject(), Vec2(120, 40));
        settings.holderFoldHeight = 40;
        settings.holderUnfoldHeight = 400;
        for (int i = 0; i < buttonCount; ++i) {
            settings.buttons.emplace_back(&AddPart("Option", &settings.holder->GetGameObject()));
        }
        return settings;
    }

    // The show time is fixed at 0 and the hide time is left to the test, so the pop-up can be
    // observed while it is closing.
    Vossary::UI::SettingsPopUp& AddSettingsPopUp(float hideTime) {
        auto& popUp = AddScreen<Vossary::UI::SettingsPopUp>("SettingsPopUp", 0, hideTime);
        popUp.background = &AddPart("Background", &popUp.GetGameObject(), Vec2(1080, 1920), 0.7f);
        popUp.holder = &AddPart("Panel", &popUp.GetGameObject(), Vec2(800, 600));
        return popUp;
    }

    // Call this once, after the screens are added, since the canvas manager sets up what it finds
    // under the canvas. The closing frame gives later calls a known last frame time.
    void StartScene() {
        canvasObject->AddComponent<Pellum::UI::CanvasManager>();
        FinishCanvas();
        Frame();
    }

    // Writes the balance straight to the store, past the coins manager, so nothing is announced. A
    // counter already on screen keeps its old label until an event such as AfterGenerationReset
    // makes it read again.
    void SetBalance(int coins) { store.SetInt("coins", coins); }

    Engine::MemoryPreferences store;
    // The pointers here don't own what they point to. The objects belong to the runtime and are
    // gone once the destructor has run its loop.
    Vossary::GameManager* gameManager = nullptr;
    Vossary::CoinsManager* coinsManager = nullptr;
    GameObject* counterIcon = nullptr;
    Vossary::PlayerCellsManager* board = nullptr;
    Vossary::PlayerAnimalsManager* playerSide = nullptr;
    Vossary::EnemyAnimalsManager* enemySide = nullptr;
    bool boardAdded = false;
    // These points follow from the offsets given to AddButton, counted from the canvas centre
    // (540, 960): an offset of (0, -460) gives (540, 500) and (400, 800) gives (940, 1760). They
    // hold while the canvas scale is 1, and changing an offset means changing its point here.
    const Vec2 buttonCentre{540, 500};
    const Vec2 playCentre{540, 200};
    const Vec2 topRightCentre{940, 1760};
    const Vec2 topLeftCentre{140, 1760};
};

}  // namespace ScreensTesting
