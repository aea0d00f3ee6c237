// The shipped screens hold their layout: the top bar's settings button, level label and coin counter
// never overlap, whatever the level (up to 99,999) and whatever the counter can show; the developer
// panel's level buttons sit inside a holder of positive height.
#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "framework/devpanel/DevPanel.hpp"
#include "framework/devpanel/DevPanelLevelButton.hpp"
#include "game/ui/Coins.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "tests/e2e/GameFixture.hpp"

namespace {

using namespace E2e;

struct Box {
    float minX, minY, maxX, maxY;
    bool Overlaps(const Box& other) const {
        return minX < other.maxX && other.minX < maxX && minY < other.maxY && other.minY < maxY;
    }
};

class ShippedLayoutTest : public GameFixture {
protected:
    void SetUp() override {
        Open();
        ASSERT_TRUE(WaitForStartScreen());
    }
    static Box BoxOf(const Engine::GameObject& object) {
        const auto& rect = static_cast<const UI::RectTransform&>(object.GetTransform());
        const std::array<Engine::Vec3, 4> corners = rect.GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    }
    Box BoxOf(const char* path) { return BoxOf(*GetRuntime().FindObject(path)); }
};

TEST_F(ShippedLayoutTest, LevelLabelSettingsButtonAndCoinCounterNeverOverlap) {
    UI::Text& level = *GetRuntime().FindObject("Canvas/Start/Level")->GetComponent<UI::Text>();
    auto& coins = *GetRuntime().FindObject("Canvas/Coins")->GetComponent<Vossary::UI::Coins>();
    for (const int number : {1, 25, 999, 12345, 99999}) {
        // The widest counts of each abbreviation, and the largest the counter can hold.
        for (const int count : {0, 999, 123456, 999999, 123456789, 999999999, INT_MAX}) {
            SCOPED_TRACE("level " + std::to_string(number) + ", " + std::to_string(count) + " coins");
            level.SetText("LEVEL " + std::to_string(number));
            coins.UpdateCoinsText(count);
            Frame();
            const Box label = BoxOf("Canvas/Start/Level");
            const Box gear = BoxOf("Canvas/Settings/GearButton");
            const Box counter = BoxOf("Canvas/Coins/Holder/Pill");
            EXPECT_FALSE(label.Overlaps(gear));
            EXPECT_FALSE(label.Overlaps(counter));
            EXPECT_FALSE(gear.Overlaps(counter));
            const float drawnWidth = level.GetPreferredWidth() * level.GetTransform().GetLossyScale().x;
            EXPECT_LE(drawnWidth, label.maxX - label.minX + 0.5f) << "the text stays inside its rectangle";
        }
    }
}

TEST_F(ShippedLayoutTest, TheDeveloperPanelsLevelButtonHolderHasAHeight) {
    const Box holder = BoxOf("Canvas/DevPanel/Panel/Viewport/Levels");
    EXPECT_GT(holder.maxY - holder.minY, 0);
}

// The panel lifts its holder by the rows' height and places the rows from the holder's top down by
// the rows' height: the scene hangs the holder from the viewport's bottom and the buttons from the
// holder's top, so that both moves land the rows inside. The viewport holds three rows; it scrolls
// through the rows of a longer level list, starting with the first.
TEST_F(ShippedLayoutTest, TheDeveloperPanelsLevelButtonsSitInsideTheirHolder) {
    constexpr std::size_t RowsInTheViewport = 3;
    const Box holder = BoxOf("Canvas/DevPanel/Panel/Viewport/Levels");
    const Box panelBox = BoxOf("Canvas/DevPanel/Panel");
    const Box pause = BoxOf("Canvas/DevPanel/Panel/PauseButton");
    auto& panel = *GetRuntime().FindObject("Canvas/DevPanel")->GetComponent<Pellum::DevPanel::UI::DevPanel>();
    ASSERT_FALSE(panel.GetLevelButtons().empty());
    const std::size_t shown = std::min(panel.GetLevelButtons().size(),
                                       RowsInTheViewport * static_cast<std::size_t>(panel.buttonsInRow));
    for (std::size_t index = 0; index < panel.GetLevelButtons().size(); ++index) {
        const auto& button = panel.GetLevelButtons()[index];
        const Box box = BoxOf(button->GetGameObject());
        const std::string level = button->infoText->GetText();
        EXPECT_TRUE(box.minY >= holder.minY && box.maxY <= holder.maxY) << level << " is inside the holder";
        if (index >= shown) continue;
        EXPECT_TRUE(box.minX >= panelBox.minX && box.maxX <= panelBox.maxX && box.maxY <= panelBox.maxY)
            << level << " is inside the panel";
        EXPECT_FALSE(box.Overlaps(pause)) << level << " is clear of the pause button";
    }
}

}  // namespace
