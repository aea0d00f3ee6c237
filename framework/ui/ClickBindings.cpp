/*
 * Turns a JSON list of object paths and method names into subscriptions on a click event. Read
 * checks each entry and defers it, because the target object is only known to the deferred
 * callback. That callback searches the table filled by Register and returns an error text when
 * Bind finds no match.
 */
#include "framework/ui/ClickBindings.hpp"

namespace Pellum::UI {

std::vector<ClickMethods::Entry>& ClickMethods::Entries() {
    // Built on first use, so registrations made during static initialisation find it ready.
    static std::vector<Entry> entries;
    return entries;
}

bool ClickMethods::Bind(Engine::GameObject& object, std::string_view name, ::UI::ClickEvent& event) {
    for (const auto& component : object.GetAllComponents()) {
        for (const Entry& entry : Entries()) {
            // Classes may share a method name: the cast inside bind turns down the wrong class and
            // the search goes on.
            if (entry.name == name && entry.bind(*component, event)) return true;
        }
    }
    return false;
}

}  // namespace Pellum::UI

namespace Engine {

void FieldCodec<::UI::ClickEvent>::Read(const JsonValue& j, ::UI::ClickEvent& out, LoadContext& c) {
    if (!j.is_array()) c.Fail("expected a list of {\"ref\": \"path\", \"method\": \"name\"}");
    out.RemoveAll();
    for (const JsonValue& binding : j) {
        if (!binding.is_object() || !binding.contains("ref") || !binding["ref"].is_string() ||
            !binding.contains("method") || !binding["method"].is_string()) {
            c.Fail("expected {\"ref\": \"path\", \"method\": \"name\"}");
        }
        ::UI::ClickEvent* slot = &out;
        // slot is a raw pointer, so the event must keep its address until the callback has run.
        c.Defer(binding["ref"].get<std::string>(),
                [slot, method = binding["method"].get<std::string>()](GameObject& target) -> std::string {
                    if (Pellum::UI::ClickMethods::Bind(target, method, *slot)) return {};
                    return "object '" + target.GetName() + "' has no click handler '" + method + "'";
                });
    }
}

}  // namespace Engine
