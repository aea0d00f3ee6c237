/*
 * Save takes the snapshot that Restore writes back, so it has to run before Unparent changes the
 * parent.
 */
#include "framework/utils/ParentRestore.hpp"

namespace Pellum::Utils {

void ParentRestore::Save() {
    parent = GetGameObject().GetParent();
    localPosition = GetTransform().GetLocalPosition();
    localEulerAngles = GetTransform().GetLocalEulerAngles();
}

void ParentRestore::Restore() {
    // The parent is set first because the saved position and angles are relative to it.
    GetGameObject().SetParent(parent.Get());
    GetTransform().SetLocalPosition(localPosition);
    GetTransform().SetLocalEulerAngles(localEulerAngles);
}

void ParentRestore::Unparent() {
    GetGameObject().SetParent(nullptr);
}

}  // namespace Pellum::Utils
