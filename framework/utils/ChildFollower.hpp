#pragma once
// A parent that follows one of its children after the child was pushed away, then gives the child
// back its saved local offset: the parent moves and turns so that the child's pose is kept.
#include "framework/core/Base.hpp"

namespace Pellum::Utils {

class ChildFollower : public Core::Base {
public:
    Engine::Ref<Engine::GameObject> child;
    Engine::Vec3 originalLocalPosition{0};
    Engine::Quat originalLocalRotation{1, 0, 0, 0};

    void Save();
    void Restore();
};

}  // namespace Pellum::Utils
