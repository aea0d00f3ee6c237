#pragma once
// A pose: a world position and rotation.
#include "platform/engine/Math.hpp"

namespace Pellum::Utils {

class BasePoint {
public:
    BasePoint() = default;
    BasePoint(const Engine::Vec3& position, const Engine::Quat& rotation)
        : position(position), rotation(rotation) {}

    Engine::Vec3 position{0};
    Engine::Quat rotation{1, 0, 0, 0};
};

}  // namespace Pellum::Utils
