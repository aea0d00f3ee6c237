#pragma once
// The tween manager: builds tweens and sequences and advances them. It knows nothing of any clock;
// the frame loop calls Update once per phase with the frame's scaled and unscaled time.
#include <cstddef>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/tween/Function.hpp"
#include "platform/tween/Settings.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/Values.hpp"

namespace Tweening {

namespace detail {
class Core;
}

class Tweens {
public:
    explicit Tweens(Settings settings = {});
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The instance the engine drives every frame.
    static Tweens& GetDefault();

    // New defaults for tweens built from now on, and room reserved for more; storage never shrinks.
    void Setup(Settings settings);

    // Advances the tweens of `phase`: time-scale independent ones by unscaledDelta, the others by
    // scaledDelta. Tweens built during the call start with the next one.
    void Update(UpdatePhase phase, float scaledDelta, float unscaledDelta);

    // From the getter's value when the tween starts playing to endValue. T: float, glm::vec2,
    // glm::vec3, glm::quat (the short way round) or glm::vec4 (a colour). Without a getter or a
    // setter nothing is built and the handle is inactive.
    template <Tweenable T>
    Tween To(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter, T endValue,
             float duration) {
        return CreateValue(detail::ValueTraits<T>::Kind, detail::ValueTraits<T>::Pack(endValue),
                           std::move(getter).Release(), std::move(setter).Release(), duration);
    }

    // Shakes a position around the value it has when the shake starts and ends back there.
    // strength: the largest offset per axis; vibrato: direction changes per second; randomness:
    // degrees (0..180) a swing may turn away from straight back; snapping: whole units only;
    // fadeOut: the swings die down toward the end.
    Tween Shake(Getter<glm::vec3> getter, Setter<glm::vec3> setter, float duration, glm::vec3 strength,
                int vibrato = 10, float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    Tween Shake(Getter<glm::vec3> getter, Setter<glm::vec3> setter, float duration, float strength,
                int vibrato = 10, float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

    // Types `text` in, one character (code point) at a time; the setter sees each new prefix. The
    // view is only valid during the call.
    Tween TypeText(Setter<std::string_view> setter, std::string_view text, float duration);

    Sequence CreateSequence();

    // Tweens and sequences alive, nested ones included.
    std::size_t GetActiveCount() const;

private:
    friend class detail::Handle;
    friend class Sequence;

    Tween CreateValue(detail::NodeKind kind, glm::vec4 end, detail::Accessor get, detail::Accessor set,
                      float duration);
    Tween MakeTween(std::uint32_t slot);
    bool HasAccess(bool present);  // logs a tween that cannot be built
    detail::Core& GetCore() { return *core; }

    std::unique_ptr<detail::Core> core;
};

}  // namespace Tweening
