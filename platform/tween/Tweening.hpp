/*
 * Free functions that pass every request to the one manager Tweens::GetDefault returns, so tweens,
 * sequences and settings made through them share the same storage. Getters and setters come in by
 * value and are moved along, and the manager's handle is returned unchanged, inactive if a getter
 * or setter was empty. Time does not advance here: these tweens move when Update is called on that
 * same manager.
 */
#pragma once
// The tweening library in one include, with shortcuts that build on the default manager.
//
//   Tweening::Sequence pulse = Tweening::CreateSequence();
//   pulse.Append(Tweening::To<float>(getScale, setScale, 1.2f, 0.2f).SetEase(Tweening::Ease::InOutSine))
//       .Append(Tweening::To<float>(getScale, setScale, 1.0f, 0.2f))
//       .SetLoops(-1)
//       .SetTarget(object.GetLifetime());
#include <string_view>
#include <type_traits>

#include "platform/tween/Ease.hpp"
#include "platform/tween/Function.hpp"
#include "platform/tween/Settings.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/Tweens.hpp"

namespace Tweening {

inline void Setup(Settings settings) {
    Tweens::GetDefault().Setup(std::move(settings));
}

// type_identity_t keeps the getter and setter out of deduction, so lambdas convert to them and T
// comes from endValue or is written out. An end value of 1.2f gives float; a plain 1 would give
// int, which is not Tweenable.
template <Tweenable T>
Tween To(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter, T endValue,
         float duration) {
    return Tweens::GetDefault().To<T>(std::move(getter), std::move(setter), endValue, duration);
}

inline Tween Shake(Getter<glm::vec3> getter, Setter<glm::vec3> setter, float duration, glm::vec3 strength,
                   int vibrato = 10, float randomness = 90.0f, bool snapping = false, bool fadeOut = true) {
    return Tweens::GetDefault().Shake(std::move(getter), std::move(setter), duration, strength, vibrato,
                                      randomness, snapping, fadeOut);
}

// glm's one-number vec3 constructor is explicit, so a plain float needs this overload; 0.5f means
// up to 0.5 on each axis.
inline Tween Shake(Getter<glm::vec3> getter, Setter<glm::vec3> setter, float duration, float strength,
                   int vibrato = 10, float randomness = 90.0f, bool snapping = false, bool fadeOut = true) {
    return Tweens::GetDefault().Shake(std::move(getter), std::move(setter), duration, strength, vibrato,
                                      randomness, snapping, fadeOut);
}

inline Tween TypeText(Setter<std::string_view> setter, std::string_view text, float duration) {
    return Tweens::GetDefault().TypeText(std::move(setter), text, duration);
}

inline Sequence CreateSequence() {
    return Tweens::GetDefault().CreateSequence();
}

}  // namespace Tweening
