/*
 * Computes easing curves as plain functions without state, chosen by the switch in Evaluate. The
 * power, exponential and circular families supply only an "in" function, from which Out and InOut
 * build the other two; sine, back, elastic and bounce have some forms written out directly.
 * Progress is not clamped here, so callers must keep it within 0..1 for curves that depend on it.
 */
#include "platform/tween/Ease.hpp"

#include <cmath>
#include <numbers>

namespace Tweening {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

float Power(float t, int exponent) {
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i) result *= t;
    return result;
}

// The "out" and "in-out" forms of every curve derive from its "in" form.
float Out(float (*in)(float), float t) {
    return 1.0f - in(1.0f - t);
}
float InOut(float (*in)(float), float t) {
    // Each half runs the in curve at double speed and half height, the second one mirrored, so
    // they meet at 0.5. InQuad at 0.75 gives 1 - 0.25 * 0.5 = 0.875.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InSine(float t) {
    return 1.0f - std::cos(t * Pi * 0.5f);
}
float InQuad(float t) {
    return Power(t, 2);
}
float InCubic(float t) {
    return Power(t, 3);
}
float InQuart(float t) {
    return Power(t, 4);
}
float InQuint(float t) {
    return Power(t, 5);
}
float InExpo(float t) {
    // The formula yields 2^-10, about 0.001, at zero, so the start is pinned to 0.
    return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
}
float InCirc(float t) {
    // Needs t within -1..1; beyond that the root's argument is negative and the result is NaN.
    return 1.0f - std::sqrt(1.0f - t * t);
}
float InBack(float t) {
    // The bracket stays negative until t reaches about 0.63, which makes the dip below zero; at 1
    // it comes to 1.
    return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
}
float InElastic(float t) {
    // At 0 the formula would give about -0.0005, so both ends are returned exactly.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * Pi / 3.0f));
}
// Its own form: the usual in-out elastic rings with a longer period than the in curve.
float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // At 0.5 the ring is sin(-pi/2) = -1, so both branches below give 0.5 and join without a jump.
    const float ring = std::sin((20.0f * t - 11.125f) * (2.0f * Pi / 4.5f));
    return t < 0.5f ? -0.5f * std::exp2(20.0f * t - 10.0f) * ring
                    : 0.5f * std::exp2(-20.0f * t + 10.0f) * ring + 1.0f;
}
// Four parabolas. N is D squared, so the first reaches 1 at 1 / D; each later one is shifted to
// the middle of its interval and lifted until it touches 1 at both borders, as in 7.5625 * (0.5 /
// 2.75)^2 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float N = 7.5625f;
    constexpr float D = 2.75f;
    if (t < 1.0f / D) return N * t * t;
    if (t < 2.0f / D) {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// The in-out back curve overshoots by a larger factor on each half, as is customary.
float InOutBack(float t) {
    constexpr float S = BackOvershoot * 1.525f;
    if (t < 0.5f) {
        const float x = 2.0f * t;
        return x * x * ((S + 1.0f) * x - S) * 0.5f;
    }
    // Runs from -1 to 0; at -1 the result is (-1 + 2) * 0.5 = 0.5, where the first half ends.
    const float x = 2.0f * t - 2.0f;
    return (x * x * ((S + 1.0f) * x + S) + 2.0f) * 0.5f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            // Equals Out(InSine, t), because cos(pi/2 - x) = sin(x).
            return std::sin(t * Pi * 0.5f);
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(Pi * t);
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return Out(InQuad, t);
        case Ease::InOutQuad:
            return InOut(InQuad, t);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return Out(InCubic, t);
        case Ease::InOutCubic:
            return InOut(InCubic, t);
        case Ease::InQuart:
            return InQuart(t);
        case Ease::OutQuart:
            return Out(InQuart, t);
        case Ease::InOutQuart:
            return InOut(InQuart, t);
        case Ease::InQuint:
            return InQuint(t);
        case Ease::OutQuint:
            return Out(InQuint, t);
        case Ease::InOutQuint:
            return InOut(InQuint, t);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return Out(InExpo, t);
        case Ease::InOutExpo:
            return InOut(InExpo, t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return Out(InCirc, t);
        case Ease::InOutCirc:
            return InOut(InCirc, t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return Out(InBack, t);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return Out(InElastic, t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(InBounce, t);
    }
    // A value outside the enumerators plays as linear.
    return t;
}

}  // namespace Tweening
