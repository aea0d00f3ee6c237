#pragma once
// Internal: the pooled storage of tweens and sequences and the playback that drives them. Only the
// library's own sources include this header.
#include <algorithm>
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tween/Ease.hpp"
#include "platform/tween/Function.hpp"
#include "platform/tween/Settings.hpp"
#include "platform/tween/Shake.hpp"
#include "platform/tween/StablePool.hpp"
#include "platform/tween/Values.hpp"

namespace Tweening::detail {

inline constexpr std::uint32_t None = 0xFFFFFFFFu;

// One tween or sequence, in two parts. The hot part holds what a running tween needs every
// update and fills exactly two cache lines; the cold part the rest.
struct alignas(64) Node {
    glm::vec4 start{0.0f};  // values of every kind, packed (quaternions as x, y, z, w)
    glm::vec4 end{0.0f};
    Accessor set;                  // void(T) for the node's value type
    std::uint32_t generation = 1;  // bumped when killed: outstanding handles go stale
    std::uint32_t stamp = 0;       // bumped whenever the node leaves or joins an update list
    float duration = 0;            // one cycle, seconds
    float time = 0;                // position in the current cycle, before easing
    float inverseDuration = 0;     // 0 for a cycle of no length
    std::int32_t cycle = 0;
    std::int32_t loops = 1;  // -1: endless
    NodeKind kind = NodeKind::Float;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    UpdatePhase phase = UpdatePhase::Normal;
    bool alive = false;
    bool listed = false;       // a root in one of the update lists
    bool playing = true;       // not paused
    bool started = false;      // a tween has read its start value; a sequence can no longer grow
    bool completed = false;    // sits at the very end of its last cycle
    bool entering = true;      // at the start of a fresh cycle: steps exactly there count as reached
    bool independent = false;  // unscaled time
    bool hasTarget = false;
    bool hasOnUpdate = false;
};

struct NodeCold {
    std::uint32_t parent = None;
    std::uint32_t body = None;  // sequences: their steps
    float innerPos = 0;         // sequences: last position reached on the eased timeline
    Accessor get;               // T()
    Callback onKill;
    Callback onComplete;
    Callback onUpdate;
    std::weak_ptr<const void> target;
    std::string id;
    std::string text;              // typed text
    std::uint32_t textLength = 0;  // in code points
    std::uint32_t shownCharacters = None;
    ShakeParams shake;
};

// A step of a sequence: a child tween or sequence occupying [start, start + duration], or a
// callback at `start`. Intervals are just gaps between steps.
struct Step {
    float start = 0;
    float duration = 0;
    std::uint32_t child = None;
    std::uint32_t childGeneration = 0;
    Callback callback;
};

struct Body {
    std::vector<Step> steps;
};

static_assert(sizeof(Node) == 128, "the hot part of a node is meant to fill two cache lines");

inline bool IsBackward(const Node& node, std::int32_t cycle) {
    return node.loopType == LoopType::Yoyo && (cycle & 1) != 0;
}

// Linear progress through a cycle at `time`, 0..1.
inline float CycleProgress(const Node& node, float time) {
    // The end counts exactly: time × (1 / duration) can fall just short of 1 at the end of a cycle,
    // which would leave a callback placed there unfired.
    if (node.duration <= 0.0f || time >= node.duration) return 1.0f;
    return std::clamp(time * node.inverseDuration, 0.0f, 1.0f);
}

// Eased progress from linear progress; yoyo cycles retrace the forward path. Inlined by force, as
// is ApplyNumber: both sit on the per-tween path of every update.
[[gnu::always_inline]] inline float Eased(const Node& node, std::int32_t cycle, float progress) {
    if (IsBackward(node, cycle)) progress = 1.0f - progress;
    return node.ease == Ease::Linear ? progress : Evaluate(node.ease, progress);
}

// A running tween that needs nothing but its value set: numeric, started, playing, no target to
// watch and no update callback.
inline bool IsPlain(const Node& node) {
    return node.kind <= NodeKind::Color && node.started && node.playing && !node.hasTarget &&
           !node.hasOnUpdate;
}

// Sets a numeric tween's value at linear `progress` through `cycle`.
[[gnu::always_inline]] inline void ApplyNumber(Node& node, std::int32_t cycle, float progress,
                                               int inheritedIncrements) {
    const auto increments =
        static_cast<float>((node.loopType == LoopType::Incremental ? cycle : 0) + inheritedIncrements);
    const glm::vec4 value =
        node.start + (node.end - node.start) * (Eased(node, cycle, progress) + increments);
    switch (node.kind) {
        case NodeKind::Float:
            node.set.Call<void, float>(value.x);
            break;
        case NodeKind::Vec2:
            node.set.Call<void, glm::vec2>(glm::vec2(value));
            break;
        case NodeKind::Vec3:
            node.set.Call<void, glm::vec3>(glm::vec3(value));
            break;
        case NodeKind::Color:
            node.set.Call<void, glm::vec4>(value);
            break;
        default:
            break;
    }
}

class Core {
public:
    explicit Core(Settings settings);

