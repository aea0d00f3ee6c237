#pragma once
// The race screen: a progress bar with the player's share of the food eaten so far, set at once each
// time the screen comes up and animated on every change, and a replay button that abandons the race.
#include "framework/ui/CanvasElement.hpp"
#include "platform/engine/Object.hpp"

namespace Vossary {
class GameProgress;
}

namespace Vossary::UI {

class Game : public Pellum::UI::CanvasElement {
public:
    Engine::Ref<GameProgress> progressBar;

    void Subscribe() override;

    void OnProgressChanged();
    void OnReplayClick();

protected:
    void OnStartShowing() override;
};

}  // namespace Vossary::UI
