#pragma once
// A runtime with a portrait screen, a scaled canvas and clean input, plus a handler that records every
// pointer event it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tests/support/RuntimeFixture.hpp"

namespace UiTesting {

using Engine::Vec2;

// Records presses, releases and clicks.
class PointerRecorder : public Engine::Component,
                        public UI::IPointerDownHandler,
                        public UI::IPointerUpHandler,
                        public UI::IPointerClickHandler {
public:
    PointerRecorder(std::string label, std::vector<std::string>& log) : label(std::move(label)), log(log) {}

    void OnPointerDown(const UI::PointerEventData&) override { log.push_back(label + ".down"); }
    void OnPointerUp(const UI::PointerEventData&) override { log.push_back(label + ".up"); }
    void OnPointerClick(const UI::PointerEventData&) override { log.push_back(label + ".click"); }

    std::string label;
    std::vector<std::string>& log;
};

// Records drags too: begin and end in the log, each drag's delta in `drags`.
class DragRecorder : public PointerRecorder,
                     public UI::IBeginDragHandler,
                     public UI::IDragHandler,
                     public UI::IEndDragHandler {
public:
    using PointerRecorder::PointerRecorder;

    void OnBeginDrag(const UI::PointerEventData&) override { log.push_back(label + ".begin"); }
    void OnDrag(const UI::PointerEventData& data) override { drags.push_back(data.delta); }
    void OnEndDrag(const UI::PointerEventData&) override { log.push_back(label + ".end"); }

    std::vector<Vec2> drags;
};

class UiFixture : public Testing::RuntimeFixture {
protected:
    UiFixture() {
        Engine::Input::Reset();
        Engine::Screen::SetSize(1080, 1920);
        canvasObject = &UI::CreateUIObject("Canvas");
        canvas = &canvasObject->AddComponent<UI::Canvas>();
        canvasObject->AddComponent<UI::CanvasScaler>();
    }
    ~UiFixture() override {
        Engine::Input::Reset();
        Engine::Screen::SetSize(1080, 1920);
    }

    // An image of `size` centred at `centre` (reference units from the canvas's bottom-left corner).
    UI::Image& AddImage(const std::string& name, Vec2 centre, Vec2 size,
                        Engine::GameObject* parent = nullptr) {
        Engine::GameObject& object = UI::CreateUIObject(name, parent ? parent : canvasObject);
        auto& rect = static_cast<UI::RectTransform&>(object.GetTransform());
        if (!parent) rect.SetAnchors(Vec2(0), Vec2(0));
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(centre);
        return object.AddComponent<UI::Image>();
    }

    PointerRecorder& Record(Engine::GameObject& object, const std::string& label) {
        return object.AddComponent<PointerRecorder>(label, log);
    }
    DragRecorder& RecordDrags(Engine::GameObject& object, const std::string& label) {
        return object.AddComponent<DragRecorder>(label, log);
    }

    // One frame with the mouse at `position` and the primary button `held`.
    void Pointer(Vec2 position, bool held) {
        Engine::Input::SetPointer(position, held);
        Frame();
    }
    void Click(Vec2 position) {
        Pointer(position, true);
        Pointer(position, false);
    }

    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    Engine::GameObject* canvasObject = nullptr;
    UI::Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

}  // namespace UiTesting
