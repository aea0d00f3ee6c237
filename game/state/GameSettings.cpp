#include "game/state/GameSettings.hpp"

#include <string>

namespace Vossary {

void GameSettings::LevelSettings::Validate() {
    if (loopLevelsFromLevel <= 0) loopLevelsFromLevel = 1;
    const int count = static_cast<int>(levels.size());
    if (loopLevelsFromLevel > count) loopLevelsFromLevel = count;
}

void GameSettings::OnLoaded() {
    Validate();
    for (std::size_t index = 0; index < levelSettings.levels.size(); ++index) {
        if (!levelSettings.levels[index]) {
            throw Engine::AssetError("levelSettings.levels[" + std::to_string(index) +
                                     "]: expected a level template");
        }
    }
}

}  // namespace Vossary
