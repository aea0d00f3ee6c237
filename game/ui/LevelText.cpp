/*
 * Finds the label at creation and writes the level on enabling, so a level change shows at the
 * next enabling.
 */
#include "game/ui/LevelText.hpp"

#include <string>

#include "game/state/LevelsManager.hpp"
#include "platform/ui/Text.hpp"

namespace Vossary::UI {

void LevelText::OnCreate() {
    text = GetGameObject().GetComponent<::UI::Text>();
}

void LevelText::OnEnable() {
    const std::string number = std::to_string(LevelsManager::GetLevel());
    text->SetText(withLevelPrefix ? "LEVEL " + number : number);
}

}  // namespace Vossary::UI
