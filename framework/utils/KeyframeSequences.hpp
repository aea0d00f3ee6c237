#pragma once
// Keyframed animations: each runs one endless tween sequence owned by the component, one tween per
// keyframe in order, looping with the component's loop kind in the tween update phase it names.
#include <string>
#include <vector>

#include "framework/core/Base.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/tween/Tweening.hpp"

namespace Pellum::Utils {

template <class Value>
struct Keyframe {
    Value endValue{};
    float duration = 1;
    Tweening::Ease ease = Tweening::Ease::Linear;
};

// What the keyframed components share: the loop kind, the update phase and the endless sequence.
class KeyframedSequence : public Core::Base {
public:
    Tweening::LoopType loopType = Tweening::LoopType::Restart;
    Tweening::UpdatePhase updateType = Tweening::UpdatePhase::Normal;

    // Kills the component's sequences without completing them.
    void StopAnimation() { KillSequences(false); }

protected:
    // Registers the tweens as one endless sequence of this component.
    void RunLooping(const std::vector<Tween>& tweens);
};

// Local vectors keyframe after keyframe, each keyframe one tween of `Build`.
template <Core::Base::Tween (Core::Base::*Build)(Engine::Vec3, float)>
class LocalVectorSequence : public KeyframedSequence {
public:
    using Keyframe = Utils::Keyframe<Engine::Vec3>;
    std::vector<Keyframe> keyframes;

    void RunAnimation() {
        std::vector<Tween> tweens;
        for (const Keyframe& keyframe : keyframes) {
            tweens.push_back((this->*Build)(keyframe.endValue, keyframe.duration).SetEase(keyframe.ease));
        }
        RunLooping(tweens);
    }

protected:
    void OnCreate() override { RunAnimation(); }
};

// Local rotations, to Euler angles in degrees.
class RotatorSequence : public LocalVectorSequence<&Core::Base::RotateLocal> {};

// Local positions.
class PositionSequence : public LocalVectorSequence<&Core::Base::MoveLocal> {};

// Texture offsets of one property on the renderer's own material.
class UVScrollerSequence : public KeyframedSequence {
public:
    struct Keyframe {
        Engine::Vec2 endOffset{0};
        float duration = 1;
        Tweening::Ease ease = Tweening::Ease::Linear;
    };

    std::string property = "_MainTex";
    std::vector<Keyframe> keyframes;
    int propertyID = 0;
    Engine::Ref<Render::Renderer> renderer;

    void RunAnimation();

protected:
    void OnCreate() override;
};

struct ShapeKeyAnimationFrame {
    std::string name;
    int shapeKeyIndex = 0;
    float shapeKeyFromValue = 0;
    float shapeKeyToValue = 100;  // blend-shape weights are in percent
    float animationTime = 1;
    Tweening::Ease animationEase = Tweening::Ease::Linear;
};

// Blend-shape weights of the skinned mesh renderer on its object, frame after frame.
class ShapeKeyAnimaitonSequence : public KeyframedSequence {
public:
    bool animateOnStart = true;
    std::vector<ShapeKeyAnimationFrame> frames;

    void Animate();
    // Editor upkeep: frames are named "Frame 1", "Frame 2", … and negative times become 0.
    void OnValidate();

protected:
    void Start() override;
};

}  // namespace Pellum::Utils
