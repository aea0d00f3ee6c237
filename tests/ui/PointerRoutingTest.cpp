/*
 * Drives mouse and touch input through whole frames and checks which object's handlers the event
 * system calls, and in what order. Recorders attached to the images append entries such as
 * "a.down" to one shared log, which TakeLog hands over and empties, so each check covers what
 * happened since the previous one. A press picks the topmost graphic that accepts raycasts, and
 * the event goes to the nearest handler at or above it. That object stays tied to the pointer
 * until release, where a click is added if the pointer is over it again and no parent has taken
 * the drag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Text.hpp"
#include "tests/ui/UiFixture.hpp"

using namespace UI;
using Engine::Input;
using Engine::Vec2;
using Log = std::vector<std::string>;
using UiTesting::DragRecorder;

namespace {

class PointerRoutingTest : public UiTesting::UiFixture {};

TEST_F(PointerRoutingTest, CoveredGraphicGetsNoPressWhileTheOneOnTopDoes) {
    Image& below = AddImage("below", Vec2(500, 500), Vec2(200, 200));
    Image& above = AddImage("above", Vec2(550, 500), Vec2(200, 200));  // later sibling: drawn on top
    Record(below.GetGameObject(), "below");
    Record(above.GetGameObject(), "above");

    // Positions are centres: below spans x 400 to 600 and above spans 450 to 650, so 520 lies in
    // both and 420 in below alone.
    Click(Vec2(520, 500));  // where both overlap
    EXPECT_EQ(TakeLog(), (Log{"above.down", "above.up", "above.click"}));
    Click(Vec2(420, 500));  // only the covered one is there
    EXPECT_EQ(TakeLog(), (Log{"below.down", "below.up", "below.click"}));

    above.GetGameObject().SetSiblingIndex(0);  // now drawn first, so covered
    Click(Vec2(520, 500));
    EXPECT_EQ(TakeLog(), (Log{"below.down", "below.up", "below.click"}));
}

TEST_F(PointerRoutingTest, WhatMakesAGraphicLetThePressThrough) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(Image& top);
    };
    const Case cases[] = {
        {"raycast target off", [](Image& top) { top.raycastTarget = false; }},
        {"graphic disabled", [](Image& top) { top.SetEnabled(false); }},
        {"object inactive", [](Image& top) { top.GetGameObject().SetActive(false); }},
        {"group not blocking",
         [](Image& top) { top.GetGameObject().AddComponent<CanvasGroup>().blocksRaycasts = false; }},
        {"scaled to nothing", [](Image& top) { top.GetRectTransform().SetLocalScale(Engine::Vec3(0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image& bottom = AddImage("bottom", Vec2(500, 500), Vec2(200, 200));
        Image& top = AddImage("top", Vec2(500, 500), Vec2(200, 200));
        Record(bottom.GetGameObject(), "bottom");
        // The top image records as well, so a press it wrongly caught would show up as "top.down"
        // instead of passing unnoticed.
        Record(top.GetGameObject(), "top");
        c.change(top);
        Click(Vec2(500, 500));
        EXPECT_EQ(TakeLog(), (Log{"bottom.down", "bottom.up", "bottom.click"}));
        // Both images go before the next round, so each case is tested with just its own pair on
        // the canvas.
        Engine::DestroyImmediate(bottom.GetGameObject());
        Engine::DestroyImmediate(top.GetGameObject());
    }
}

TEST_F(PointerRoutingTest, PressOnOneReleaseOnAnotherGivesDownAndUpToThePressedAndNoClick) {
    Image& a = AddImage("a", Vec2(300, 500), Vec2(200, 200));
    Image& b = AddImage("b", Vec2(700, 500), Vec2(200, 200));
    Record(a.GetGameObject(), "a");
    Record(b.GetGameObject(), "b");
    Pointer(Vec2(300, 500), true);
    EXPECT_EQ(TakeLog(), (Log{"a.down"}));
    Pointer(Vec2(700, 500), true);
    // Image a spans x 200 to 400 and b spans 600 to 800. The release over b still reports to a,
    // which owns the press, and b hears nothing.
    Pointer(Vec2(700, 500), false);
    EXPECT_EQ(TakeLog(), (Log{"a.up"}));
    // Coming back over the pressed object before the release clicks after all.
    Pointer(Vec2(300, 500), true);
    Pointer(Vec2(700, 500), true);
    // The click is decided by what lies under the pointer at release; the detour over b in between
    // leaves no mark.
    Pointer(Vec2(300, 500), false);
    EXPECT_EQ(TakeLog(), (Log{"a.down", "a.up", "a.click"}));
}

TEST_F(PointerRoutingTest, PressBubblesToTheNearestHandlerAbove) {
    Image& buttonImage = AddImage("button", Vec2(500, 500), Vec2(300, 100));
    auto& button = buttonImage.GetGameObject().AddComponent<Button>();
    Record(buttonImage.GetGameObject(), "button");
    Engine::GameObject& labelObject = CreateUIObject("label", &buttonImage.GetGameObject());
    labelObject.AddComponent<Text>().SetText("PLAY");  // raycast target on, no handler of its own
    int clicks = 0;
    // The listener pairs a pointer to the counter with a function that receives it by reference,
    // so the counter must outlive the clicks.
    button.onClick.Add({&clicks, [](int& count) { ++count; }});

    Click(Vec2(500, 500));
    EXPECT_EQ(TakeLog(), (Log{"button.down", "button.up", "button.click"}));
    EXPECT_EQ(clicks, 1);
    const PointerEventData* data = runtime.GetService<EventSystem>().GetPointerData(-1);
    ASSERT_NE(data, nullptr);
    // The raycast result keeps the graphic that was actually hit, the label, even though the
    // events went to the button above it.
    EXPECT_EQ(data->pointerCurrentRaycast.Get(), &labelObject);
}

TEST_F(PointerRoutingTest, ButtonsClickOnlyWhileInteractable) {
    Image& image = AddImage("button", Vec2(500, 500), Vec2(300, 100));
    auto& button = image.GetGameObject().AddComponent<Button>();
    std::vector<int> calls;
    button.onClick.Add({&calls, [](std::vector<int>& seen) { seen.push_back(1); }});
    button.onClick.Add({&calls, [](std::vector<int>& seen) { seen.push_back(2); }});

    Click(Vec2(500, 500));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));  // listeners in the order they were added
    calls.clear();
    button.interactable = false;
    Click(Vec2(500, 500));
    button.interactable = true;
    // The group sits on the canvas, an ancestor of the button, and switches it off although the
    // button's own flag is true again.
    auto& group = canvasObject->AddComponent<CanvasGroup>();
    group.interactable = false;
    Click(Vec2(500, 500));
    // Nothing is cleared between the two clicks, so this covers both the button's flag and the
    // group's.
    EXPECT_TRUE(calls.empty());
    group.interactable = true;
    Click(Vec2(500, 500));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(PointerRoutingTest, DragDeltasAreReportedOnceEach) {
    Image& pad = AddImage("pad", Vec2(540, 960), Vec2(1080, 1920));
    DragRecorder& recorder = RecordDrags(pad.GetGameObject(), "pad");
    Pointer(Vec2(500, 500), true);
    Pointer(Vec2(504, 503), true);  // within the drag threshold: no drag yet
    EXPECT_TRUE(recorder.drags.empty());
    // The delta counts from the press at (500, 500), giving (20, 0), and not from the last
    // position (504, 503), which would give (16, -3).
    Pointer(Vec2(520, 500), true);  // past it: the first drag carries everything since the press
    Pointer(Vec2(520, 500), true);  // no movement, no drag event
    Pointer(Vec2(520, 530), true);
    // The release arrives at a new position, so its last movement of (-10, 0) is still delivered
    // as a drag before the press ends.
    Pointer(Vec2(510, 530), false);
    EXPECT_EQ(recorder.drags, (std::vector<Vec2>{{20, 0}, {0, 30}, {-10, 0}}));
    // The drag stayed on the pressed object, so the release over it still clicks.
    EXPECT_EQ(TakeLog(), (Log{"pad.down", "pad.begin", "pad.up", "pad.click", "pad.end"}));
}

TEST_F(PointerRoutingTest, DragTakenByAParentReleasesThePressWithoutClick) {
    Image& list = AddImage("list", Vec2(540, 960), Vec2(800, 800));
    DragRecorder& scroller = RecordDrags(list.GetGameObject(), "list");
    // The item lies in the middle of the list, so the press at (540, 960) lands on it. It records
    // presses but takes no drags, which leaves the drag to its parent.
    Image& item = AddImage("item", Vec2(0, 0), Vec2(200, 100), &list.GetGameObject());
    Record(item.GetGameObject(), "item");
    Pointer(Vec2(540, 960), true);
    Pointer(Vec2(540, 1000), true);
    Pointer(Vec2(540, 960), false);
    // As the list's drag begins, the item gets its up event. It gets no click later, although the
    // pointer is released back over it.
    EXPECT_EQ(TakeLog(), (Log{"item.down", "list.begin", "item.up", "list.end"}));
    EXPECT_EQ(scroller.drags, (std::vector<Vec2>{{0, 40}, {0, -40}}));
}

TEST_F(PointerRoutingTest, PressOnNoGraphicGoesNowhere) {
    Image& image = AddImage("image", Vec2(100, 100), Vec2(100, 100));
    Record(image.GetGameObject(), "image");
    auto& events = runtime.GetService<EventSystem>();
    Click(Vec2(800, 800));
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(events.IsPointerOverUI(Vec2(800, 800)));
    EXPECT_TRUE(events.IsPointerOverUI(Vec2(100, 100)));
    // A press that began over nothing stays nobody's even when released over the image.
    Pointer(Vec2(800, 800), true);
    Pointer(Vec2(100, 100), false);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(PointerRoutingTest, PressAndReleaseBetweenTwoFramesStillClick) {
    Image& image = AddImage("image", Vec2(500, 500), Vec2(100, 100));
    Record(image.GetGameObject(), "image");
    Input::SetMousePosition(Vec2(500, 500));
    // Both button changes are made before a single Frame(), so the event system sees the two edges
    // together and must handle the press before the release.
    Input::SetMouseButton(0, true);
    Input::SetMouseButton(0, false);
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"image.down", "image.up", "image.click"}));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));  // the edges went at the end of the frame

    Input::TouchDown(3, Vec2(500, 500));
    Input::TouchUp(3, Vec2(500, 500));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"image.down", "image.up", "image.click"}));
}

TEST_F(PointerRoutingTest, TouchesRouteAsPointersOfTheirOwn) {
    Image& left = AddImage("left", Vec2(300, 500), Vec2(200, 200));
    Image& right = AddImage("right", Vec2(700, 500), Vec2(200, 200));
    Record(left.GetGameObject(), "left");
    Record(right.GetGameObject(), "right");
    Input::TouchDown(0, Vec2(300, 500));
    Frame();
    // The first finger is still down here; the second press neither releases it nor takes over its
    // target.
    Input::TouchDown(1, Vec2(700, 500));
    Frame();
    Input::TouchUp(0, Vec2(300, 500));
    Frame();
    Input::TouchCancel(1);  // the system took the second finger: released, but no click
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"left.down", "right.down", "left.up", "left.click", "right.up"}));
    EXPECT_EQ(Input::GetTouchCount(), 0);
}

TEST_F(PointerRoutingTest, HigherAndLaterCanvasesAreOnTop) {
    Image& base = AddImage("base", Vec2(500, 500), Vec2(200, 200));
    Record(base.GetGameObject(), "base");
    Engine::GameObject& overlayObject = CreateUIObject("Overlay");
    auto& overlay = overlayObject.AddComponent<Canvas>();
    overlayObject.AddComponent<CanvasScaler>();
    Engine::GameObject& cover = CreateUIObject("cover", &overlayObject);
    cover.AddComponent<Image>();
    Record(cover, "cover");  // centred 100 × 100 over the middle of the screen, far from `base`
    // Anchored positions count from the canvas centre (540, 960), so the offset (-40, -460) puts
    // the cover at (500, 500), right over `base`.
    static_cast<RectTransform&>(cover.GetTransform()).SetAnchoredPosition(Vec2(500, 500) - Vec2(540, 960));

    Click(Vec2(500, 500));
    EXPECT_EQ(TakeLog(), (Log{"cover.down", "cover.up", "cover.click"}));
    // The sorting order outranks the order of creation: raised to 1, the older canvas comes out on
    // top.
    canvas->sortingOrder = 1;
    Click(Vec2(500, 500));
    EXPECT_EQ(TakeLog(), (Log{"base.down", "base.up", "base.click"}));
    overlay.SetEnabled(false);
    // With its order back at 0 the first canvas has no lead, so `base` gets the click because the
    // disabled overlay takes none.
    canvas->sortingOrder = 0;
    Click(Vec2(500, 500));
    EXPECT_EQ(TakeLog(), (Log{"base.down", "base.up", "base.click"}));
}

// Destroys its own object when pressed.
class SelfDestroyer : public Engine::Component, public IPointerDownHandler {
public:
    // This component is destroyed along with its object during its own callback, so no member may
    // be touched after the call.
    void OnPointerDown(const PointerEventData&) override { Engine::DestroyImmediate(GetGameObject()); }
};

TEST_F(PointerRoutingTest, HandlerThatDestroysThePressedObjectEndsThePressQuietly) {
    Image& image = AddImage("image", Vec2(500, 500), Vec2(100, 100));
    image.GetGameObject().AddComponent<SelfDestroyer>();
    // The press destroys the image, so the release finds its target gone. The second click then
    // goes to the empty spot and would expose a reference kept from the first.
    Click(Vec2(500, 500));
    Click(Vec2(500, 500));
    EXPECT_TRUE(Engine::ErrorLog::Entries().empty());
}

}  // namespace
