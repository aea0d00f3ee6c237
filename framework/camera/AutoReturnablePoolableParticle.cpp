/*
 * Plays the particle system found on its own object and schedules the element's return to the
 * pool.
 */
#include "framework/camera/AutoReturnablePoolableParticle.hpp"

#include "framework/pool/PoolsManager.hpp"
#include "platform/engine/GameObject.hpp"

namespace Pellum::Core {

void AutoReturnablePoolableParticle::OnCreate() {
    particle = GetGameObject().GetComponent<Render::ParticleSystem>();
}

void AutoReturnablePoolableParticle::Play() {
    Render::ParticleSystem* system = GetParticle();
    if (system) system->Play();
    // The duration is read once, at Play. Without a system it is 0, so the element is still handed
    // back.
    const float duration = system ? system->main.duration : 0.0f;
    Sequence({Delay(duration), OnFinish([this] { Pool::PoolsManager::ReturnElement(*this); })});
}

void AutoReturnablePoolableParticle::Stop() {
    if (Render::ParticleSystem* system = GetParticle()) system->Stop();
}

}  // namespace Pellum::Core