    void Configure(Settings settings);
    void Log(LogLevel level, std::string_view message) const;

    // Building. Each returns the new node's slot; the node starts as a root in the default phase.
    std::uint32_t CreateValue(NodeKind kind, glm::vec4 end, Accessor get, Accessor set, float duration);
    std::uint32_t CreateShake(Accessor get, Accessor set, float duration, const ShakeParams& shake);
    std::uint32_t CreateText(Accessor set, std::string_view text, float duration);
    std::uint32_t CreateSequence();

    Node* Resolve(std::uint32_t slot, std::uint32_t generation);
    Node& At(std::uint32_t slot) { return nodes.Get<Node>(slot); }
    NodeCold& Cold(std::uint32_t slot) { return nodes.Get<NodeCold>(slot); }
    std::size_t GetActiveCount() const { return nodes.GetCapacity() - nodes.GetFreeCount(); }

    void SetLoops(std::uint32_t slot, int loops, LoopType type);
    void SetPhase(std::uint32_t slot, UpdatePhase phase);
    void Append(std::uint32_t sequence, std::uint32_t childSlot, std::uint32_t childGeneration);
    void AppendInterval(std::uint32_t sequence, float seconds);
    void AppendCallback(std::uint32_t sequence, Callback callback);
    void Kill(std::uint32_t slot, std::uint32_t generation, bool complete);

    void Update(UpdatePhase phase, float scaledDelta, float unscaledDelta);

private:
    struct Position {
        std::int32_t cycle;
        float time;
    };
    struct RootEntry {
        Node* node;  // stable: nodes never move
        std::uint32_t slot;
        std::uint32_t stamp;
    };
    struct RootList {
        std::vector<RootEntry> entries;
        std::uint32_t stale = 0;  // entries whose node has left the list since the last compaction
        int depth = 0;            // nested Update calls on this list in progress
    };

    std::uint32_t CreateNode(NodeKind kind, float duration);
    bool IsAlive(std::uint32_t slot, std::uint32_t generation) {
        return Resolve(slot, generation) != nullptr;
    }
    bool CanGrow(std::uint32_t sequence, const char* what);
    void List(std::uint32_t slot);
    void Unlist(Node& node);
    void Compact(RootList& list);
    void Destroy(std::uint32_t slot);
    void Release(std::uint32_t slot);
    void Fire(std::uint32_t slot, Callback NodeCold::*callback);
    void FireStep(std::uint32_t slot, std::size_t step);
    void CompleteRoot(std::uint32_t slot);
    void UpdateRoot(std::uint32_t slot, float delta);
    void AdvanceRoot(std::uint32_t slot, float delta);
    Body& BodyOf(std::uint32_t slot) { return bodies.Get<Body>(Cold(slot).body); }

    // Playback (Playback.cpp).
    Position Advance(const Node& node, float delta) const;
    void Goto(std::uint32_t slot, Position position, bool fire, int inheritedIncrements);
    void GotoLocal(std::uint32_t slot, float localTime, bool fire, int inheritedIncrements);
    bool DropIfTargetGone(std::uint32_t slot);
    void ApplyValue(std::uint32_t slot, Position position, int inheritedIncrements, bool first);
    void ApplySpecial(std::uint32_t slot, float progress, float increments);
    void ReadStart(std::uint32_t slot);
    void GotoInSequence(std::uint32_t slot, Position position, bool fire, int inheritedIncrements);
    void Move(std::uint32_t slot, float from, float to, bool fire, int increments);
    void ApplyChild(const Step& step, float localTime, bool fire, int increments);
    void Rewind(std::uint32_t slot, int increments);
    void RewindChildren(std::uint32_t slot, int increments);

    Settings settings;
    StablePool<Node, NodeCold> nodes;
    StablePool<Body> bodies;
    std::array<RootList, UpdatePhaseCount> roots;
    std::uint64_t shakeCount = 0;
    bool grewBeyondCapacity = false;
};

}  // namespace Tweening::detail
