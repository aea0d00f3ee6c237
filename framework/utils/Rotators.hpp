#pragma once
// Components that turn scene nodes at a constant rate, or along with another node.
#include <vector>

#include "framework/utils/UpdateType.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"

namespace Pellum::Utils {

// Turns `node` by Euler degrees, about its own axes when `local`, else about the world's.
void RotateBy(Engine::Transform& node, const Engine::Vec3& eulerDegrees, bool local);

// Turns its node at a constant rate; every enable starts again from the rotation it was created with.
class Rotator : public UpdateTypeComponent {
public:
    bool isLocal = true;
    Engine::Vec3 angularVelocity{0};  // degrees per second
    Engine::Quat enableLocalRotation{1, 0, 0, 0};

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnTick(float deltaTime) override;
};

class ObjectsRotator : public UpdateTypeComponent {
public:
    struct ObjectsBatch {
        bool isLocal = true;
        Engine::Vec3 angularVelocity{0};  // degrees per second
        std::vector<Engine::Ref<Engine::GameObject>> objects;
    };

    std::vector<ObjectsBatch> batches;

    // Appends a batch of every node below this one (this one excluded), inactive ones too.
    void AddAllChildrenToNewBatch();

protected:
    void OnTick(float deltaTime) override;
};

// Takes on the world rotation of a target, at once or smoothed.
class RotationFollower : public UpdateTypeComponent {
public:
    Engine::Ref<Engine::GameObject> target;
    bool useLerp = false;
    float lerp = 10;  // per second

protected:
    void OnTick(float deltaTime) override;
};

}  // namespace Pellum::Utils
