#pragma once
// The player's share of the race as a bar: on a screen, or placed in the world with a pointer in the
// colour of the side that leads (a tie shows the player's colour).
#include "framework/core/Base.hpp"
#include "platform/engine/Object.hpp"

namespace UI {
class Image;
}

namespace Vossary {

namespace UI {
class IProgressBar;
}

class GameProgress : public Pellum::Core::Base {
public:
    Engine::Ref<UI::IProgressBar> playerProgressBar;

    void SetPlayerProgressForce(float progress);
    void SetPlayerProgress(float progress);
};

class WorldSpaceGameProgress : public Pellum::Core::Base {
public:
    Engine::Ref<::UI::Image> pointer;
    Engine::Color playerWinColor{0, 0, 1, 1};
    Engine::Color enemyWinColor{1, 0, 0, 1};
    Engine::Ref<UI::IProgressBar> playerProgressBar;

    void SetPlayerProgressForce(float progress);
    void SetPlayerProgress(float progress);

    void OnAfterGenerationPostReset();
    void OnProgressChanged();

protected:
    void OnCreate() override;

private:
    void ColorPointer(float progress);
};

}  // namespace Vossary
