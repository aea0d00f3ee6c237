/*
 * Saves one node's parent and local placement and writes them back as a whole or part by part.
 * Each partial restore goes through GetSavedTransform, which returns null before a save or after
 * the node is gone, so that rule is kept in one place.
 */
#include "framework/utils/TransformStateSaver.hpp"

namespace Pellum::Utils {

void TransformStateSaver::Save() {
    Engine::GameObject* node = transform.Get();
    if (!node) return;
    localPosition = node->GetTransform().GetLocalPosition();
    localRotation = node->GetTransform().GetLocalRotation();
    localScale = node->GetTransform().GetLocalScale();
    parent = node->GetParent();
    saved = true;
}

void TransformStateSaver::Restore() {
    // The parent comes first, because the saved local values are relative to it.
    RestoreParent();
    RestoreLocalPosition();
    RestoreLocalRotation();
    RestoreScale();
}

Engine::Transform* TransformStateSaver::GetSavedTransform() const {
    Engine::GameObject* node = transform.Get();
    return saved && node ? &node->GetTransform() : nullptr;
}

void TransformStateSaver::RestoreParent() {
    Engine::GameObject* node = transform.Get();
    // A result from GetSavedTransform also means that node is not null.
    if (!GetSavedTransform() || node->GetParent() == parent.Get()) return;
    node->SetParent(parent.Get());
}

void TransformStateSaver::RestoreLocalPosition() {
    if (Engine::Transform* node = GetSavedTransform()) node->SetLocalPosition(localPosition);
}

void TransformStateSaver::RestoreLocalRotation() {
    if (Engine::Transform* node = GetSavedTransform()) node->SetLocalRotation(localRotation);
}

void TransformStateSaver::RestoreScale() {
    if (Engine::Transform* node = GetSavedTransform()) node->SetLocalScale(localScale);
}

}  // namespace Pellum::Utils
