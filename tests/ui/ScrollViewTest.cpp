// A scroll view shows the part of its content that fits, follows drags and holds the content inside.
#include <string>
#include <vector>

#include "platform/ui/ScrollView.hpp"
#include "tests/ui/UiFixture.hpp"

namespace {

using Engine::Vec2;

class ScrollViewTest : public UiTesting::UiFixture {
protected:
    // A view 300 high at the screen's centre over a list of nine rows 100 high, hung from its top.
    ScrollViewTest() {
        UI::Image& view = AddImage("view", Vec2(540, 960), Vec2(400, 300));
        Engine::GameObject& list = UI::CreateUIObject("list", &view.GetGameObject());
        auto& listRect = static_cast<UI::RectTransform&>(list.GetTransform());
        listRect.SetAnchors(Vec2(0.5f, 1), Vec2(0.5f, 1));
        listRect.SetPivot(Vec2(0.5f, 1));
        listRect.SetSizeDelta(Vec2(400, 900));
        // Placed low, as a list laid out from the view's bottom: the view lifts it to show its top.
        listRect.SetAnchoredPosition(Vec2(0, -600));
        for (int row = 0; row < 9; ++row) {
            UI::Image& item = AddImage("row" + std::to_string(row), Vec2(0, 0), Vec2(400, 100), &list);
            auto& rect = static_cast<UI::RectTransform&>(item.GetGameObject().GetTransform());
            rect.SetAnchors(Vec2(0.5f, 1), Vec2(0.5f, 1));
            rect.SetAnchoredPosition(Vec2(0, -50 - 100 * row));
            rows.push_back(&item.GetGameObject());
        }
        view.GetGameObject().AddComponent<UI::ScrollView>().content = &list;
        Frame();
    }

    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            if (rows[row]->IsActiveSelf()) shown.push_back(row);
        }
        return shown;
    }

    void Drag(float up) {
        Pointer(Vec2(540, 960), true);
        Pointer(Vec2(540, 960 + up), true);
        Pointer(Vec2(540, 960 + up), false);
    }

    std::vector<Engine::GameObject*> rows;
};

TEST_F(ScrollViewTest, ShowsTheTopRowsThatFitAndFollowsDragsWithinTheContent) {
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
    Drag(200);
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4}));
    Drag(5000);  // held at the content's bottom
    EXPECT_EQ(Shown(), (std::vector<int>{6, 7, 8}));
    Drag(-5000);  // and at its top
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
}

}  // namespace
