/*
 * Implements the handles through which tweens and sequences are controlled. A handle names its
 * tween by context, slot and generation, and its methods look the node up again on each use
 * instead of keeping a pointer. Once the tween is gone, setters do nothing and getters return an
 * empty or zero value, so chained calls on a dead handle still work.
 */
#include "platform/tween/Tween.hpp"

#include <limits>

#include "platform/tween/Core.hpp"
#include "platform/tween/Tweens.hpp"

namespace Tweening {

namespace detail {

Handle::Handle(Tweens* context, std::uint32_t slot, std::uint32_t generation)
    : context(context), slot(slot), generation(generation) {}

Node* Handle::Resolve() const {
    return context ? context->GetCore().Resolve(slot, generation) : nullptr;
}

bool Handle::IsActive() const {
    return Resolve() != nullptr;
}

bool Handle::IsPlaying() const {
    const Node* node = Resolve();
    return node && node->playing;
}

// The view points into the tween's own id, so copy it if it must outlive the tween or a later
// ApplyId.
std::string_view Handle::GetId() const {
    return Resolve() ? std::string_view(context->GetCore().Cold(slot).id) : std::string_view();
}

float Handle::GetDuration(bool includeLoops) const {
    const Node* node = Resolve();
    if (!node) return 0.0f;
    if (!includeLoops) return node->duration;
    // Duration 2 with 3 loops gives 6; an endless tween gives infinity, which callers must expect
    // in their arithmetic.
    return node->loops < 0 ? std::numeric_limits<float>::infinity()
                           : node->duration * static_cast<float>(node->loops);
}

void Handle::Pause() const {
    if (Node* node = Resolve()) node->playing = false;
}

void Handle::Play() const {
    if (Node* node = Resolve()) node->playing = true;
}

void Handle::Kill(bool complete) const {
    // The generation goes along so that a handle to a reused slot can be told from the current
    // owner.
    if (context) context->GetCore().Kill(slot, generation, complete);
}

void Handle::ApplyEase(Ease ease) const {
    if (Node* node = Resolve()) node->ease = ease;
}

void Handle::ApplyLoops(int loops, LoopType type) const {
    if (Resolve()) context->GetCore().SetLoops(slot, loops, type);
}

void Handle::ApplyId(std::string_view id) const {
    if (Resolve()) context->GetCore().Cold(slot).id.assign(id);
}

void Handle::ApplyUpdate(UpdatePhase phase, bool independent) const {
    if (Node* node = Resolve()) {
        node->independent = independent;
        context->GetCore().SetPhase(slot, phase);
    }
}

void Handle::ApplyIndependent(bool independent) const {
    if (Node* node = Resolve()) node->independent = independent;
}

void Handle::ApplyTarget(std::weak_ptr<const void> target) const {
    if (Node* node = Resolve()) {
        context->GetCore().Cold(slot).target = std::move(target);
        // Turns on the check in DropIfTargetGone. A pointer that is already empty or expired
        // therefore ends the tween on its next move.
        node->hasTarget = true;
    }
}

void Handle::ApplyOnKill(Callback callback) const {
    if (Resolve()) context->GetCore().Cold(slot).onKill = std::move(callback);
}

void Handle::ApplyOnComplete(Callback callback) const {
    if (Resolve()) context->GetCore().Cold(slot).onComplete = std::move(callback);
}

void Handle::ApplyOnUpdate(Callback callback) const {
    if (Node* node = Resolve()) {
        // Must be read before the move below, which leaves callback empty. Passing an empty
        // callback clears the flag, and Goto then skips the call.
        node->hasOnUpdate = static_cast<bool>(callback);
        context->GetCore().Cold(slot).onUpdate = std::move(callback);
    }
}

}  // namespace detail

Sequence& Sequence::Append(const Tween& tween) {
    if (!Resolve()) return *this;
    // Slot numbers have meaning only within their own context, so a foreign tween's slot could
    // name an unrelated tween here.
    if (tween.context != context) {
        context->GetCore().Log(LogLevel::Errors, "Append ignored: the tween belongs to another manager");
    } else {
        context->GetCore().Append(slot, tween.slot, tween.generation);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Resolve()) context->GetCore().AppendInterval(slot, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    if (Resolve()) context->GetCore().AppendCallback(slot, std::move(callback));
    return *this;
}

}  // namespace Tweening
