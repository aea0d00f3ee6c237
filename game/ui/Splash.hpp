#pragma once
// Covers the world with an opaque background while the level is rebuilt: at application start, and at
// every requested reset, where it fades in first. The rebuild always runs under full cover.
#include "framework/ui/CanvasElement.hpp"
#include "platform/engine/Object.hpp"

namespace Vossary::UI {

class Splash : public Pellum::UI::CanvasElement {
public:
    Engine::Ref<Pellum::Core::Base> background;
    float fadeInTime = 0;
    float fadeOutTime = 0;

    void Subscribe() override;

    void OnSceneLoaded();
    void OnRequestSplash();

private:
    // Replaces whatever the cover was doing, so that an earlier fade-out cannot hide the splash in
    // the middle of a new rebuild.
    void RunOnBackground(std::initializer_list<Tween> steps);
    Tween FadeOut();
};

}  // namespace Vossary::UI
