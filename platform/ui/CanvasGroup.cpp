#include "platform/ui/CanvasGroup.hpp"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"

namespace UI {
namespace {

// The groups in force. Walks over a whole canvas ask every object for its groups; looking them up in
// this short list is far cheaper than casting every component of every object.
std::vector<Engine::Ref<CanvasGroup>>& EnabledGroups() {
    static std::vector<Engine::Ref<CanvasGroup>> groups;
    return groups;
}

}  // namespace

void CanvasGroup::OnEnable() {
    EnabledGroups().emplace_back(this);
}

void CanvasGroup::OnDisable() {
    std::erase_if(EnabledGroups(),
                  [this](const Engine::Ref<CanvasGroup>& group) { return !group || group == this; });
}

CanvasGroup::Effect CanvasGroup::Combine(const Engine::GameObject& object, const Effect& inherited) {
    Effect effect = inherited;
    for (const Engine::Ref<CanvasGroup>& entry : EnabledGroups()) {
        const CanvasGroup* group = entry.Get();
        if (!group || &group->GetGameObject() != &object || group->IsDestroyRequested()) continue;
        if (group->ignoreParentGroups) effect = Effect{};
        effect.alpha *= group->alpha;
        effect.interactable = effect.interactable && group->interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
    }
    return effect;
}

CanvasGroup::Effect CanvasGroup::Resolve(const Engine::GameObject& object) {
    const Engine::GameObject* parent = object.GetParent();
    return Combine(object, parent ? Resolve(*parent) : Effect{});
}

}  // namespace UI
