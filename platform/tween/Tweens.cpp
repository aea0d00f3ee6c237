/*
 * Checks each request, has Core create the tween and wraps the slot it returns in a handle. The
 * tweens live in Core, which this class owns; it adds no state of its own. Values, shakes and text
 * follow the same path: accessor check, creation, then MakeTween. Handles hold a plain pointer to
 * the manager, so it must outlive their use.
 */
#include "platform/tween/Tweens.hpp"

#include "platform/tween/Core.hpp"

namespace Tweening {

Tweens::Tweens(Settings settings) : core(std::make_unique<detail::Core>(std::move(settings))) {}

// Defined here because the header only declares Core, and unique_ptr needs the complete type to
// delete it.
Tweens::~Tweens() = default;

Tweens& Tweens::GetDefault() {
    // Built with default settings on the first call; later calls return the same object.
    static Tweens instance;
    return instance;
}

void Tweens::Setup(Settings settings) {
    core->Configure(std::move(settings));
}

void Tweens::Update(UpdatePhase phase, float scaledDelta, float unscaledDelta) {
    core->Update(phase, scaledDelta, unscaledDelta);
}

Tween Tweens::MakeTween(std::uint32_t slot) {
    // The generation is read right after creation, so the handle matches this tween and not a
    // later one in the same slot.
    return Tween(this, slot, core->At(slot).generation);
}

bool Tweens::HasAccess(bool present) {
    if (!present) core->Log(LogLevel::Errors, "tween not built: its getter or setter is empty");
    return present;
}

Tween Tweens::CreateValue(detail::NodeKind kind, glm::vec4 end, detail::Accessor get, detail::Accessor set,
                          float duration) {
    // Returning before Core is called means a refused tween takes up no slot; the default handle
    // has no manager.
    if (!HasAccess(get && set)) return {};
    return MakeTween(core->CreateValue(kind, end, std::move(get), std::move(set), duration));
}

Tween Tweens::Shake(Getter<glm::vec3> getter, Setter<glm::vec3> setter, float duration, glm::vec3 strength,
                    int vibrato, float randomness, bool snapping, bool fadeOut) {
    if (!HasAccess(getter && setter)) return {};
    detail::ShakeParams shake;
    shake.strength = strength;
    shake.vibrato = vibrato;
    shake.randomness = randomness;
    shake.snapping = snapping;
    shake.fadeOut = fadeOut;
    return MakeTween(
        core->CreateShake(std::move(getter).Release(), std::move(setter).Release(), duration, shake));
}

Tween Tweens::Shake(Getter<glm::vec3> getter, Setter<glm::vec3> setter, float duration, float strength,
                    int vibrato, float randomness, bool snapping, bool fadeOut) {
    return Shake(std::move(getter), std::move(setter), duration, glm::vec3(strength), vibrato, randomness,
                 snapping, fadeOut);
}

Tween Tweens::TypeText(Setter<std::string_view> setter, std::string_view text, float duration) {
    if (!HasAccess(static_cast<bool>(setter))) return {};
    return MakeTween(core->CreateText(std::move(setter).Release(), text, duration));
}

Sequence Tweens::CreateSequence() {
    const std::uint32_t slot = core->CreateSequence();
    // Built directly, since MakeTween gives a Tween and the conversion only runs from Sequence to
    // Tween.
    return Sequence(this, slot, core->At(slot).generation);
}

std::size_t Tweens::GetActiveCount() const {
    return core->GetActiveCount();
}

}  // namespace Tweening
