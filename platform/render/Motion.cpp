/*
 * Computes a motion's offset purely from the time passed in, keeping no state, so the same inputs
 * give the same pose and callers may jump to any time.
 */
#include "platform/render/Motion.hpp"

#include <cmath>
#include <numbers>

namespace Render {

MotionOffset EvaluateMotion(const Motion& motion, float seconds, float duration) {
    const float cycles = seconds * motion.frequency;
    const float phase = 2 * std::numbers::pi_v<float> * cycles;
    const float swell = 0.5f * (1 - std::cos(phase));  // 0 at the start of every cycle, 1 halfway
    const float a = motion.amplitude;
    MotionOffset offset;
    switch (motion.kind) {
        case MotionKind::Idle:
            break;
        case MotionKind::Bob:
            offset.position.y = a * swell;
            break;
        case MotionKind::Waddle:
            offset.rotation = Engine::Math::AngleAxis(a * std::sin(phase), Engine::Math::Forward);
            break;
        case MotionKind::Squash:
            // With amplitude 0.2, halfway through a cycle the height is 0.8 and both widths are
            // 1.1, which keeps the volume close to 1.
            offset.scale = {1 + a * swell * 0.5f, 1 - a * swell, 1 + a * swell * 0.5f};
            break;
        case MotionKind::Spin:
            offset.rotation = Engine::Math::AngleAxis(a * cycles, Engine::Math::Up);
            break;
        case MotionKind::Hop: {
            const float f = cycles - std::floor(cycles);
            // A parabola over the cycle's fraction: 0 at both ends and exactly the amplitude at f
            // = 0.5.
            offset.position.y = a * 4 * f * (1 - f);
            break;
        }
        case MotionKind::Sink: {
            // Without a positive duration the node is fully sunk at once, which also avoids
            // dividing by zero.
            const float t = duration > 0 ? Engine::Math::Clamp01(seconds / duration) : 1.0f;
            offset.position.y = -a * t * t * (3 - 2 * t);
            break;
        }
    }
    return offset;
}

}  // namespace Render
