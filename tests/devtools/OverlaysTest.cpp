/*
 * Checks two readouts: the frame counter, which hands a label to the Overlay service each frame,
 * and the version label, which writes into a Text beside it. The counter's labels are read back
 * from the service after a frame has run. The version is held statically by its class, so it
 * outlives the objects of a test and is cleared at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/devpanel/BuildNumber.hpp"
#include "framework/devpanel/FPSDisplay.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Overlay.hpp"
#include "platform/ui/Text.hpp"
#include "tests/feedback/FeedbackFixture.hpp"

using Engine::GameObject;
using Engine::Overlay;
using Pellum::Utils::FPSDisplay;

namespace {

class OverlaysTest : public Testing::FeedbackFixture {
public:
    // The span is a view and not a copy, so a label taken from it should be used before another
    // frame runs.
    static std::span<const Engine::OverlayLabel> GetLabels() {
        return Engine::Runtime::Current().GetService<Overlay>().GetLabels();
    }
};

TEST_F(OverlaysTest, TheFrameCounterDrawsOneLabelAcrossTheTopEveryFrame) {
    Engine::Screen::SetSize(1080, 1920);
    FPSDisplay& display = GameObject::Create("fps").AddComponent<FPSDisplay>();
    Frame(1.0f / 50);
    EXPECT_EQ(runtime.GetTime().targetFrameRate, 60);
    // The shown time moves a tenth of the way to the newest frame: from 0 towards 0.02 gives
    // 0.002.
    EXPECT_NEAR(display.deltaTime, 0.002f, 1e-6);
    // After 201 frames the remaining gap is 0.02 times 0.9 to the power 201, far below the
    // tolerance.
    for (int i = 0; i < 200; ++i) Frame(1.0f / 50);
    EXPECT_NEAR(display.deltaTime, 0.02f, 1e-5);
    ASSERT_EQ(GetLabels().size(), 1u);
    const Engine::OverlayLabel& label = GetLabels().front();
    EXPECT_EQ(label.text, "20.0 ms (50 fps)");
    EXPECT_EQ(label.position, Engine::Vec2(0, 0));
    EXPECT_EQ(label.size, Engine::Vec2(1080, 38));  // 1920 * 2 / 100, whole pixels
    EXPECT_EQ(label.style.fontSize, 76);            // 1920 * 2 / 50
    EXPECT_EQ(label.style.color, Engine::Color(1, 0, 0, 1));

    display.SetEnabled(false);
    Frame();
    // Labels last for one frame, so a disabled counter disappears with the next one and has
    // nothing to remove.
    EXPECT_TRUE(GetLabels().empty());
}

TEST_F(OverlaysTest, TheCounterTextRoundsToATenthOfAMillisecondAndWholeFrames) {
    std::array<char, 48> text{};
    // One sixtieth of a second is 16.67 ms, rounded to 16.7. Below, 1 / 0.0333 is 30.03 frames,
    // shown as 30.
    FPSDisplay::FormatText(1.0f / 60, text);
    EXPECT_STREQ(text.data(), "16.7 ms (60 fps)");
    FPSDisplay::FormatText(0.0333f, text);
    EXPECT_STREQ(text.data(), "33.3 ms (30 fps)");
}

TEST_F(OverlaysTest, TheVersionLabelShowsTheApplicationVersionWheneverEnabled) {
    Pellum::DebugPanel::UI::BuildNumber::SetApplicationVersion("1.4.2");
    GameObject& object = GameObject::Create("version");
    ::UI::Text& text = object.AddComponent<::UI::Text>();
    auto& label = object.AddComponent<Pellum::DebugPanel::UI::BuildNumber>();
    EXPECT_EQ(text.GetText(), "v1.4.2");
    Pellum::DebugPanel::UI::BuildNumber::SetApplicationVersion("1.5.0");
    // The label picks up the version on being enabled, so switching it off and on brings in the
    // new one.
    label.SetEnabled(false);
    label.SetEnabled(true);
    EXPECT_EQ(text.GetText(), "v1.5.0");
    Pellum::DebugPanel::UI::BuildNumber::SetApplicationVersion("");
}

}  // namespace
