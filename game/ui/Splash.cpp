#include "game/ui/Splash.hpp"

#include "framework/core/Events.hpp"

namespace Vossary::UI {

using Pellum::Events;
using Pellum::Handler;
using Tweening::Ease;

void Splash::Subscribe() {
    subscriptions.Add(Events::SceneLoaded, this, &Splash::OnSceneLoaded);
    subscriptions.Add(Events::RequestSplash, this, &Splash::OnRequestSplash);
}

// The reset raises its events synchronously, so the start screen is set up behind the cover before
// the fade-out begins.
void Splash::OnSceneLoaded() {
    Show();
    background->SetFade(1);
    Events::RequestForceReset.Call();
    RunOnBackground({FadeOut(), background->OnFinish([this] { Hide(); })});
}

void Splash::OnRequestSplash() {
    Show();
    background->SetFade(0);
    RunOnBackground({background->Fade(1, fadeInTime).SetEase(Ease::InSine),
                     background->OnFinish([] { Events::RequestForceReset.Call(); }), FadeOut(),
                     background->OnFinish([this] { Hide(); })});
}

void Splash::RunOnBackground(std::initializer_list<Tween> steps) {
    background->KillSequences(false);
    background->Sequence(steps);
}

Splash::Tween Splash::FadeOut() {
    return background->Fade(0, fadeOutTime).SetEase(Ease::InSine);
}

}  // namespace Vossary::UI
