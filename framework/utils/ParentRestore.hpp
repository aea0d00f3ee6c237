#pragma once
// For a node that is taken out of its parent for a while: remembers the parent and the local
// placement, and puts the node back.
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"

namespace Pellum::Utils {

class ParentRestore : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> parent;
    Engine::Vec3 localPosition{0};
    Engine::Vec3 localEulerAngles{0};

    void Save();
    // Parent, then local position, then local Euler angles.
    void Restore();
    // Detaches the node, keeping its world placement.
    void Unparent();
};

}  // namespace Pellum::Utils
