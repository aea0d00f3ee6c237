/*
 * Draws a new name each time the component is enabled and writes it to the Text on the same
 * object, if there is one.
 */
#include "game/race/RandomName.hpp"

#include "game/race/RandomNameAndCountryManager.hpp"
#include "platform/ui/Text.hpp"

namespace Vossary::UI {

void RandomName::OnEnable() {
    const RandomNameAndCountryManager* manager = RandomNameAndCountryManager::GetInstance();
    if (!manager) return;
    if (::UI::Text* label = GetGameObject().GetComponent<::UI::Text>())
        label->SetText(manager->GetRandomName());
}

}  // namespace Vossary::UI
