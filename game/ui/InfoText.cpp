/*
 * Plays a pooled label's two animations, each resetting scale and fade first, because a reused
 * element comes back with the fade at 0 from its last run.
 */
#include "game/ui/InfoText.hpp"

#include "framework/pool/PoolsManager.hpp"
#include "platform/ui/Text.hpp"

namespace Vossary::UI {

using Tweening::Ease;

void InfoText::OnCreate() {
    textComponent = GetGameObject().GetComponent<::UI::Text>();
}

void InfoText::SetText(std::string_view text) {
    textComponent->SetText(text);
}

void InfoText::AnimateTranslateFade() {
    SetScale(1);
    SetFade(1);
    // The target is worked out from the current position, so the text must be placed before this
    // call.
    Sequence({MoveAnchored(GetAnchoredPosition() + TranslateOffset, 0.8f).SetEase(Ease::OutSine)});
    // Runs beside the rise: 0.7 s of hold and 0.1 s of fade end together with the 0.8 s move.
    Sequence({Delay(0.7f), Fade(0, 0.1f).SetEase(Ease::InSine), ReturnToPool()});
}

void InfoText::AnimateScaleFade() {
    SetScale(0);
    SetFade(1);
    Sequence({Scale(1, 0.3f).SetEase(Ease::OutBack), Delay(0.7f), Fade(0, 0.2f).SetEase(Ease::InSine),
              ReturnToPool()});
}

InfoText::Tween InfoText::ReturnToPool() {
    return OnFinish([this] { Pellum::Pool::PoolsManager::ReturnElement(*this); });
}

}  // namespace Vossary::UI
