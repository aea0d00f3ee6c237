#pragma once
// The renderers and particle systems of a runtime that are enabled on active objects, in flat lists:
// each joins when it is enabled and leaves when it is disabled or destroyed, so that a frame finds what
// to draw without walking the scene or asking components what they are. The order is not kept (a
// leaver's place goes to the last entry).
#include <cstddef>
#include <vector>

#include "platform/engine/Runtime.hpp"

namespace Render {

class ParticleSystem;
class Renderer;

class SceneLists : public Engine::Service {
public:
    explicit SceneLists(Engine::Runtime&);

    const std::vector<Renderer*>& GetRenderers() const { return renderers; }
    const std::vector<ParticleSystem*>& GetParticleSystems() const { return particleSystems; }

    // Those of the current runtime; null before anything joined.
    static const SceneLists* Find();

    static void Join(Renderer& renderer);
    static void Leave(Renderer& renderer);
    static void Join(ParticleSystem& system);
    static void Leave(ParticleSystem& system);

    // A member's place while it is in no list.
    static constexpr std::size_t NotListed = static_cast<std::size_t>(-1);

private:
    template <class T>
    static void Add(std::vector<T*>& list, T& member);
    template <class T>
    static void Remove(std::vector<T*>& list, T& member);

    std::vector<Renderer*> renderers;
    std::vector<ParticleSystem*> particleSystems;
};

}  // namespace Render
