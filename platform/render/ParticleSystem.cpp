/*
 * Simulates particles on the CPU in one packed array. Each update ages and moves the living
 * particles first, then emits new ones for the same stretch of time, so a newborn is seen once at
 * its start values. Emission walks through the duration cycle by cycle, combining bursts with a
 * steady rate, and every birth samples the shape in local space before an optional move to world
 * space. Playing and emitting are separate states, because a system that does not loop stops
 * emitting before its last particle dies.
 */
#include "platform/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Random.hpp"
#include "platform/engine/Runtime.hpp"

namespace Render {

using Engine::Random;
using Engine::Vec3;

namespace {

Vec3 RandomDirection() {
    // Equal slices of a sphere's height have equal surface area, so an even height and an even
    // angle spread directions evenly over the sphere.
    const float z = Random::Range(-1.0f, 1.0f);
    const float angle = Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), z, r * std::sin(angle)};
}

}  // namespace

float RandomRange::Pick() const {
    return Random::Range(min, max);
}

Engine::Color RandomColor::Pick() const {
    return glm::mix(min, max, Random::Value());
}

void ParticleSystem::OnEnable() {
    SceneLists::Join(*this);
    if (main.playOnAwake) Play();
}

// A system that is switched off (a pooled puff going back to its pool) comes back empty.
void ParticleSystem::OnDisable() {
    SceneLists::Leave(*this);
    Stop(true);
}

void ParticleSystem::Update() {
    // Tests for life rather than playing, so particles left behind by Stop without clearing go on
    // ageing.
    if (!IsAlive()) return;
    const Engine::Time& clock = Engine::GetTime();
    Simulate((main.useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime) * main.simulationSpeed);
}

void ParticleSystem::Play() {
    // A system that does not loop still counts as playing while its last particles live, so a
    // restart in that time needs Stop first. Particles left over from an earlier run are kept.
    if (playing) return;
    Reserve();
    time = 0;
    delayLeft = main.startDelay;
    rateCarry = 0;
    playing = true;
    emitting = true;
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    emitting = false;
    if (clear) Clear();
}

void ParticleSystem::Reserve() {
    particles.reserve(static_cast<std::size_t>(std::max(0, main.maxParticles)));
}

void ParticleSystem::Emit(int count) {
    Reserve();
    const std::size_t capacity = static_cast<std::size_t>(std::max(0, main.maxParticles));
    for (int i = 0; i < count && particles.size() < capacity; ++i) EmitOne();
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0) return;
    AgeParticles(seconds);
    if (emitting) RunEmission(seconds);
    // Ends a run that does not loop, once emission is over and the array has emptied.
    if (playing && !emitting && particles.empty()) playing = false;
}

void ParticleSystem::AgeParticles(float seconds) {
    Vec3 gravity = Gravity * main.gravityModifier;
    // Local particles are drawn through the system's rotation, so gravity is turned the opposite
    // way first and still pulls down in the world.
    if (main.simulationSpace == SimulationSpace::Local)
        gravity = glm::inverse(GetTransform().GetRotation()) * gravity;
    for (std::size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // Fills the gap with the last particle and keeps i where it is, so the moved particle
            // is aged next. Removal is cheap but does not preserve order.
            p = particles.back();
            particles.pop_back();
            continue;
        }
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        const float t = p.age / p.lifetime;
        p.size = p.startSize * Engine::Math::Lerp(1, overLifetime.endSize, t);
        p.color = p.startColor * glm::mix(Engine::Color(1), overLifetime.endColor, t);
        ++i;
    }
}

