#include "framework/ui/ClickBindings.hpp"

namespace Pellum::UI {

std::vector<ClickMethods::Entry>& ClickMethods::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

std::function<void()> ClickMethods::Bind(Engine::GameObject& object, std::string_view name) {
    for (const auto& component : object.GetAllComponents()) {
        for (const Entry& entry : Entries()) {
            if (entry.name != name) continue;
            if (auto listener = entry.bind(*component)) return listener;
        }
    }
    return {};
}

}  // namespace Pellum::UI

namespace Engine {

void FieldCodec<::UI::ClickEvent>::Read(const JsonValue& j, ::UI::ClickEvent& out, LoadContext& c) {
    if (!j.is_array()) c.Fail("expected a list of {\"ref\": \"path\", \"method\": \"name\"}");
    out.RemoveAllListeners();
    for (const JsonValue& binding : j) {
        if (!binding.is_object() || !binding.contains("ref") || !binding["ref"].is_string() ||
            !binding.contains("method") || !binding["method"].is_string()) {
            c.Fail("expected {\"ref\": \"path\", \"method\": \"name\"}");
        }
        ::UI::ClickEvent* slot = &out;
        c.Defer(binding["ref"].get<std::string>(),
                [slot, method = binding["method"].get<std::string>()](GameObject& target) -> std::string {
                    auto listener = Pellum::UI::ClickMethods::Bind(target, method);
                    if (!listener)
                        return "object '" + target.GetName() + "' has no click handler '" + method + "'";
                    slot->AddListener(std::move(listener));
                    return {};
                });
    }
}

}  // namespace Engine
