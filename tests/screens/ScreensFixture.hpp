#pragma once
// A portrait screen with a scaled canvas and the tweening library running, plus helpers that build
// interface objects the way a scene document does: components are added and their fields set
// before the hierarchy is finished, so that creation hooks see their references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Events.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Layers.hpp"
#include "platform/engine/Subscriptions.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "tests/support/FrameworkFixture.hpp"

namespace ScreensTesting {

using Engine::GameObject;
using Engine::Vec2;
using Engine::Vec3;

// An interface object under construction: finish it (or its root) with FinishBuild.
inline GameObject& BuildUIObject(std::string name, GameObject* parent) {
    GameObject& object = GameObject::Build(std::move(name), parent);
    object.UseTransform<UI::RectTransform>();
    object.SetLayer(Engine::Layers::NameToLayer("UI"));
    return object;
}

inline UI::RectTransform& RectOf(GameObject& object) {
    return static_cast<UI::RectTransform&>(object.GetTransform());
}

// An image object of `size` centred on its parent, under construction.
inline UI::Image& BuildImage(std::string name, GameObject* parent, Vec2 size = Vec2(100, 100)) {
    GameObject& object = BuildUIObject(std::move(name), parent);
    RectOf(object).SetSizeDelta(size);
    return object.AddComponent<UI::Image>();
}

inline UI::Text& BuildText(std::string name, GameObject* parent, std::string text = "") {
    GameObject& object = BuildUIObject(std::move(name), parent);
    UI::Text& label = object.AddComponent<UI::Text>();
    label.fontSize = 40;
    label.SetText(text);
    return label;
}

class ScreensFixture : public Testing::FrameworkFixture {
protected:
    ScreensFixture() {
        Engine::Input::Reset();
        Engine::Screen::SetSize(1080, 1920);
        canvasObject = &BuildUIObject("Canvas", nullptr);
        canvasObject->AddComponent<UI::Canvas>();
        canvasObject->AddComponent<UI::CanvasScaler>();
    }
    ~ScreensFixture() override { Engine::Input::Reset(); }

    // Finishes the canvas and everything built below it, as a scene load does.
    void FinishCanvas() { canvasObject->FinishBuild(); }

    // One frame with the mouse at `position` (screen pixels) and the button `held`.
    void Pointer(Vec2 position, bool held) {
        Engine::Input::SetPointer(position, held);
        Frame();
    }
    void Click(Vec2 position) {
        Pointer(position, true);
        Pointer(position, false);
    }
    // The screen position of an object's pivot.
    static Vec2 ScreenPositionOf(GameObject& object) { return Vec2(object.GetTransform().GetPosition()); }

    GameObject* canvasObject = nullptr;
};

// Colour tweens end within rounding of their target.
inline void ExpectColorNear(const Engine::Color& actual, const Engine::Color& expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "channel " << i;
}

// Counts the calls of a parameterless catalogue event while it lives.
class EventCounter {
public:
    explicit EventCounter(Pellum::Event<>& event) { listening.Add(event, this, &EventCounter::Count); }

    void Count() { ++calls; }
    int calls = 0;

private:
    Engine::Subscriptions listening;
};

}  // namespace ScreensTesting
