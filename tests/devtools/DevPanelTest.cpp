/*
 * Follows the debug panel from the input that asks for it to the level it sends the game to.
 * Touches or a key reach the manager, which raises the show request; the panel answers that event,
 * and pausing and resuming reach the hideable objects through events too. The fixture resets the
 * input, provides the level button template and supplies the number of levels, all of which have
 * to be in place before a panel is made. Tests with hideables create them before the manager,
 * while the layout tests need only the panel.
 */
#include <gtest/gtest.h>

#include "framework/core/Events.hpp"
#include "framework/devpanel/DevPanel.hpp"
#include "framework/devpanel/DevPanelHideable.hpp"
#include "framework/devpanel/DevPanelLevelButton.hpp"
#include "framework/devpanel/DevPanelManager.hpp"
#include "framework/ui/CanvasManager.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/LevelsManager.hpp"
#include "game/state/PrefsKeys.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Subscriptions.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tests/feedback/FeedbackFixture.hpp"

using namespace Pellum::DevPanel;
using Engine::GameObject;
using Engine::Vec2;
using Pellum::Events;
using Pellum::Handler;
using Pellum::DevPanel::UI::DevPanel;
using Pellum::DevPanel::UI::DevPanelLevelButton;
using Testing::CallCounter;

namespace {

class DevPanelTest : public Testing::FeedbackFixture {
public:
    DevPanelTest() {
        Engine::Input::Reset();
        runtime.GetService<::UI::EventSystem>();  // ends each frame's input edges, as in the game
        listening.Add(Events::RequestDebugPanelShow, &shows, &CallCounter::On);
        Engine::AssetDatabase& assets = Engine::AssetDatabase::Global();
        assets.Clear();
        // The panel makes its level buttons from this template. The reference "Label" ties the
        // button's `infoText` to the child of that name, whose text the tests read.
        assets.AddDocument("ui/LevelButton", R"({"template": {"name": "LevelButton",
            "transform": {"type": "RectTransform"},
            "components": [{"type": "DevPanelLevelButton", "infoText": {"ref": "Label"}}],
            "children": [{"name": "Label", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]}]}})");
        // The function reads the member when it is called, not now, so a test can change
        // `levelsCount` up to the moment it makes its panel.
        DevPanelManager::SetLevelsCountSource([this] { return levelsCount; });
    }
    ~DevPanelTest() override {
        Engine::Input::Reset();
        // The database is global, so the template would otherwise still be there for the next
        // test.
        Engine::AssetDatabase::Global().Clear();
    }

    DevPanelManager& MakeManager() {
        return GameObject::Create("DevPanelManager").AddComponent<DevPanelManager>();
    }

    static DevPanelHideable& MakeHideable(const char* name, bool active) {
        GameObject& object = GameObject::Create(name);
        // The object is switched off before the component is added, so a hideable made with
        // `active` false has not been active even for a moment.
        object.SetActive(active);
        return object.AddComponent<DevPanelHideable>();
    }

    // The panel below a canvas, set up as the canvas manager sets up every screen: created,
    // subscribed and hidden.
    DevPanel& MakePanel(int buttonsInRow, Vec2 offset) {
        GameObject& canvas = GameObject::Create("Canvas");
        // While the canvas is off, nothing below it is active, so the panel can be given its
        // fields one by one. Switching it on at the end starts the panel with all of them set.
        canvas.SetActive(false);
        canvas.UseTransform<::UI::RectTransform>();
        canvas.AddComponent<::UI::Canvas>();
        canvas.AddComponent<Pellum::UI::CanvasManager>();
        GameObject& object = GameObject::Create("DevPanel", &canvas);
        object.UseTransform<::UI::RectTransform>();
        DevPanel& panel = object.AddComponent<DevPanel>();
        // A bare Base is enough for both buttons, because the tests look only at whether their
        // objects are active.
        panel.pauseGameButton = &GameObject::Create("Pause", &object).AddComponent<Pellum::Core::Base>();
        panel.resumeGameButton = &GameObject::Create("Resume", &object).AddComponent<Pellum::Core::Base>();
        GameObject& scrollView = GameObject::Create("Levels", &object);
        auto& rectangle = scrollView.UseTransform<::UI::RectTransform>();
        // Width 400 and x 12 are there to be found unchanged by the layout tests; height 10 and y
        // 0 are values the layout has to replace.
        rectangle.SetSizeDelta({400, 10});
        rectangle.SetAnchoredPosition({12, 0});
        panel.levelButtonScrollView = &scrollView;
        panel.levelButtonTemplate = &Engine::AssetDatabase::Global().GetTemplate("ui/LevelButton");
        panel.buttonsInRow = buttonsInRow;
        panel.offset = offset;
        canvas.SetActive(true);
        return panel;
    }

    static ::UI::RectTransform& GetHolder(const DevPanel& panel) {
        // The cast is to a reference, so a holder with another kind of transform throws and does
        // not yield null.
        return dynamic_cast<::UI::RectTransform&>(panel.levelButtonScrollView->GetTransform());
    }

    int levelsCount = 7;
    CallCounter shows;
    Engine::Subscriptions listening;  // after `shows`, so it ends first
};

