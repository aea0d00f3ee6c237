#pragma once
// A particle system simulated on the CPU, so that the particles exist (and can be tested) without a
// GPU; the front end draws them as camera-facing quads. Particles live in one array sized by
// maxParticles when the system starts playing: nothing is allocated while it runs.
//
// Emission shapes point along the system's local +y (up), so a puff on the ground needs no rotation.
#include <span>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/render/SceneLists.hpp"

namespace Render {

// A value picked uniformly between two bounds each time a particle is born.
struct RandomRange {
    float min = 1;
    float max = 1;
    float Pick() const;
};

// A colour picked between two colours (one blend factor for all channels).
struct RandomColor {
    Engine::Color min{1};
    Engine::Color max{1};
    Engine::Color Pick() const;
};

struct Burst {
    float time = 0;  // seconds into each cycle of the duration
    int count = 10;
};

enum class SimulationSpace { Local, World };
enum class EmissionShape { Point, Sphere, Hemisphere, Cone };

struct Particle {
    // In the simulation space: local to the system's transform (the front end applies it, scale
    // included) or the world.
    Engine::Vec3 position{0};
    Engine::Vec3 velocity{0};
    Engine::Color startColor{1};
    Engine::Color color{1};
    float startSize = 1;
    float size = 1;
    float lifetime = 1;
    float age = 0;
};

class ParticleSystem : public Engine::Component {
public:
    static constexpr Engine::Vec3 Gravity{0, -9.81f, 0};
    // A cycle shorter than this would make looping emission spin.
    static constexpr float MinimumDuration = 0.05f;

    struct MainModule {
        float duration = 5;
        bool loop = true;
        float startDelay = 0;
        RandomRange startLifetime{5, 5};
        RandomRange startSpeed{5, 5};
        RandomRange startSize{1, 1};
        RandomColor startColor;
        float gravityModifier = 0;
        int maxParticles = 1000;
        bool playOnAwake = true;  // plays whenever the component is enabled
        SimulationSpace simulationSpace = SimulationSpace::Local;
        bool useUnscaledTime = false;
        float simulationSpeed = 1;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;  // particles per second
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        EmissionShape shape = EmissionShape::Cone;
        float radius = 1;
        float angle = 25;  // cone opening at the rim, degrees
    };
    // Multipliers over each particle's life, from birth to death (linear).
    struct LifetimeModule {
        float endSize = 1;
        Engine::Color endColor{1};
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    LifetimeModule overLifetime;

    // Starts emitting from the beginning of the duration; does nothing while already playing.
    void Play();
    // Stops emitting; the particles alive live out their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles.clear(); }
    // Emits `count` particles now (up to maxParticles), playing or not.
    void Emit(int count);

    // Playing from Play until Stop, or for a system that does not loop, until its duration has passed
    // and its last particle has died.
    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return emitting; }
    // Emitting or with particles left.
    bool IsAlive() const { return emitting || !particles.empty(); }
    // Seconds into the current cycle of the duration.
    float GetTime() const { return time; }
    int GetParticleCount() const { return static_cast<int>(particles.size()); }
    std::span<const Particle> GetParticles() const { return particles; }

    // Advances the simulation; the component's update calls it with the frame time.
    void Simulate(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Reserve();
    void AgeParticles(float seconds);
    void RunEmission(float seconds);
    void EmitBursts(float from, float to);
    void EmitOne();
    // Start position and direction in the system's local space.
    void SampleShape(Engine::Vec3& position, Engine::Vec3& direction) const;

    friend class SceneLists;
    std::size_t listSlot = SceneLists::NotListed;
    std::vector<Particle> particles;
    float time = 0;
    float delayLeft = 0;
    float rateCarry = 0;  // fraction of a particle owed by rate emission
    bool playing = false;
    bool emitting = false;
};

}  // namespace Render
