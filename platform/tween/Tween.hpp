#pragma once
// Handles to tweens and sequences. A handle is an index and a generation: once its tween has been
// killed or has finished, the handle reads as inactive and every call on it does nothing, even
// after the storage has been reused by a new tween.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/tween/Ease.hpp"
#include "platform/tween/Function.hpp"
#include "platform/tween/Settings.hpp"

namespace Tweening {

class Tweens;

namespace detail {

struct Node;

class Handle {
public:
    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused
    std::string_view GetId() const;
    // One cycle, or all of them (infinite for endless loops).
    float GetDuration(bool includeLoops = true) const;

    void Pause() const;
    void Play() const;
    // With `complete`, every tween first jumps to its end; callbacks of a sequence that were not
    // reached do not run, the complete and kill callbacks do. An endless loop completes its cycle.
    // A tween inside a sequence is only taken out (complete its sequence instead).
    void Kill(bool complete = false) const;

    bool operator==(const Handle&) const = default;

protected:
    Handle() = default;
    Handle(Tweens* context, std::uint32_t slot, std::uint32_t generation);

    Node* Resolve() const;
    void ApplyEase(Ease ease) const;
    void ApplyLoops(int loops, LoopType type) const;
    void ApplyId(std::string_view id) const;
    void ApplyUpdate(UpdatePhase phase, bool independent) const;
    void ApplyIndependent(bool independent) const;
    void ApplyTarget(std::weak_ptr<const void> target) const;
    void ApplyOnKill(Callback callback) const;
    void ApplyOnComplete(Callback callback) const;
    void ApplyOnUpdate(Callback callback) const;

    Tweens* context = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    friend class Tweening::Tweens;
};

}  // namespace detail

// The settings every tween and sequence shares; each returns the handle for chaining.
template <class Self>
class Controls : public detail::Handle {
public:
    Self& SetEase(Ease ease) {
        ApplyEase(ease);
        return Me();
    }
    // loops: the number of cycles, -1 for endless. Set before appending to a sequence.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        ApplyLoops(loops, type);
        return Me();
    }
    Self& SetId(std::string_view id) {
        ApplyId(id);
        return Me();
    }
    // independent: advance with unscaled frame time, also while the time scale is 0.
    Self& SetUpdate(UpdatePhase phase, bool independent = false) {
        ApplyUpdate(phase, independent);
        return Me();
    }
    Self& SetUpdate(bool independent) {
        ApplyIndependent(independent);
        return Me();
    }
    // Once the token expires the tween is killed at its next update, without touching its setter.
    Self& SetTarget(std::weak_ptr<const void> target) {
        ApplyTarget(std::move(target));
        return Me();
    }
    // Runs when the tween is killed, also when it finishes by itself (after OnComplete).
    Self& OnKill(Callback callback) {
        ApplyOnKill(std::move(callback));
        return Me();
    }
    Self& OnComplete(Callback callback) {
        ApplyOnComplete(std::move(callback));
        return Me();
    }
    // Runs after every update that moved the tween.
    Self& OnUpdate(Callback callback) {
        ApplyOnUpdate(std::move(callback));
        return Me();
    }

protected:
    Controls() = default;
    Controls(Tweens* context, std::uint32_t slot, std::uint32_t generation)
        : Handle(context, slot, generation) {}

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

class Tween : public Controls<Tween> {
public:
    Tween() = default;

private:
    Tween(Tweens* context, std::uint32_t slot, std::uint32_t generation)
        : Controls(context, slot, generation) {}
    friend class Tweens;
    friend class Sequence;
};

// Steps play one after another. A sequence can grow until it first plays; a tween or sequence
// appended to it is controlled through it from then on.
class Sequence : public Controls<Sequence> {
public:
    Sequence() = default;

    Sequence& Append(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);

    operator Tween() const { return Tween(context, slot, generation); }

private:
    Sequence(Tweens* context, std::uint32_t slot, std::uint32_t generation)
        : Controls(context, slot, generation) {}
    friend class Tweens;
};

}  // namespace Tweening