TEST_F(DevPanelTest, ThreeFingersAskForThePanelEveryFrameTwoDoNot) {
    MakeManager();
    Engine::Input::TouchDown(0, {10, 10});
    Engine::Input::TouchDown(1, {20, 10});
    // Two fingers are held over a stretch of time, so a request that comes late would be caught as
    // well.
    Advance(0.1f);
    EXPECT_EQ(shows.calls, 0);
    Engine::Input::TouchDown(2, {30, 10});
    // The three fingers stay down, and each of the four frames asks again.
    for (int frame = 0; frame < 4; ++frame) Frame();
    EXPECT_EQ(shows.calls, 4);
}

TEST_F(DevPanelTest, TheDKeyAsksOnceAndNothingOpensAWithdrawnPanel) {
    DevPanelManager& manager = MakeManager();
    Engine::Input::PressKey(Engine::KeyCode::D);
    Frame();
    // The key is not released, yet the second frame must not ask again: only the press itself
    // counts, unlike the held touches.
    Frame();
    EXPECT_EQ(shows.calls, 1);

    manager.isDebugPanelActive = false;
    // Both ways of asking are used at once, so the unchanged count covers the key and the three
    // fingers together.
    Engine::Input::PressKey(Engine::KeyCode::D);
    for (int finger = 0; finger < 3; ++finger) Engine::Input::TouchDown(finger, {0, 0});
    Frame();
    EXPECT_EQ(shows.calls, 1);
}

TEST_F(DevPanelTest, PauseHidesTheActiveHideablesAndResumeBringsBackExactlyThose) {
    DevPanelHideable& shown = MakeHideable("shown", true);
    DevPanelHideable& hidden = MakeHideable("hidden", false);
    MakeManager();
    DevPanelManager::PauseGame();
    EXPECT_EQ(runtime.GetTime().timeScale, 0);
    EXPECT_TRUE(DevPanelManager::IsGamePaused());
    EXPECT_FALSE(shown.GetGameObject().IsActiveSelf());
    EXPECT_FALSE(hidden.GetGameObject().IsActiveSelf());
    DevPanelManager::ResumeGame();
    EXPECT_EQ(runtime.GetTime().timeScale, 1);
    EXPECT_TRUE(shown.GetGameObject().IsActiveSelf());
    EXPECT_FALSE(hidden.GetGameObject().IsActiveSelf());
    // The pause marks what it has hidden, and the mark has to be gone after the resume, or a later
    // resume could bring back an object that something else had hidden.
    EXPECT_FALSE(shown.isNeedActivationAfterPause);
}

TEST_F(DevPanelTest, AHideableDestroyedBeforeItWasEverActiveLeavesTheEvents) {
    // Taken before the hideable exists, so that the checks below measure only what it adds and
    // removes.
    const std::size_t listeners = Events::DebugPanelRequestPause.GetSubscriberCount();
    DevPanelHideable& neverShown = MakeHideable("never shown", false);
    MakeManager();
    // The hideable has not been active and is subscribed all the same once the manager exists.
    EXPECT_EQ(Events::DebugPanelRequestPause.GetSubscriberCount(), listeners + 1);
    Engine::DestroyImmediate(neverShown.GetGameObject());
    Frame();
    EXPECT_EQ(Events::DebugPanelRequestPause.GetSubscriberCount(), listeners);
    // A subscription left behind would now be called on a destroyed component, so the test also
    // relies on these two calls passing without harm.
    DevPanelManager::PauseGame();
    DevPanelManager::ResumeGame();
}

