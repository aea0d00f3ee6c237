#pragma once
// Easing curves: map the linear progress of a tween (0..1) to the progress of its value.
#include <cstdint>

namespace Tweening {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// How far the back curves swing past their ends.
inline constexpr float BackOvershoot = 1.70158f;

// Every curve passes through (0, 0) and (1, 1); back and elastic leave 0..1 in between.
float Evaluate(Ease ease, float t);

}  // namespace Tweening
