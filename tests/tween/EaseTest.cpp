/*
 * Compares the easing function with a table of known curve values. A single test walks the rows
 * and evaluates each curve at five evenly spaced times, so covering another curve takes only a new
 * row.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/tween/Ease.hpp"

namespace {

using Tweening::Ease;

// The values stand in the order of the times in At, and both arrays have to change together. Some
// lie outside 0 to 1: OutBack reaches 1.087697 at 0.5 and InBack falls to -0.087698, so a result
// clamped to that range would fail.
struct EaseRow {
    Ease ease;
    std::array<float, 5> values;  // at 0, 0.25, 0.5, 0.75 and 1
};

// Reference values of the customary curves (Penner's equations, overshoot 1.70158).
constexpr EaseRow Rows[] = {
    {Ease::Linear, {0.0f, 0.250000f, 0.500000f, 0.750000f, 1.000000f}},
    {Ease::InSine, {0.0f, 0.076120f, 0.292893f, 0.617317f, 1.000000f}},
    {Ease::OutSine, {0.0f, 0.382683f, 0.707107f, 0.923880f, 1.000000f}},
    {Ease::InOutSine, {0.0f, 0.146447f, 0.500000f, 0.853553f, 1.000000f}},
    {Ease::InQuad, {0.0f, 0.062500f, 0.250000f, 0.562500f, 1.000000f}},
    {Ease::OutQuad, {0.0f, 0.437500f, 0.750000f, 0.937500f, 1.000000f}},
    {Ease::InOutQuad, {0.0f, 0.125000f, 0.500000f, 0.875000f, 1.000000f}},
    {Ease::InCubic, {0.0f, 0.015625f, 0.125000f, 0.421875f, 1.000000f}},
    {Ease::OutCubic, {0.0f, 0.578125f, 0.875000f, 0.984375f, 1.000000f}},
    {Ease::InOutCubic, {0.0f, 0.062500f, 0.500000f, 0.937500f, 1.000000f}},
    {Ease::InQuart, {0.0f, 0.003906f, 0.062500f, 0.316406f, 1.000000f}},
    {Ease::OutQuart, {0.0f, 0.683594f, 0.937500f, 0.996094f, 1.000000f}},
    {Ease::InOutQuart, {0.0f, 0.031250f, 0.500000f, 0.968750f, 1.000000f}},
    {Ease::InQuint, {0.0f, 0.000977f, 0.031250f, 0.237305f, 1.000000f}},
    {Ease::OutQuint, {0.0f, 0.762695f, 0.968750f, 0.999023f, 1.000000f}},
    {Ease::InOutQuint, {0.0f, 0.015625f, 0.500000f, 0.984375f, 1.000000f}},
    {Ease::InExpo, {0.0f, 0.005524f, 0.031250f, 0.176777f, 1.000000f}},
    {Ease::OutExpo, {0.0f, 0.823223f, 0.968750f, 0.994476f, 1.000000f}},
    {Ease::InOutExpo, {0.0f, 0.015625f, 0.500000f, 0.984375f, 1.000000f}},
    {Ease::InCirc, {0.0f, 0.031754f, 0.133975f, 0.338562f, 1.000000f}},
    {Ease::OutCirc, {0.0f, 0.661438f, 0.866025f, 0.968246f, 1.000000f}},
    {Ease::InOutCirc, {0.0f, 0.066987f, 0.500000f, 0.933013f, 1.000000f}},
    {Ease::InBack, {0.0f, -0.064137f, -0.087698f, 0.182590f, 1.000000f}},
    {Ease::OutBack, {0.0f, 0.817410f, 1.087697f, 1.064137f, 1.000000f}},
    {Ease::InOutBack, {0.0f, -0.099682f, 0.500000f, 1.099682f, 1.000000f}},
    {Ease::InElastic, {0.0f, -0.005524f, -0.015625f, 0.088388f, 1.000000f}},
    {Ease::OutElastic, {0.0f, 0.911612f, 1.015625f, 1.005524f, 1.000000f}},
    {Ease::InOutElastic, {0.0f, 0.011969f, 0.500000f, 0.988031f, 1.000000f}},
    {Ease::InBounce, {0.0f, 0.027344f, 0.234375f, 0.527344f, 1.000000f}},
    {Ease::OutBounce, {0.0f, 0.472656f, 0.765625f, 0.972656f, 1.000000f}},
    {Ease::InOutBounce, {0.0f, 0.117188f, 0.500000f, 0.882812f, 1.000000f}},
};

// As an example, OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, the second value of its row.
TEST(Ease, MatchesTheReferenceCurves) {
    constexpr std::array<float, 5> At = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (const EaseRow& row : Rows) {
        for (std::size_t i = 0; i < At.size(); ++i) {
            // The table is rounded to six decimals, an error of at most 0.0000005, so the
            // tolerance leaves room for float arithmetic as well. A mismatch does not stop the
            // loops, and the message gives the curve as its enum number together with the time.
            EXPECT_NEAR(Tweening::Evaluate(row.ease, At[i]), row.values[i], 1e-5f)
                << "ease " << static_cast<int>(row.ease) << " at " << At[i];
        }
    }
}

}  // namespace
