#pragma once
// Procedural motions that animator states play on named nodes. Each gives an offset from the node's
// rest pose; every motion is at rest at its start, so entering a state never makes a node jump.
#include <string>

#include "platform/engine/Math.hpp"

namespace Render {

enum class MotionKind {
    Idle,    // no offset
    Bob,     // up and down by `amplitude` units, `frequency` times a second
    Waddle,  // rolls side to side by `amplitude` degrees
    Squash,  // flattens by the fraction `amplitude`, widening to keep its bulk
    Spin,    // turns about its up axis by `amplitude` degrees per cycle
    Hop,     // leaps `amplitude` units high, one arc per cycle
    Sink,    // slumps `amplitude` units down over the state's duration and stays there
};

struct Motion {
    MotionKind kind = MotionKind::Idle;
    std::string node;  // path below the animator's object; empty for the object itself
    float amplitude = 0.1f;
    float frequency = 1;  // cycles per second
};

struct MotionOffset {
    Engine::Vec3 position{0};
    Engine::Quat rotation{1, 0, 0, 0};
    Engine::Vec3 scale{1};
};

// The offset `seconds` into a state that lasts `duration` seconds (a state that does not loop holds
// its last pose, so the caller clamps `seconds` for it).
MotionOffset EvaluateMotion(const Motion& motion, float seconds, float duration);

}  // namespace Render
