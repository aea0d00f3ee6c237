// Cost of one fixed step with N capsule bodies walking across a plane the way the race's animals do:
// each step every walker turns toward its heading and is pushed along its own forward axis. The
// baseline runs the same walkers as plain transforms, without bodies, to show what physics adds.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/AllocationCounter.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace {

using namespace Engine;

constexpr float FieldHalf = 40;

class Walker : public Component {
public:
    Vec3 heading{0, 0, 1};
    Physics::Rigidbody* body = nullptr;

protected:
    void FixedUpdate() override {
        Transform& t = GetTransform();
        const float step = GetTime().fixedDeltaTime;
        // Back to the near edge at the far one: a teleport, as pooled animals get.
        if (t.GetPosition().z > FieldHalf) t.SetPosition({t.GetPosition().x, 1, -FieldHalf});
        t.SetRotation(Math::NLerp(t.GetRotation(), Math::LookRotation(heading), 5 * step));
        if (body) {
            body->AddRelativeForce({0, 0, 1000 * step});
        } else {
            t.Translate(t.GetForward() * (3 * step));
        }
    }
};

void BuildField(int count, bool withBodies) {
    GameObject& ground = GameObject::Create("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    if (withBodies) ground.AddComponent<Physics::BoxCollider>().size = {4 * FieldHalf, 1, 4 * FieldHalf};
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i) {
        GameObject& walker = GameObject::Create("Walker");
        walker.GetTransform().SetPosition({static_cast<float>(i % columns) * 1.5f - columns * 0.75f, 1,
                                           static_cast<float>(i / columns) * 1.5f - FieldHalf});
        auto& steering = walker.AddComponent<Walker>();
        // Headings fan out a little, so walkers drift into each other and touch.
        steering.heading = glm::normalize(Vec3(std::sin(static_cast<float>(i)) * 0.3f, 0, 1));
        if (!withBodies) continue;
        walker.AddComponent<Physics::CapsuleCollider>();
        auto& body = walker.AddComponent<Physics::Rigidbody>();
        body.constraints =
            Physics::RigidbodyConstraints::FreezeRotationX | Physics::RigidbodyConstraints::FreezeRotationZ;
        body.drag = 5;
        steering.body = &body;
    }
}

void RunSteps(benchmark::State& state, bool withBodies) {
    Runtime runtime;
    BuildField(static_cast<int>(state.range(0)), withBodies);
    const float step = runtime.GetTime().fixedDeltaTime;
    for (int i = 0; i < 100; ++i) runtime.Tick(step);  // settle onto the ground and get going
    const Bench::AllocationMeter meter;
    for (auto _ : state) runtime.Tick(step);  // one frame of one fixed step
    meter.Report(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PhysicsStep(benchmark::State& state) {
    RunSteps(state, true);
}
void BM_PhysicsStepBaselineWithoutBodies(benchmark::State& state) {
    RunSteps(state, false);
}

// A pointer ray against the field: every query first checks the placements of all bodies and colliders.
void BM_PhysicsRaycast(benchmark::State& state) {
    Runtime runtime;
    BuildField(static_cast<int>(state.range(0)), true);
    runtime.Tick(runtime.GetTime().fixedDeltaTime);
    Physics::RaycastHit hit;
    const Bench::AllocationMeter meter;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::Raycast({0, 20, -FieldHalf + 5}, {0, -1, 0.1f}, hit, 100));
    }
    meter.Report(state);
}

BENCHMARK(BM_PhysicsStep)->Arg(10)->Arg(50)->Arg(200);
BENCHMARK(BM_PhysicsStepBaselineWithoutBodies)->Arg(10)->Arg(50)->Arg(200);
BENCHMARK(BM_PhysicsRaycast)->Arg(10)->Arg(200);

}  // namespace
