/*
 * Checks a particle system's life cycle, its emission counts, its particle limit and the motion
 * and look of single particles. MakePuff yields a stopped system that a test adjusts and then
 * starts with Play, or fills directly with Emit. Simulated time moves through Frame and Advance,
 * and the expected counts follow from rate, bursts and lifetime over that time. Tests that count
 * emitted particles use lifetimes long enough that deaths don't blur the totals.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/GameObject.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace Engine;
using namespace Render;

namespace {

class ParticleSystemTest : public Testing::RuntimeFixture {
protected:
    // A one-shot puff: a second of emission, short-lived particles, started by hand.
    ParticleSystem& MakePuff() {
        GameObject& object = GameObject::Create("Puff");
        object.SetActive(false);  // configured before it wakes up, as a loaded one is
        auto& system = object.AddComponent<ParticleSystem>();
        // Without this, activating the object below would start the system at once.
        system.main.playOnAwake = false;
        system.main.loop = false;
        system.main.duration = 1;
        // Lifetime, speed and size are ranges; equal ends make the value fixed.
        system.main.startLifetime = {0.3f, 0.3f};
        system.emission.rateOverTime = 20;
        object.SetActive(true);
        return system;
    }
};

TEST_F(ParticleSystemTest, PlaysForItsDurationThenStopsOnceTheLastParticleDies) {
    ParticleSystem& puff = MakePuff();
    EXPECT_FALSE(puff.IsPlaying());
    puff.Play();
    Advance(0.9f);
    EXPECT_TRUE(puff.IsPlaying());
    EXPECT_TRUE(puff.IsEmitting());
    EXPECT_GT(puff.GetParticleCount(), 0);
    // Now 1.1 s in: emission ended at 1 s, but particles born after 0.8 s are still within their
    // 0.3 s.
    Advance(0.2f);
    EXPECT_FALSE(puff.IsEmitting());
    EXPECT_TRUE(puff.IsPlaying()) << "its last particles still fly";
    const int left = puff.GetParticleCount();
    EXPECT_GT(left, 0);
    // At 1.45 s even a particle born at the very end, due to die at 1.3 s, is gone.
    Advance(0.35f);
    EXPECT_FALSE(puff.IsPlaying());
    EXPECT_FALSE(puff.IsAlive());
    EXPECT_EQ(puff.GetParticleCount(), 0);
}

TEST_F(ParticleSystemTest, RateAndBurstsEmitTheirCountsEveryCycle) {
    ParticleSystem& system = MakePuff();
    system.main.loop = true;
    // Far longer than the test, so the count equals the number emitted so far.
    system.main.startLifetime = {100, 100};
    system.emission.rateOverTime = 10;
    // Each burst is a time within the cycle and a count.
    system.emission.bursts = {{0, 30}, {0.5f, 5}};
    system.Play();
    Frame(0.25f);
    // The burst at 0 gives 30 and the rate 10 * 0.25 = 2.5, of which 2 are whole. The leftover
    // half must carry over, or the next check would find 4 instead of 5.
    EXPECT_EQ(system.GetParticleCount(), 30 + 2);
    Frame(0.25f);
    // The clock stands at 0.5, yet the burst set for that time waits for the next frame, so a
    // burst on a frame boundary fires once and not twice.
    EXPECT_EQ(system.GetParticleCount(), 30 + 5);
    Frame(0.25f);  // the burst at 0.5 is due now
    EXPECT_EQ(system.GetParticleCount(), 30 + 7 + 5);
    // One long frame across the end of the cycle runs the next cycle's bursts too.
    Frame(0.3f);
    // At 1.05 s the rate has given 10 whole particles, the 0.5 burst 5, and the burst at 0 has
    // fired a second time; the cycle's clock wraps to 0.05.
    EXPECT_EQ(system.GetParticleCount(), 30 + 10 + 5 + 30);
    EXPECT_NEAR(system.GetTime(), 0.05f, 1e-4f);
}

TEST_F(ParticleSystemTest, ParticlesStayWithinMaxParticlesWithoutReallocating) {
    ParticleSystem& system = MakePuff();
    system.main.maxParticles = 25;
    system.main.startLifetime = {0.5f, 0.5f};
    // 200 a second living half a second would level off at 100, four times the limit.
    system.emission.rateOverTime = 200;
    system.Play();
    Frame();
    // Taken after the first frame and compared at the end: the same address shows that the storage
    // wasn't moved while particles came and went.
    const Particle* storage = system.GetParticles().data();
    for (int i = 0; i < 40; ++i) {
        Frame();
        EXPECT_LE(system.GetParticleCount(), 25);
    }
    EXPECT_EQ(system.GetParticleCount(), 25);
    EXPECT_EQ(system.GetParticles().data(), storage);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearRemovesTheParticles) {
    ParticleSystem& system = MakePuff();
    system.Play();
    Advance(0.2f);
    // A plain Stop ends emission only. IsPlaying turns false at once, while IsAlive stays true for
    // as long as particles remain.
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());
    const int count = system.GetParticleCount();
    Frame();
    EXPECT_LE(system.GetParticleCount(), count) << "no new particles after Stop";
    // With true, the remaining particles are removed too.
    system.Stop(true);
    EXPECT_FALSE(system.IsAlive());

    // Played again, it starts over; switched off, it comes back empty.
    system.Play();
    Advance(0.2f);
    EXPECT_GT(system.GetParticleCount(), 0);
    system.GetGameObject().SetActive(false);
    EXPECT_EQ(system.GetParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenEnabledAfterTheStartDelay) {
    GameObject& object = GameObject::Create("Fountain");
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    system.main.startDelay = 0.5f;
    // With no steady rate, the four particles can only come from the burst.
    system.emission.rateOverTime = 0;
    system.emission.bursts = {{0, 4}};
    EXPECT_FALSE(system.IsPlaying());
    object.SetActive(true);
    // Waiting out the start delay already counts as playing.
    EXPECT_TRUE(system.IsPlaying());
    Advance(0.4f);
    EXPECT_EQ(system.GetParticleCount(), 0);
    Advance(0.2f);
    // 0.6 s after enabling, the 0.5 s delay has passed and the burst at time 0 has fired; burst
    // times count from the end of the delay.
    EXPECT_EQ(system.GetParticleCount(), 4);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ParticleSystem& system = MakePuff();
    system.main.startSpeed = {0, 0};
    system.main.startLifetime = {5, 5};
    system.main.gravityModifier = 1;
    system.emission.rateOverTime = 0;
    // Emit works without Play, and the particle is still simulated.
    system.Emit(1);
    Advance(1);
    const Particle& p = system.GetParticles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    // The exact fall after 1 s is 9.81 / 2 = 4.905. The bound is looser because moving in frame
    // steps shifts the sum a little.
    EXPECT_LT(p.position.y, -4.5f);
}

TEST_F(ParticleSystemTest, TimeScaleStopsOnlyScaledSystems) {
    ParticleSystem& scaled = MakePuff();
    ParticleSystem& unscaled = MakePuff();
    unscaled.main.useUnscaledTime = true;
    for (ParticleSystem* system : {&scaled, &unscaled}) system->main.startLifetime = {5, 5};
    scaled.Play();
    unscaled.Play();
    runtime.GetTime().timeScale = 0;
    Advance(0.5f);
    EXPECT_EQ(scaled.GetParticleCount(), 0);
    // 20 a second for 0.5 s of unscaled time gives 10; the long lifetime keeps them all counted.
    EXPECT_EQ(unscaled.GetParticleCount(), 10);
}

TEST_F(ParticleSystemTest, ConeEmitsUpwardFromItsBaseWithinItsAngle) {
    ParticleSystem& system = MakePuff();
    // Shape, base radius and half angle from the upward axis in degrees.
    system.shape = {EmissionShape::Cone, 0.5f, 30};
    system.main.startSpeed = {2, 2};
    system.main.startSize = {0.2f, 0.4f};
    system.main.maxParticles = 200;
    system.Emit(200);
    // No frame has passed since Emit, so positions and velocities are the starting ones, and the
    // checks on the base disc hold.
    for (const Particle& p : system.GetParticles()) {
        EXPECT_NEAR(p.position.y, 0, 1e-6f);
        EXPECT_LE(std::hypot(p.position.x, p.position.z), 0.5f + 1e-5f);
        EXPECT_NEAR(glm::length(p.velocity), 2, 1e-4f);
        EXPECT_LE(Math::Angle(p.velocity, Math::Up), 30.0f + 1e-3f);
        EXPECT_GE(p.size, 0.2f);
        EXPECT_LE(p.size, 0.4f);
    }
}

TEST_F(ParticleSystemTest, OverLifetimeShrinksAndFades) {
    ParticleSystem& system = MakePuff();
    system.main.startLifetime = {1, 1};
    system.main.startSize = {2, 2};
    // Size factor and colour reached at the end of life; both are blended in from the start
    // values.
    system.overLifetime = {0.5f, {1, 1, 1, 0}};
    system.Emit(1);
    Advance(0.5f);
    const Particle& p = system.GetParticles()[0];
    // Halfway through life the factor is halfway from 1 to 0.5, so 2 * 0.75 = 1.5, and alpha is
    // halfway to 0. The tolerances allow for frames that don't land exactly on the half.
    EXPECT_NEAR(p.size, 1.5f, 0.05f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
}

}  // namespace
