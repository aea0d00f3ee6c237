// The back key (Escape on the desktop, the phone's back gesture on the web build) closes the topmost
// open panel or pop-up of the shipped game, one per press, and does nothing when none is open.
#include "app/GameView.hpp"
#include "game/ui/Settings.hpp"
#include "platform/engine/Input.hpp"
#include "tests/e2e/GameFixture.hpp"

namespace {

using namespace E2e;

constexpr const char* GearButton = "Canvas/Settings/GearButton";
constexpr const char* MenuButton = "Canvas/Start/MenuButton";

class BackKeyTest : public GameFixture {
protected:
    void SetUp() override {
        Open();
        ASSERT_TRUE(WaitForStartScreen());
    }
    void PressKey(Engine::KeyCode key) {
        Engine::Input::PressKey(key);
        Advance(1);
    }
    bool IsMenuFolded() { return GetRuntime().FindObjectOfType<Vossary::UI::Settings>(true)->IsFolded(); }
};

TEST_F(BackKeyTest, WithNothingOpenTheStartScreenStays) {
    PressKey(Engine::KeyCode::Escape);
    EXPECT_TRUE(App::IsScreenShown("Start"));
    EXPECT_TRUE(App::IsScreenShown("Settings"));
    EXPECT_TRUE(IsMenuFolded());
}

TEST_F(BackKeyTest, FoldsTheOpenSettingsMenu) {
    Press(GearButton);
    Advance(0.5f);
    ASSERT_FALSE(IsMenuFolded());
    PressKey(Engine::KeyCode::Escape);
    EXPECT_TRUE(IsMenuFolded());
    EXPECT_TRUE(App::IsScreenShown("Start"));
}

TEST_F(BackKeyTest, ClosesTheTopmostPanelFirstThenThePopUpBelowIt) {
    Press(MenuButton);
    Advance(1);
    ASSERT_TRUE(App::IsScreenShown("SettingsPopUp"));
    PressKey(Engine::KeyCode::D);
    ASSERT_TRUE(App::IsScreenShown("DevPanel"));

    PressKey(Engine::KeyCode::Escape);
    EXPECT_FALSE(App::IsScreenShown("DevPanel"));
    EXPECT_TRUE(App::IsScreenShown("SettingsPopUp"));

    PressKey(Engine::KeyCode::Escape);
    EXPECT_FALSE(App::IsScreenShown("SettingsPopUp"));
    EXPECT_TRUE(App::IsScreenShown("Start"));
}

}  // namespace
