/*
 * Builds one tween per keyframe and passes the list to RunLooping, which makes it a single
 * sequence that repeats without end. Texture-offset animation starts on creation; blend-shape
 * animation starts from Start when its flag is set, or whenever Animate is called. The tweens
 * reach their renderer through captured references, not through the component's fields.
 */
#include "framework/utils/KeyframeSequences.hpp"

#include <algorithm>

#include "platform/engine/Layers.hpp"
#include "platform/render/Material.hpp"

namespace Pellum::Utils {

void KeyframedSequence::RunLooping(const std::vector<Tween>& tweens) {
    Tweening::Sequence sequence = Sequence(tweens);
    // Keep the unscaled time that Sequence gives objects of the "UI" layer.
    const bool independent = GetGameObject().GetLayer() == Engine::Layers::NameToLayer("UI");
    sequence.SetLoops(-1, loopType).SetUpdate(updateType, independent);
}

void UVScrollerSequence::OnCreate() {
    renderer = GetGameObject().GetComponent<Render::Renderer>();
    propertyID = Render::Shader::PropertyToID(property);
    // Must come last, since it reads the renderer and property id set above; without a renderer it
    // does nothing.
    RunAnimation();
}

void UVScrollerSequence::RunAnimation() {
    Render::Renderer* target = renderer.Get();
    if (!target) return;
    std::vector<Tween> tweens;
    // Copies of the reference and the id go into the lambdas, which are still used after this
    // method has returned.
    const Engine::Ref<Render::Renderer> owner = renderer;
    const int id = propertyID;
    for (const Keyframe& keyframe : keyframes) {
        tweens.push_back(
            Tweening::To<Engine::Vec2>(
                [owner, id] { return owner->GetMaterial().GetTextureOffset(id); },
                [owner, id](Engine::Vec2 offset) { owner->GetMaterial().SetTextureOffset(id, offset); },
                keyframe.endOffset, keyframe.duration)
                .SetEase(keyframe.ease)
                .SetTarget(target->GetLifetime()));
    }
    RunLooping(tweens);
}

void ShapeKeyAnimaitonSequence::Start() {
    if (animateOnStart) Animate();
}

void ShapeKeyAnimaitonSequence::Animate() {
    // Comes before the renderer check, so a repeated call does not leave two sequences driving the
    // same weights, and a call without a renderer still stops the old one.
    KillSequences(false);
    auto* skinned = GetGameObject().GetComponent<Render::SkinnedMeshRenderer>();
    if (!skinned) return;
    const Engine::Ref<Render::SkinnedMeshRenderer> owner(skinned);
    std::vector<Tween> tweens;
    for (const ShapeKeyAnimationFrame& frame : frames) {
        const int index = frame.shapeKeyIndex;
        const float from = frame.shapeKeyFromValue;
        // The getter gives the start value, so every cycle runs from `from` whatever the weight is.
        tweens.push_back(
            Tweening::To<float>([from] { return from; },
                                [owner, index](float weight) { owner->SetBlendShapeWeight(index, weight); },
                                frame.shapeKeyToValue, frame.animationTime)
                .SetEase(frame.animationEase)
                .SetTarget(skinned->GetLifetime()));
    }
    RunLooping(tweens);
}

void ShapeKeyAnimaitonSequence::OnValidate() {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].name = "Frame " + std::to_string(i + 1);
        // A time of -0.5 becomes 0, while 0.5 stays.
        frames[i].animationTime = std::max(frames[i].animationTime, 0.0f);
    }
}

}  // namespace Pellum::Utils
