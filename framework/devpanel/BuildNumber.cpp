#include "framework/devpanel/BuildNumber.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/ui/Text.hpp"

namespace Pellum::DebugPanel::UI {

void BuildNumber::OnEnable() {
    ::UI::Text* text = GetGameObject().GetComponent<::UI::Text>();
    // The label is part of the component's set-up, as if it came with it.
    if (!text) text = &GetGameObject().AddComponent<::UI::Text>();
    text->SetText("v" + applicationVersion);
}

}  // namespace Pellum::DebugPanel::UI