TEST_F(DevPanelTest, AResetWhilePausedThawsTimeAndThePanelThenOffersPause) {
    DevPanelHideable& shown = MakeHideable("shown", true);
    MakeManager();
    DevPanel& panel = MakePanel(3, {200, -150});
    Events::RequestDebugPanelShow.Call();
    panel.OnPauseGame();
    // Pausing from the panel also closes it, and that has to work with the time scale at 0.
    Advance(0.1f);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_TRUE(DevPanelManager::IsGamePaused());

    Events::BeforeGenerationReset.Call();
    // The reset undoes only the stopped time. The hideables wait for a resume, so the two halves
    // of a pause can end at different moments.
    EXPECT_EQ(runtime.GetTime().timeScale, 1);
    EXPECT_FALSE(shown.GetGameObject().IsActiveSelf());  // hidden until the next resume
    Events::RequestDebugPanelShow.Call();
    // The buttons follow the pause state at the time of showing. The reset has ended the pause, so
    // pause is offered although the hideable is still hidden.
    EXPECT_TRUE(panel.pauseGameButton->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(panel.resumeGameButton->GetGameObject().IsActiveSelf());

    // Called directly, since its button is hidden now. It has to bring back the hideables even
    // when time is already running.
    panel.OnResumeGame();
    EXPECT_TRUE(shown.GetGameObject().IsActiveSelf());
}

TEST_F(DevPanelTest, WhilePausedThePanelOffersResume) {
    MakeManager();
    DevPanel& panel = MakePanel(3, {200, -150});
    DevPanelManager::PauseGame();
    Events::RequestDebugPanelShow.Call();
    EXPECT_TRUE(panel.IsShown());
    EXPECT_TRUE(panel.resumeGameButton->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(panel.pauseGameButton->GetGameObject().IsActiveSelf());
    panel.OnClose();
    Advance(0.1f);
    EXPECT_FALSE(panel.IsShown());
    // Closing the panel is not a resume: the game stays paused until it is asked for.
    EXPECT_TRUE(DevPanelManager::IsGamePaused());
}

TEST_F(DevPanelTest, SevenLevelsInRowsOfThreeGiveRowsOfThreeThreeAndOne) {
    const DevPanel& panel = MakePanel(3, {200, -150});
    // Fatal, because the loop below indexes the buttons by position.
    ASSERT_EQ(panel.GetLevelButtons().size(), 7u);
    // Before the final shift the rows sit at y 75, 225 and 375; with the extra row offset of -150
    // (7 is not a multiple of 3) the holder is 525 high and the rows move to -450, -300 and -150.
    const std::vector<Vec2> expected{{-200, -450}, {0, -450},   {200, -450}, {-200, -300},
                                     {0, -300},    {200, -300}, {-200, -150}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        DevPanelLevelButton& button = *panel.GetLevelButtons()[i];
        EXPECT_EQ(button.GetAnchoredPosition(), expected[i]) << i;
        // The button holds the level counted from zero and shows it counted from one: index 2
        // reads "Level 3".
        EXPECT_EQ(button.level, static_cast<int>(i));
        EXPECT_EQ(button.infoText->GetText(), "Level " + std::to_string(i + 1));
        EXPECT_EQ(button.GetGameObject().GetParent(), panel.levelButtonScrollView.Get());
        EXPECT_EQ(button.GetLocalPosition().z, 1);
    }
    // Only the height changes, and y takes the same 525; width 400 and x 12 stay as the panel was
    // given them.
    EXPECT_EQ(GetHolder(panel).GetSizeDelta(), Vec2(400, 525));
    EXPECT_EQ(GetHolder(panel).GetAnchoredPosition(), Vec2(12, 525));
}

TEST_F(DevPanelTest, FullRowsNeedNoExtraRowOffset) {
    // Has to come before the panel is made, because its buttons are laid out from the count read
    // at that time.
    levelsCount = 6;
    const DevPanel& panel = MakePanel(3, {200, -150});
    // Six fill two rows, so the height is 525 - 150 = 375. Rows at 75 and 225 move down by 375 to
    // -300 and -150, and the last row ends at -150 just as it does with seven levels.
    EXPECT_EQ(GetHolder(panel).GetSizeDelta(), Vec2(400, 375));
    EXPECT_EQ(panel.GetLevelButtons().front()->GetAnchoredPosition(), Vec2(-200, -300));
    EXPECT_EQ(panel.GetLevelButtons().back()->GetAnchoredPosition(), Vec2(200, -150));
}

TEST_F(DevPanelTest, ALevelButtonStoresItsLevelHidesThePanelAndResetsIntoIt) {
    GameObject::Create("GameManager").AddComponent<Vossary::GameManager>();
    CallCounter splashes;
    Engine::Subscriptions splashesHeard;
    splashesHeard.Add(Events::RequestSplash, &splashes, &CallCounter::On);
    MakeManager();
    DevPanel& panel = MakePanel(3, {200, -150});
    Events::RequestDebugPanelShow.Call();
    DevPanelLevelButton& third = *panel.GetLevelButtons()[2];
    EXPECT_EQ(third.infoText->GetText(), "Level 3");
    third.OnPointerClick({});
    Advance(0.1f);
    // The fallback -1 tells a level that was not stored from a stored 0. The third button stores
    // 2, which the levels manager reads as level 3.
    EXPECT_EQ(store.GetInt(Vossary::PrefsKeys::Level, -1), 2);
    EXPECT_EQ(Vossary::LevelsManager::GetLevel(), 3);
    // The reset into the chosen level is seen here as one request for the splash.
    EXPECT_EQ(splashes.calls, 1);
    EXPECT_FALSE(panel.IsShown());
}

}  // namespace