void ParticleSystem::RunEmission(float seconds) {
    if (delayLeft > 0) {
        const float waited = std::min(delayLeft, seconds);
        delayLeft -= waited;
        // The part of the frame after the delay still emits: 0.01 s of delay in a 0.016 s frame
        // leaves 0.006 s.
        seconds -= waited;
        if (delayLeft > 0) return;
    }
    const float duration = std::max(main.duration, MinimumDuration);
    // A long frame may cross the end of one or more cycles: emit cycle by cycle.
    while (seconds > 0 && emitting) {
        const float left = std::max(duration - time, 0.0f);
        // With a duration of 5, a time of 4.99 and 0.03 s to spend, the first pass takes 0.01 s
        // and a looping system starts its next cycle with the other 0.02 s.
        const bool reachesEnd = seconds >= left;
        const float step = reachesEnd ? left : seconds;
        if (emission.enabled) {
            // Carrying the fraction keeps the rate independent of frame length: at 10 per second
            // and 0.016 s steps the carry grows by 0.16, so the seventh step emits one particle
            // and keeps 0.12.
            rateCarry += emission.rateOverTime * step;
            const int due = static_cast<int>(rateCarry);
            rateCarry -= static_cast<float>(due);
            // Bursts go before the rate particles and so get the last free places. Particles
            // refused at the limit are not owed later.
            EmitBursts(time, time + step);
            Emit(due);
        }
        time += step;
        seconds -= step;
        if (!reachesEnd) break;
        if (main.loop) {
            time = 0;
        } else {
            time = duration;
            emitting = false;
        }
    }
}

void ParticleSystem::EmitBursts(float from, float to) {
    for (const Burst& burst : emission.bursts) {
        // The start counts and the end does not, so a burst on the border of two steps fires once,
        // and one at time 0 fires at the start of each cycle.
        if (burst.time >= from && burst.time < to) Emit(burst.count);
    }
}

void ParticleSystem::EmitOne() {
    Vec3 position, direction;
    SampleShape(position, direction);
    Particle p;
    p.velocity = direction * main.startSpeed.Pick();
    p.startSize = main.startSize.Pick();
    if (main.simulationSpace == SimulationSpace::World) {
        const Engine::Transform& transform = GetTransform();
        const Engine::Mat4 toWorld = transform.GetLocalToWorldMatrix();
        position = Vec3(toWorld * Engine::Vec4(position, 1));
        // A w of 0 leaves out the translation, while rotation and scale still act on the velocity.
        p.velocity = Vec3(toWorld * Engine::Vec4(p.velocity, 0));
        const Vec3 scale = glm::abs(transform.GetLossyScale());
        // Size is a single number, so a non-uniform scale contributes its largest axis. Local
        // particles skip this because their scale is applied when drawn.
        p.startSize *= std::max({scale.x, scale.y, scale.z});
    }
    p.position = position;
    p.size = p.startSize;
    p.startColor = main.startColor.Pick();
    p.color = p.startColor;
    p.lifetime = main.startLifetime.Pick();
    particles.push_back(p);
}

void ParticleSystem::SampleShape(Vec3& position, Vec3& direction) const {
    switch (shape.shape) {
        case EmissionShape::Point:
            position = Vec3(0);
            direction = RandomDirection();
            return;
        case EmissionShape::Sphere:
        case EmissionShape::Hemisphere:
            direction = RandomDirection();
            if (shape.shape == EmissionShape::Hemisphere) direction.y = std::abs(direction.y);
            // The cube root offsets the small volume near the centre: a random value of 0.5 gives
            // about 0.79 of the radius, which encloses half the volume.
            position = direction * (shape.radius * std::cbrt(Random::Value()));  // even over the volume
            return;
        case EmissionShape::Cone: {
            // A point on the base disc; the further out, the more its direction leans outward.
            const float reach = std::sqrt(Random::Value());
            const float around = Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
            const float lean = glm::radians(shape.angle) * reach;
            const Vec3 outward(std::cos(around), 0, std::sin(around));
            position = outward * (shape.radius * reach);
            direction = outward * std::sin(lean) + Engine::Math::Up * std::cos(lean);
            return;
        }
    }
}

}  // namespace Render
