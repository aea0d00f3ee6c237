#pragma once
// Fades, disables or makes click-through a whole branch of the interface at once: the group's values
// combine with those of the groups above it unless it ignores its parents.
#include "platform/engine/Component.hpp"

namespace Engine {
class GameObject;
}

namespace UI {

class CanvasGroup : public Engine::Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }

    // What the enabled groups on `object` and above it add up to.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Resolve(const Engine::GameObject& object);
    // One object's own groups folded into the effect inherited from its parent.
    static Effect Combine(const Engine::GameObject& object, const Effect& inherited);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace UI
