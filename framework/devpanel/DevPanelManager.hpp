#pragma once
// The hidden developer panel's controller: three fingers on the screen (or the D key) open the
// panel; from there a level can be chosen, and game time frozen and thawed again.
#include <functional>
#include <string_view>

#include "framework/utils/BaseSingleton.hpp"

namespace Pellum::DevPanel {

class DevPanelManager : public Utils::BaseSingleton<DevPanelManager> {
public:
    // Preference key of the count of completed levels; the game keeps its level there.
    static constexpr std::string_view LevelKey = "level";

    // Whether the panel can be opened at all.
    bool isDebugPanelActive = true;

    // Stores `level` as the count of completed levels (so it plays as level number `level` + 1)
    // and asks for a reset, which builds it.
    static void SelectLevel(int level);
    static void PauseGame();
    static void ResumeGame();
    // Inferred from the time scale alone: anything below 0.1 counts as paused.
    static bool IsGamePaused();

    // The panel offers one button per authored level; the game tells it how many there are.
    static void SetLevelsCountSource(std::function<int()> source) { levelsCountSource = std::move(source); }
    // 0 while the game has not said.
    static int GetLevelsCount() { return levelsCountSource ? levelsCountSource() : 0; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    // A reset always unfreezes time, without a resume: hidden elements stay hidden until then.
    void OnBeforeGenerationReset();

    static inline std::function<int()> levelsCountSource;
};

}  // namespace Pellum::DevPanel
