#pragma once
// Click handlers by name, so that documents can bind a button's click event to a component's
// method the way the editor does:
//
//     "onClick": [{"ref": "Canvas/Start", "method": "Click_Play"}]
//
// Each entry names an object of the same document and a parameterless method registered for one of
// its components' classes (ClickMethods::Register<Start>("Click_Play", &Start::Click_Play)). The
// listener holds the component weakly: once it is destroyed the listener does nothing.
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
            {std::move(name), [method](Engine::Component& component) -> std::function<void()> {
                 auto* receiver = dynamic_cast<T*>(&component);
                 if (!receiver) return {};
                 return [ref = Engine::Ref<T>(receiver), method] {
                     if (T* alive = ref.Get()) (alive->*method)();
                 };
             }});
    }

    // A listener calling the method `name` on the first component of `object` that has it; empty
    // when none has.
    static std::function<void()> Bind(Engine::GameObject& object, std::string_view name);

private:
    struct Entry {
        std::string name;
        std::function<std::function<void()>(Engine::Component&)> bind;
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
