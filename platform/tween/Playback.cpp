// How time moves tweens and sequences: cycles and loops, easing, steps of a sequence reached in
// order, callbacks fired once as the playhead passes them.
#include <algorithm>
#include <cmath>
#include <glm/ext/quaternion_exponential.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "platform/tween/Core.hpp"
#include "platform/tween/Utf8.hpp"

namespace Tweening::detail {

namespace {

// Slerps between the ends, then adds the whole cycle's turn once per increment: for a 90 degree
// turn, progress 0.5 with two increments gives 45 + 180 = 225 degrees. Unlike slerp, pow does not
// pick the short way itself, so it relies on the sign ReadStart chose for the end.
glm::quat Rotation(const Node& node, float progress, float increments) {
    const glm::quat from = UnpackRotation(node.start);
    const glm::quat to = UnpackRotation(node.end);
    glm::quat rotation = glm::slerp(from, to, progress);
    if (increments != 0.0f) rotation = glm::pow(to * glm::inverse(from), increments) * rotation;
    return glm::normalize(rotation);
}

}  // namespace

// Works out where delta leads without changing the node; Goto applies the result. With duration 1,
// 3 loops, cycle 0 and time 0.5, a delta of 4 gives 4.5, of which at most 2 whole cycles are
// taken; the remaining 2.5 is clamped to 1, the end of cycle 2.
Core::Position Core::Advance(const Node& node, float delta) const {
    const bool endless = node.loops < 0;
    const std::int32_t last = endless ? std::numeric_limits<std::int32_t>::max() : node.loops - 1;
    std::int32_t cycle = std::min(node.cycle, last);
    if (node.duration <= 0.0f) {
        // A cycle of no length: finite loops all play at once, endless ones one cycle per update.
        if (!endless) return {last, 0.0f};
        return {node.started ? cycle + 1 : cycle, 0.0f};
    }
    float time = node.time + delta;
    if (time >= node.duration) {
        // Capping at the cycles left keeps time at or above the duration in the last cycle, and
        // the clamp below makes it exactly the duration, which Goto recognises as the end.
        const float whole = std::min(std::floor(time / node.duration), static_cast<float>(last - cycle));
        const auto cycles = static_cast<std::int32_t>(whole);
        cycle += cycles;
        time -= static_cast<float>(cycles) * node.duration;
    }
    return {cycle, std::clamp(time, 0.0f, node.duration)};
}

bool Core::DropIfTargetGone(std::uint32_t slot) {
    // The flag is tested first because an empty weak_ptr also counts as expired; without it, a
    // tween that was given no target would be destroyed.
    if (!At(slot).hasTarget || !Cold(slot).target.expired()) return false;
    Log(LogLevel::Verbose, "killed a tween whose target was destroyed");
    Destroy(slot);
    return true;
}

void Core::Goto(std::uint32_t slot, Position position, bool fire, int inheritedIncrements) {
    Node& node = At(slot);
    // Taken before any setter or callback runs: one of them may kill this tween and its slot may
    // be handed out again, so slot and generation together tell whether it is still the same one.
    const std::uint32_t generation = node.generation;
    if (DropIfTargetGone(slot)) return;
    const bool first = !node.started;
    node.started = true;
    if (node.kind == NodeKind::Sequence) {
        GotoInSequence(slot, position, fire, inheritedIncrements);
    } else {
        ApplyValue(slot, position, inheritedIncrements, first);
    }
    if (!IsAlive(slot, generation)) return;  // a setter or callback killed it
    // Stored after the move, because GotoInSequence reads the old cycle from the node to know
    // which cycles it still has to play.
    node.cycle = position.cycle;
    node.time = position.time;
    const bool atEnd = node.loops >= 0 && position.cycle >= node.loops - 1 && position.time >= node.duration;
    const bool justCompleted = atEnd && !node.completed;
    // Updated even when callbacks are off. Moving back from the end clears it, so arriving again
    // can fire onComplete again, while staying there does not.
    node.completed = atEnd;
    if (!fire) return;
    if (node.hasOnUpdate) Fire(slot, &NodeCold::onUpdate);
    if (justCompleted && IsAlive(slot, generation)) Fire(slot, &NodeCold::onComplete);
}

// A child's time inside its parent spans all of the child's cycles.
void Core::GotoLocal(std::uint32_t slot, float localTime, bool fire, int inheritedIncrements) {
    // With duration 2 and 3 loops, local time 5 becomes cycle 2, time 1, and local time 6 becomes
    // cycle 2, time 2, not a fourth cycle. An endless child counts as a single cycle.
    const Node& node = At(slot);
    const std::int32_t last = std::max(node.loops, 1) - 1;
    if (node.duration <= 0.0f) {
        Goto(slot, {last, 0.0f}, fire, inheritedIncrements);
        return;
    }
    const std::int32_t cycle = std::min(static_cast<std::int32_t>(localTime / node.duration), last);
    const float time = std::clamp(localTime - static_cast<float>(cycle) * node.duration, 0.0f, node.duration);
    Goto(slot, {cycle, time}, fire, inheritedIncrements);
}

// Called on the first move only, so the tween departs from whatever the getter returns at that
// moment.
void Core::ReadStart(std::uint32_t slot) {
    Node& node = At(slot);
    Accessor& get = Cold(slot).get;
    switch (node.kind) {
        case NodeKind::Float:
            node.start = ValueTraits<float>::Pack(get.Call<float>());
            break;
        case NodeKind::Vec2:
            node.start = ValueTraits<glm::vec2>::Pack(get.Call<glm::vec2>());
            break;
        case NodeKind::Vec3:
        case NodeKind::Shake:
            node.start = ValueTraits<glm::vec3>::Pack(get.Call<glm::vec3>());
            break;
        case NodeKind::Color:
            node.start = get.Call<glm::vec4>();
            break;
        case NodeKind::Quat:
            node.start = ValueTraits<glm::quat>::Pack(get.Call<glm::quat>());
            // q and -q are the same rotation: take the one that turns the short way.
            if (glm::dot(node.start, node.end) < 0.0f) node.end = -node.end;
            break;
        case NodeKind::Text:
        case NodeKind::Sequence:
            break;
    }
}

void Core::ApplyValue(std::uint32_t slot, Position position, int inheritedIncrements, bool first) {
    if (first) ReadStart(slot);
    Node& node = At(slot);
    // Depends on the order of NodeKind: kinds up to Color go through ApplyNumber, the others
    // through ApplySpecial.
    if (node.kind <= NodeKind::Color) {
        ApplyNumber(node, position.cycle, CycleProgress(node, position.time), inheritedIncrements);
        return;
    }
    const float progress = Eased(node, position.cycle, CycleProgress(node, position.time));
    // Own and inherited cycles add up: cycle 2 of an incremental tween with 3 inherited increments
    // counts as 5.
    const auto increments = static_cast<float>((node.loopType == LoopType::Incremental ? position.cycle : 0) +
                                               inheritedIncrements);
    ApplySpecial(slot, progress, increments);
}

void Core::ApplySpecial(std::uint32_t slot, float progress, float increments) {
    Node& node = At(slot);
    NodeCold& cold = Cold(slot);
    switch (node.kind) {
        case NodeKind::Quat:
            node.set.Call<void, glm::quat>(Rotation(node, progress, increments));
            break;
        case NodeKind::Shake: {
            glm::vec3 position = glm::vec3(node.start) + ShakeOffset(cold.shake, node.duration, progress);
            if (cold.shake.snapping) position = glm::round(position);
            node.set.Call<void, glm::vec3>(position);
            break;
        }
        case NodeKind::Text: {
            // Clamped because back and elastic curves leave 0..1. With 10 characters, progress
            // 0.37 shows 3, and the setter runs only when that count changes.
            const float shown = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(cold.textLength);
            const auto count = std::min(static_cast<std::uint32_t>(shown), cold.textLength);
            if (count == cold.shownCharacters) break;
            cold.shownCharacters = count;
            node.set.Call<void, std::string_view>(CodePointPrefix(cold.text, count));
            break;
        }
        default:
            break;
    }
}

void Core::GotoInSequence(std::uint32_t slot, Position position, bool fire, int inheritedIncrements) {
    Node& node = At(slot);
    NodeCold& cold = Cold(slot);
    const std::uint32_t generation = node.generation;
    const bool yoyo = node.loopType == LoopType::Yoyo;
    // A function rather than a value, since node.cycle changes in the loops below and the children
    // must be rewound with the new cycle's count.
    const auto increments = [&] {
        return inheritedIncrements + (node.loopType == LoopType::Incremental ? node.cycle : 0);
    };
    const auto cycleEnd = [&](std::int32_t cycle) { return IsBackward(node, cycle) ? 0.0f : node.duration; };
    // Crossed cycles are played one by one so that their steps are still reached. With linear
    // ease, a restarting sequence of duration 2 going from 1.5 to 0.5 of the next cycle moves 1.5
    // to 2, rewinds its children, then moves 0 to 0.5.
    while (node.cycle < position.cycle) {
        Move(slot, cold.innerPos, cycleEnd(node.cycle), fire, increments());
        if (!IsAlive(slot, generation)) return;
        ++node.cycle;
        if (yoyo) continue;  // a yoyo turns where it is
        RewindChildren(slot, increments());
        if (!IsAlive(slot, generation)) return;
        cold.innerPos = 0.0f;
        node.entering = true;
    }
    // Only a parent playing backwards takes a child back through its cycles.
    while (node.cycle > position.cycle) {
        Move(slot, cold.innerPos, node.duration - cycleEnd(node.cycle), fire, increments());
        if (!IsAlive(slot, generation)) return;
        --node.cycle;
        if (yoyo) continue;
        node.entering = true;
        // Silently places the children at the end of the earlier cycle, from where the next Move
        // can run backwards.
        Move(slot, 0.0f, node.duration, false, increments());
        if (!IsAlive(slot, generation)) return;
    }
    const float target =
        std::clamp(Eased(node, position.cycle, CycleProgress(node, position.time)), 0.0f, 1.0f) *
        node.duration;
    Move(slot, cold.innerPos, target, fire, increments());
}

// Steps are in time order. Going forward, a step counts once the playhead passes its start and
// until it has passed its end; the position the playhead left from is excluded (it was handled by
// the previous move) unless the cycle has just begun.
void Core::Move(std::uint32_t slot, float from, float to, bool fire, int increments) {
    // A callback at 1.0 fires in a move from 0.5 to 1.0 and is skipped by the next move, from 1.0
    // to 1.4. With entering set, a step lying exactly at the starting position is visited too,
    // which a callback at time 0 needs.
    Node& node = At(slot);
    const std::uint32_t generation = node.generation;
    const std::vector<Step>& steps = BodyOf(slot).steps;
    const bool inclusive = node.entering;
    const auto visit = [&](std::size_t i) {
        const Step& step = steps[i];
        if (step.child != None) {
            ApplyChild(step, to - step.start, fire, increments);
        } else if (fire) {
            FireStep(slot, i);
        }
        // False once the sequence is gone; the loops must then return before touching its steps or
        // node again.
        return IsAlive(slot, generation);
    };
    if (to >= from) {
        for (std::size_t i = 0; i < steps.size() && steps[i].start <= to; ++i) {
            const float stepEnd = steps[i].start + steps[i].duration;
            if (inclusive ? from > stepEnd : from >= stepEnd) continue;
            if (!visit(i)) return;
        }
    } else {
        for (std::size_t i = steps.size(); i-- > 0 && steps[i].start + steps[i].duration >= to;) {
            if (inclusive ? steps[i].start > from : steps[i].start >= from) continue;
            if (!visit(i)) return;
        }
    }
    Cold(slot).innerPos = to;
    node.entering = false;
}

void Core::ApplyChild(const Step& step, float localTime, bool fire, int increments) {
    // Copied out: the child's callbacks may kill the parent and clear its steps.
    const std::uint32_t child = step.child;
    const float length = step.duration;
    if (!IsAlive(child, step.childGeneration)) return;  // killed on its own: a gap now
    // A move that jumps past a child still lands it on its end or start: with length 2, a local
    // time of 4 becomes 2.
    GotoLocal(child, std::clamp(localTime, 0.0f, length), fire, increments);
}

// A restarting cycle puts every child back to its start, silently, last step first.
void Core::RewindChildren(std::uint32_t slot, int increments) {
    const std::uint32_t generation = At(slot).generation;
    const std::vector<Step>& steps = BodyOf(slot).steps;
    // Where several children drive the same property, this order makes the earliest one's start
    // value the last to be written.
    for (std::size_t i = steps.size(); i-- > 0;) {
        if (steps[i].child == None || !IsAlive(steps[i].child, steps[i].childGeneration)) continue;
        Rewind(steps[i].child, increments);
        if (!IsAlive(slot, generation)) return;
    }
}

void Core::Rewind(std::uint32_t slot, int increments) {
    Node& node = At(slot);
    const std::uint32_t generation = node.generation;
    if (!node.started || DropIfTargetGone(slot)) return;
    if (node.kind == NodeKind::Sequence) {
        RewindChildren(slot, increments);
    } else {
        // Writes the start value back without reading it again, as started stays set.
        ApplyValue(slot, {0, 0.0f}, increments, false);
    }
    if (!IsAlive(slot, generation)) return;
    Cold(slot).innerPos = 0.0f;
    node.entering = true;
    node.cycle = 0;
    node.time = 0.0f;
    // Cleared so that the child can fire onComplete again in the next cycle.
    node.completed = false;
}

}  // namespace Tweening::detail
