#pragma once
// A runtime with a physics world and small builders for the scenes the physics tests need.
#include <functional>
#include <string>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Layers.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/World.hpp"
#include "tests/support/RuntimeFixture.hpp"

namespace Testing {

// Runs a callback every fixed step, before the physics step (as game components push bodies).
class FixedStepProbe : public Engine::Component {
public:
    explicit FixedStepProbe(std::function<void()> onStep) : onStep(std::move(onStep)) {}
    int steps = 0;

protected:
    void FixedUpdate() override {
        ++steps;
        onStep();
    }

private:
    std::function<void()> onStep;
};

class PhysicsFixture : public RuntimeFixture {
public:
    Physics::World& GetWorld() { return runtime.GetService<Physics::World>(); }

    // A static box whose top face is at y = 0, wide enough for every test scene.
    Engine::GameObject& MakeGround(float halfWidth = 50) {
        Engine::GameObject& ground = Engine::GameObject::Create("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Physics::BoxCollider>().size = {2 * halfWidth, 1, 2 * halfWidth};
        return ground;
    }

    Engine::GameObject& MakeBox(const std::string& name, const Engine::Vec3& position,
                                const Engine::Vec3& size = Engine::Vec3(1), int layer = 0,
                                bool trigger = false) {
        Engine::GameObject& box = Engine::GameObject::Build(name);
        box.SetLayer(layer);
        box.GetTransform().SetPosition(position);
        auto& collider = box.AddComponent<Physics::BoxCollider>();
        collider.size = size;
        collider.isTrigger = trigger;
        box.FinishBuild();
        return box;
    }

    Physics::Rigidbody& MakeSphereBody(const std::string& name, const Engine::Vec3& position,
                                       float radius = 0.5f) {
        Engine::GameObject& ball = Engine::GameObject::Create(name);
        ball.GetTransform().SetPosition(position);
        ball.AddComponent<Physics::SphereCollider>().radius = radius;
        return ball.AddComponent<Physics::Rigidbody>();
    }

    Engine::GameObject& OnEveryStep(std::function<void()> onStep) {
        Engine::GameObject& driver = Engine::GameObject::Create("Driver");
        driver.AddComponent<FixedStepProbe>(std::move(onStep));
        return driver;
    }

    static int Layer(const char* name) { return Engine::Layers::Declare(name); }
};

}  // namespace Testing
