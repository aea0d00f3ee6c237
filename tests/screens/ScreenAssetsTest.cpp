/*
 * Builds interface objects from text documents instead of code, and checks that the result behaves
 * like the screens built by hand. The documents go into the global asset database, are
 * instantiated as templates, and their references and click bindings are resolved by name on the
 * way. One test follows a click from the screen through such a binding to the reset; the other
 * checks the error for a binding that cannot be resolved.
 */
#include <gtest/gtest.h>

#include "game/ui/GameScreenTypes.hpp"
#include "platform/engine/AssetDatabase.hpp"
#include "tests/screens/GameScreensFixture.hpp"

using namespace ScreensTesting;
using Pellum::Events;

namespace {

// A canvas as the content documents describe it: a result screen with its parts, its button bound
// to its click handler by name, and the counter.
constexpr const char* CanvasTemplate = R"({"template": {
  "name": "Canvas", "layer": "UI", "transform": {"type": "RectTransform"},
  "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "CanvasManager"}],
  "children": [
    {"name": "Coins", "transform": {"type": "RectTransform"},
     "components": [{"type": "Coins", "holder": {"holder": {"ref": "Coins/Holder"}},
                     "text": {"ref": "Coins/Holder/Count"}, "coinImage": {"ref": "Coins/Holder/Coin"}}],
     "children": [{"name": "Holder", "transform": {"type": "RectTransform"},
                   "components": [{"type": "Image"}, {"type": "Base"}],
                   "children": [
                     {"name": "Count", "transform": {"type": "RectTransform"},
                      "components": [{"type": "Text", "fontSize": 40},
                                     {"type": "ResizableTextHolder", "additionalSize": 20,
                                      "text": {"ref": "Coins/Holder/Count"}}]},
                     {"name": "Coin", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]}]}]},
    {"name": "Success", "active": false, "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Success", "showTime": 0.1, "background": {"ref": "Success/Background"},
                     "holder": {"ref": "Success/Holder"}, "infoLayoutGroup": {"ref": "Success/Holder/Info"},
                     "totalCoinsCountText": {"ref": "Success/Holder/Info/Count"},
                     "coinImage": {"ref": "Success/Holder/Info/Coin"}}],
     "children": [
       {"name": "Background", "transform": {"type": "RectTransform"},
        "components": [{"type": "Image", "color": [0, 0, 0, 0.6], "raycastTarget": false}, {"type": "Base"}]},
       {"name": "Holder", "transform": {"type": "RectTransform", "sizeDelta": [800, 800]},
        "components": [{"type": "Image", "raycastTarget": false}, {"type": "Base"}],
        "children": [
          {"name": "Info", "transform": {"type": "RectTransform"},
           "components": [{"type": "BaseHorizontalLayoutGroup", "spacing": 10, "align": "Center",
                           "elements": [{"ref": "Success/Holder/Info/Count"}, {"ref": "Success/Holder/Info/Coin"}]}],
           "children": [
             {"name": "Count", "transform": {"type": "RectTransform"},
              "components": [{"type": "Text", "fontSize": 40}, {"type": "BaseText"}]},
             {"name": "Coin", "transform": {"type": "RectTransform", "sizeDelta": [60, 60]},
              "components": [{"type": "Image"}, {"type": "Base"}]}]}]},
       {"name": "Next", "transform": {"type": "RectTransform", "anchoredPosition": [0, -460], "sizeDelta": [200, 100]},
        "components": [{"type": "Image"},
                       {"type": "ButtonScale", "target": {"ref": "Success/Next/Visual"},
                        "onClick": [{"ref": "Success", "method": "Click_Next"}]}],
        "children": [{"name": "Visual", "transform": {"type": "RectTransform", "sizeDelta": [200, 100]},
                      "components": [{"type": "Image"}]}]}]}]
}})";

// The database is one global object shared by the whole process, so it is emptied both before and
// after each test. Without that, a document added by one test could be found by another.
class ScreenAssetsTest : public GameScreensFixture {
protected:
    ScreenAssetsTest() {
        // Has to come before any document is instantiated: the documents name components such as
        // "Success" and "Coins" as plain strings, and those types must be known by then.
        Vossary::UI::RegisterGameScreenTypes();
        database.Clear();
    }
    ~ScreenAssetsTest() override { database.Clear(); }

    Engine::AssetDatabase& database = Engine::AssetDatabase::Global();
};

TEST_F(ScreenAssetsTest, ACanvasDocumentBuildsScreensWhoseButtonsReachTheirClickHandlers) {
    database.AddDocument("templates/Canvas", CanvasTemplate);
    // This canvas comes from the document and is separate from the one the fixture builds; the
    // test never finishes the fixture's own.
    GameObject& canvas = database.Instantiate(database.GetTemplate("templates/Canvas"));
    Frame();
    // The document marks Success as inactive, so the lookup has to reach inactive children too.
    auto* success = canvas.Find("Success")->GetComponent<Vossary::UI::Success>();
    auto* coins = canvas.Find("Coins")->GetComponent<Vossary::UI::Coins>();
    // Stops the test here if a component was not created, as the lines below use both pointers.
    ASSERT_NE(success, nullptr);
    ASSERT_NE(coins, nullptr);
    EXPECT_FALSE(success->IsShown());
    EXPECT_FALSE(coins->IsShown());
    // The alpha comes from the colour in the document, the fourth number of [0, 0, 0, 0.6]. It is
    // still untouched because the screen has not been shown yet.
    EXPECT_NEAR(success->background->GetFade(), 0.6f, 1e-6);

    // Added silently, so the result line and the counter have to fetch the 8 on their own, the
    // first when the screen shows and the second when the count-up is requested.
    coinsManager->IncreaseCoinsWithoutNotify(8);
    Events::GameSucceed.Call();
    EXPECT_TRUE(success->IsShown());
    EXPECT_TRUE(coins->IsShown());
    EXPECT_EQ(success->totalCoinsCountText->GetTextComponent().GetText(), "+8");

    EventCounter resets(Events::RequestReset);
    Frame();
    // The Next button is placed 460 below the centre of a 1080 by 1920 screen, which is (540, 960
    // - 460) = (540, 500). At 200 by 100 it covers x 440 to 640 and y 450 to 550. The click only
    // leads to a reset if the binding by method name found Click_Next.
    Click(Vec2(540, 500));
    // Longer than the 1.5 s from the press to the reset, so both the count-up and the reset have
    // happened.
    Advance(1.6f);
    EXPECT_EQ(resets.calls, 1);
    EXPECT_EQ(coins->text->text->GetText(), "8");
}

// A wrong handler name has to fail while the document is being instantiated, not later when
// somebody presses the button, and the message must contain the name so that the author of the
// document can find it.
TEST_F(ScreenAssetsTest, AClickBindingToAMissingHandlerNamesIt) {
    database.AddDocument("templates/Broken", R"({"template": {
      "name": "Button", "layer": "UI", "transform": {"type": "RectTransform"},
      "components": [{"type": "Image"}, {"type": "ButtonScale", "target": {"ref": ""},
                      "onClick": [{"ref": "", "method": "Click_Nothing"}]}]}})");
    try {
        database.Instantiate(database.GetTemplate("templates/Broken"));
        // Reached only if nothing was thrown. An exception of another type is not caught here and
        // fails the test as well.
        FAIL() << "no error";
    } catch (const Engine::AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("Click_Nothing"), std::string::npos) << error.what();
    }
}

}  // namespace
