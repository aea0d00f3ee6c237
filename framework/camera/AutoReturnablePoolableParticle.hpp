#pragma once
// A pooled particle effect that gives itself back to its pool once its system's main duration has
// passed after Play.
#include "framework/pool/PoolableElement.hpp"
#include "platform/engine/Object.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace Pellum::Core {

class AutoReturnablePoolableParticle : public Pool::PoolableElement {
public:
    void Play();
    // The return that Play scheduled still happens when the delay runs out.
    void Stop();

    Render::ParticleSystem* GetParticle() const { return particle.Get(); }

protected:
    void OnCreate() override;

private:
    // The particle system on the same object, taken at creation.
    Engine::Ref<Render::ParticleSystem> particle;
};

}  // namespace Pellum::Core
