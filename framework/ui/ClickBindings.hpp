#pragma once
// Click handlers by name, so that documents can bind a button's click event to a component's
// method the way the editor does:
//
//     "onClick": [{"ref": "Canvas/Start", "method": "Click_Play"}]
//
// Each entry names an object of the same document and a parameterless method registered for one of
// its components' classes (ClickMethods::Register<Start>("Click_Play", &Start::Click_Play)). The
// component subscribes through its own subscriptions, so the click leaves with the component.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/ClickEvent.hpp"

namespace Pellum::UI {

class ClickMethods {
public:
    template <class T>
    static void Register(std::string name, void (T::*method)()) {
        Entries().push_back(
            {std::move(name), [method](Engine::Component& component, ::UI::ClickEvent& event) {
                 auto* receiver = dynamic_cast<T*>(&component);
                 if (receiver) receiver->subscriptions.Add(event, receiver, method, event.GetLifetime());
                 return receiver != nullptr;
             }});
    }

    // Subscribes the method `name` of the first component of `object` that has it to `event`; false
    // when none has.
    static bool Bind(Engine::GameObject& object, std::string_view name, ::UI::ClickEvent& event);

private:
    struct Entry {
        std::string name;
        std::function<bool(Engine::Component&, ::UI::ClickEvent&)> bind;
    };
    static std::vector<Entry>& Entries();
};

}  // namespace Pellum::UI

namespace Engine {

template <>
struct FieldCodec<::UI::ClickEvent> {
    static void Read(const JsonValue& j, ::UI::ClickEvent& out, LoadContext& c);
};

}  // namespace Engine
