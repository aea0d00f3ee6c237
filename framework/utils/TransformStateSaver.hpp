#pragma once
// Remembers one node's parent and local placement and puts them back.
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Object.hpp"

namespace Pellum::Utils {

class TransformStateSaver {
public:
    explicit TransformStateSaver(Engine::GameObject& node) : transform(&node) {}

    Engine::Ref<Engine::GameObject> transform;
    Engine::Vec3 localPosition{0};
    Engine::Quat localRotation{1, 0, 0, 0};
    Engine::Vec3 localScale{1};
    Engine::Ref<Engine::GameObject> parent;

    void Save();
    // Parent, then local position, rotation and scale. Before the first Save, and once the node is
    // gone, the restores leave everything as it is.
    void Restore();
    void RestoreParent();
    void RestoreLocalPosition();
    void RestoreLocalRotation();
    void RestoreScale();

private:
    Engine::Transform* GetSavedTransform() const;

    bool saved = false;
};

}  // namespace Pellum::Utils
