/*
 * Creates, updates and destroys tweens and sequences kept in pools and addressed by slot. Slots
 * are reused, so a handle also carries a generation, and Resolve turns away one that is out of
 * date. A new node is listed as a root of its phase; Append takes it off that list and makes it a
 * step of a sequence. Update walks one phase's list and moves its roots on. Setters and callbacks
 * may kill or create nodes, so generations and stamps are compared again before a node is used
 * after such a call.
 */
#include "platform/tween/Core.hpp"

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>

#include "platform/tween/Utf8.hpp"

namespace Tweening::detail {

namespace {

// Steps reserved per pooled sequence; longer sequences grow their own list once.
constexpr std::size_t StepsPerSequence = 8;

// Sets both fields together, since playback multiplies by the inverse. A negative duration becomes
// 0, and its inverse is 0 too, which avoids a division by zero.
void SetDuration(Node& node, float duration) {
    node.duration = std::max(0.0f, duration);
    node.inverseDuration = node.duration > 0.0f ? 1.0f / node.duration : 0.0f;
}

// Keeps the depth count right when a setter or callback throws out of Update.
class DepthScope {
public:
    explicit DepthScope(int& depth) : depth(depth) { ++depth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
    ~DepthScope() { --depth; }

private:
    int& depth;
};

}  // namespace

Core::Core(Settings settings) {
    Configure(std::move(settings));
}

void Core::Configure(Settings newSettings) {
    settings = std::move(newSettings);
    // Tweens and sequences share the node pool; only sequences also take a body.
    nodes.Reserve(settings.tweenCapacity + settings.sequenceCapacity);
    bodies.Reserve(settings.sequenceCapacity);
    for (std::uint32_t slot = 0; slot < bodies.GetCapacity(); ++slot) {
        bodies.Get<Body>(slot).steps.reserve(StepsPerSequence);
    }
    // Each phase gets room for every node, as all of them may be in the same phase.
    for (RootList& list : roots) list.entries.reserve(nodes.GetCapacity());
    grewBeyondCapacity = false;
}

void Core::Log(LogLevel level, std::string_view message) const {
    if (level == LogLevel::Off || level > settings.logLevel) return;
    if (settings.logSink) {
        settings.logSink(level, message);
    } else {
        std::cerr << "Tweening: " << message << '\n';
    }
}

std::uint32_t Core::CreateNode(NodeKind kind, float duration) {
    const auto [slot, grew] = nodes.Acquire();
    // Warns once; the flag is cleared again only by Configure.
    if (grew && !grewBeyondCapacity) {
        grewBeyondCapacity = true;
        Log(LogLevel::Warnings, "more tweens are alive than the reserved capacity; storage grows");
    }
    // The slot may have been used before, so playback state is set afresh. `generation` and
    // `stamp` are left out on purpose: they must keep counting, or old handles and list entries
    // would match the new node.
    Node& node = At(slot);
    node.start = glm::vec4(0.0f);
    node.end = glm::vec4(0.0f);
    SetDuration(node, duration);
    node.time = 0.0f;
    node.cycle = 0;
    node.loops = 1;
    node.kind = kind;
    node.ease = kind == NodeKind::Sequence ? Ease::Linear : settings.defaultEase;
    node.loopType = LoopType::Restart;
    node.phase = settings.defaultPhase;
    node.alive = true;
    node.playing = true;
    node.started = false;
    node.completed = false;
    node.entering = true;
    node.independent = false;
    Cold(slot).innerPos = 0.0f;
    // Comes after `phase` is set, because List picks the list by it.
    List(slot);
    return slot;
}

std::uint32_t Core::CreateValue(NodeKind kind, glm::vec4 end, Accessor get, Accessor set, float duration) {
    const std::uint32_t slot = CreateNode(kind, duration);
    At(slot).end = end;
    At(slot).set = std::move(set);
    Cold(slot).get = std::move(get);
    return slot;
}

std::uint32_t Core::CreateShake(Accessor get, Accessor set, float duration, const ShakeParams& shake) {
    const std::uint32_t slot =
        CreateValue(NodeKind::Shake, glm::vec4(0.0f), std::move(get), std::move(set), duration);
    NodeCold& cold = Cold(slot);
    cold.shake = shake;
    // Replaces the caller's seed. The multiplier is odd, so different counts give different seeds
    // even when the product wraps.
    cold.shake.seed = ++shakeCount * 0x9E3779B97F4A7C15ull;
    return slot;
}

std::uint32_t Core::CreateText(Accessor set, std::string_view text, float duration) {
    const std::uint32_t slot = CreateValue(NodeKind::Text, glm::vec4(0.0f), {}, std::move(set), duration);
    NodeCold& cold = Cold(slot);
    cold.text.assign(text);
    cold.textLength = static_cast<std::uint32_t>(CountCodePoints(text));
    cold.shownCharacters = None;
    return slot;
}

std::uint32_t Core::CreateSequence() {
    const std::uint32_t slot = CreateNode(NodeKind::Sequence, 0.0f);
    const auto [body, grew] = bodies.Acquire();
    if (grew) {
        for (std::uint32_t added = body; added < bodies.GetCapacity(); ++added) {
            bodies.Get<Body>(added).steps.reserve(StepsPerSequence);
        }
    }
    Cold(slot).body = body;
    return slot;
}

Node* Core::Resolve(std::uint32_t slot, std::uint32_t generation) {
    // Also turns away None, the child of a callback step, so Destroy can test steps without asking
    // what they are.
    if (slot >= nodes.GetCapacity()) return nullptr;
    Node& node = At(slot);
    return node.alive && node.generation == generation ? &node : nullptr;
}

void Core::SetLoops(std::uint32_t slot, int loops, LoopType type) {
    // The parent's step length was worked out from this loop count, so a later change would put
    // the two at odds.
    if (Cold(slot).parent != None) {
        Log(LogLevel::Errors, "the loops of a tween inside a sequence are fixed when it is appended");
        return;
    }
    Node& node = At(slot);
    // Any negative count means endless, and 0 becomes 1.
    node.loops = loops < 0 ? -1 : std::max(loops, 1);
    node.loopType = type;
}

void Core::SetPhase(std::uint32_t slot, UpdatePhase phase) {
    Node& node = At(slot);
    if (node.phase == phase) return;
    const bool wasListed = node.listed;
    // Must run before the phase changes: it counts the stale entry in the list that `node.phase`
    // names. A node inside a sequence is not listed and stays so.
    Unlist(node);
    node.phase = phase;
    if (wasListed) List(slot);
}

// Refusing a sequence that has a parent keeps the parent's step length valid. It also rules out
// cycles: once A is in B, A can no longer take B in.
bool Core::CanGrow(std::uint32_t sequence, const char* what) {
    const Node& node = At(sequence);
    const char* problem = node.kind != NodeKind::Sequence ? "it is not a sequence"
                          : node.started                  ? "the sequence has started playing"
                          : Cold(sequence).parent != None ? "the sequence is inside another sequence"
                                                          : nullptr;
    if (problem) Log(LogLevel::Errors, std::string(what) + " ignored: " + problem);
    return problem == nullptr;
}

void Core::Append(std::uint32_t sequence, std::uint32_t childSlot, std::uint32_t childGeneration) {
    if (!CanGrow(sequence, "Append")) return;
    Node* child = Resolve(childSlot, childGeneration);
    // The order matters: the null test comes first, so the last test can read `child`.
    const char* problem = !child                           ? "the tween is not active"
                          : childSlot == sequence          ? "a sequence cannot contain itself"
                          : Cold(childSlot).parent != None ? "the tween is already in a sequence"
                          : child->started                 ? "the tween has started playing"
                                                           : nullptr;
    if (problem) {
        Log(LogLevel::Errors, std::string("Append ignored: ") + problem);
        return;
    }
    // A count of -1 would give the step a negative length.
    if (child->loops < 0) {
        Log(LogLevel::Warnings, "an endless loop plays one cycle inside a sequence");
        child->loops = 1;
    }
    Unlist(*child);
    Cold(childSlot).parent = sequence;
    Node& parent = At(sequence);
    // A 2 s tween with 3 loops appended to a 1.5 s sequence starts at 1.5, lasts 6 and brings the
    // sequence to 7.5.
    const float length = child->duration * static_cast<float>(child->loops);
    BodyOf(sequence).steps.push_back(Step{parent.duration, length, childSlot, childGeneration, {}});
    SetDuration(parent, parent.duration + length);
}

void Core::AppendInterval(std::uint32_t sequence, float seconds) {
    if (CanGrow(sequence, "AppendInterval"))
        SetDuration(At(sequence), At(sequence).duration + std::max(0.0f, seconds));
}

void Core::AppendCallback(std::uint32_t sequence, Callback callback) {
    if (!callback || !CanGrow(sequence, "AppendCallback")) return;
    BodyOf(sequence).steps.push_back(Step{At(sequence).duration, 0.0f, None, 0, std::move(callback)});
}

void Core::Kill(std::uint32_t slot, std::uint32_t generation, bool complete) {
    if (!IsAlive(slot, generation)) return;
    // A node inside a sequence is not completed first, only destroyed.
    if (complete && Cold(slot).parent == None) {
        CompleteRoot(slot);
        if (!IsAlive(slot, generation)) return;
    }
    Destroy(slot);
}

void Core::CompleteRoot(std::uint32_t slot) {
    Node& node = At(slot);
    const std::uint32_t generation = node.generation;
    // With 3 loops the last cycle is 2; an endless tween has no last cycle and ends the current
    // one.
    const std::int32_t cycle = node.loops < 0 ? node.cycle : node.loops - 1;
    Goto(slot, {cycle, node.duration}, false, 0);
    if (IsAlive(slot, generation)) Fire(slot, &NodeCold::onComplete);
}

void Core::List(std::uint32_t slot) {
    Node& node = At(slot);
    RootList& list = roots[static_cast<std::size_t>(node.phase)];
    // Drops stale entries before letting the vector grow, but only when no Update is walking the
    // list by index.
    if (list.entries.size() == list.entries.capacity() && list.depth == 0 && list.stale > 0) Compact(list);
    node.listed = true;
    ++node.stamp;
    list.entries.push_back({&node, slot, node.stamp});
}

// Leaves the entry in place, so this is allowed during an update. The new stamp no longer matches
// the entry's, which makes Update skip it and Compact erase it.
void Core::Unlist(Node& node) {
    if (!node.listed) return;
    node.listed = false;
    ++node.stamp;
    ++roots[static_cast<std::size_t>(node.phase)].stale;
}

void Core::Compact(RootList& list) {
    std::erase_if(list.entries, [](const RootEntry& entry) { return entry.node->stamp != entry.stamp; });
    list.stale = 0;
}

// Kills a node and everything inside it. Handles go stale first, so a kill callback that kills
// the node again, or builds new tweens in the freed storage, is harmless.
void Core::Destroy(std::uint32_t slot) {
    Node& node = At(slot);
    node.alive = false;
    ++node.generation;
    Unlist(node);
    NodeCold& cold = Cold(slot);
    if (cold.body != None) {
        const std::vector<Step>& steps = bodies.Get<Body>(cold.body).steps;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // An earlier child's kill callback may already have killed this one.
            if (IsAlive(steps[i].child, steps[i].childGeneration)) Destroy(steps[i].child);
        }
    }
    // Taken out first because Release clears it. It runs last, when the slot is already free.
    Callback onKill = std::move(cold.onKill);
    Release(slot);
    if (onKill) onKill();
}

void Core::Release(std::uint32_t slot) {
    Node& node = At(slot);
    NodeCold& cold = Cold(slot);
    if (cold.body != None) {
        // Clearing destroys the step callbacks but keeps the vector's capacity for the next
        // sequence.
        bodies.Get<Body>(cold.body).steps.clear();
        bodies.Release(cold.body);
        cold.body = None;
    }
    node.set.Reset();
    node.hasTarget = false;
    node.hasOnUpdate = false;
    cold.get.Reset();
    cold.onComplete = nullptr;
    cold.onUpdate = nullptr;
    cold.onKill = nullptr;
    cold.target.reset();
    cold.id.clear();
    cold.text.clear();
    cold.parent = None;
    nodes.Release(slot);
}

// Callbacks run from a local copy: one that kills its own tween must not destroy itself mid-call.
void Core::Fire(std::uint32_t slot, Callback NodeCold::*callback) {
    NodeCold& cold = Cold(slot);
    if (!(cold.*callback)) return;
    const std::uint32_t generation = At(slot).generation;
    Callback running = std::move(cold.*callback);
    running();
    // Put back only if the same node is still alive and the callback has not set a new one in its
    // own place.
    if (IsAlive(slot, generation) && !(cold.*callback)) cold.*callback = std::move(running);
}

void Core::FireStep(std::uint32_t slot, std::size_t step) {
    Step& target = BodyOf(slot).steps[step];
    if (!target.callback) return;
    const std::uint32_t generation = At(slot).generation;
    Callback running = std::move(target.callback);
    running();
    // A live sequence cannot have grown meanwhile, so the step is still where it was.
    if (IsAlive(slot, generation)) BodyOf(slot).steps[step].callback = std::move(running);
}

void Core::Update(UpdatePhase phase, float scaledDelta, float unscaledDelta) {
    RootList& list = roots[static_cast<std::size_t>(phase)];
    // Negative deltas count as 0, so time does not run backwards here.
    scaledDelta = std::max(0.0f, scaledDelta);
    unscaledDelta = std::max(0.0f, unscaledDelta);
    {
        DepthScope scope(list.depth);
        // Tweens created meanwhile start with the next update.
        const std::size_t count = list.entries.size();
        const bool inlinePlain = !settings.safeMode;  // safe mode needs every call guarded
        for (std::size_t i = 0; i < count; ++i) {
            // A copy, since a callback may create tweens and make the vector reallocate.
            const RootEntry entry = list.entries[i];
            Node& node = *entry.node;
            if (node.stamp != entry.stamp) continue;  // it has left the list since
            // The common case inline: a plain running tween that stays inside its cycle.
            const float delta = node.independent ? unscaledDelta : scaledDelta;
            // The strict comparison leaves cycle ends, loops and completion to UpdateRoot. With
            // duration 2 and time 1.5, a delta of 0.25 is handled here at progress 0.875, while
            // 0.5 goes the long way.
            if (inlinePlain && IsPlain(node) && delta > 0.0f && node.time + delta < node.duration) {
                node.time += delta;
                ApplyNumber(node, node.cycle, node.time * node.inverseDuration, 0);  // inside 0..1
                continue;
            }
            UpdateRoot(entry.slot, delta);
        }
    }
    // Placed after the scope closes, so that only the outermost update of this list compacts it.
    if (list.depth == 0 && list.stale > 0) Compact(list);
}

void Core::UpdateRoot(std::uint32_t slot, float delta) {
    if (!settings.safeMode) {
        AdvanceRoot(slot, delta);
        return;
    }
    // Taken before the call: if the tween was killed before the exception, the old generation
    // makes Kill do nothing to a new user of the slot.
    const std::uint32_t generation = At(slot).generation;
    try {
        AdvanceRoot(slot, delta);
    } catch (const std::exception& error) {
        Log(LogLevel::Errors, std::string("a tween failed and was killed: ") + error.what());
        Kill(slot, generation, false);
    } catch (...) {
        Log(LogLevel::Errors, "a tween failed and was killed");
        Kill(slot, generation, false);
    }
}

void Core::AdvanceRoot(std::uint32_t slot, float delta) {
    Node& node = At(slot);
    const std::uint32_t generation = node.generation;
    // The target is checked before the pause, so paused tweens are dropped with their target too.
    // A zero delta passes only while the node has not started.
    if (DropIfTargetGone(slot) || !node.playing || (delta == 0.0f && node.started)) return;
    Goto(slot, Advance(node, delta), true, 0);
    // Goto may have led to a kill and the slot may hold another node, so `completed` is read only
    // after the generation matches.
    if (IsAlive(slot, generation) && node.completed) Destroy(slot);
}

}  // namespace Tweening::detail
