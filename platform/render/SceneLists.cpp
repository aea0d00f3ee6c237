/*
 * Gives enabled renderers and particle systems constant-time joining and leaving. Add stores a
 * member's index in its `listSlot`, and Remove uses that index instead of searching. The lists
 * hold plain pointers and belong to the current runtime's service, so a member has to leave before
 * it is destroyed.
 */
#include "platform/render/SceneLists.hpp"

#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Renderer.hpp"

namespace Render {

SceneLists::SceneLists(Engine::Runtime&) {
    // Room for a full scene, so that pooled objects coming and going take nothing from the heap.
    renderers.reserve(2048);
    particleSystems.reserve(64);
}

const SceneLists* SceneLists::Find() {
    return Engine::Runtime::HasCurrent() ? Engine::Runtime::Current().FindService<SceneLists>() : nullptr;
}

template <class T>
void SceneLists::Add(std::vector<T*>& list, T& member) {
    member.listSlot = list.size();
    list.push_back(&member);
}

template <class T>
void SceneLists::Remove(std::vector<T*>& list, T& member) {
    // Makes leaving twice, or without having joined, do nothing: NotListed is the largest size_t
    // and fails the range test.
    if (member.listSlot >= list.size() || list[member.listSlot] != &member) return;
    list[member.listSlot] = list.back();
    // Removing B from [A, B, C] gives [A, C] with C's slot now 1.
    list[member.listSlot]->listSlot = member.listSlot;
    list.pop_back();
    member.listSlot = NotListed;
}

void SceneLists::Join(Renderer& renderer) {
    Add(Engine::Runtime::Current().GetService<SceneLists>().renderers, renderer);
}
void SceneLists::Leave(Renderer& renderer) {
    if (auto* lists = Engine::Runtime::Current().FindService<SceneLists>())
        Remove(lists->renderers, renderer);
}
void SceneLists::Join(ParticleSystem& system) {
    Add(Engine::Runtime::Current().GetService<SceneLists>().particleSystems, system);
}
void SceneLists::Leave(ParticleSystem& system) {
    if (auto* lists = Engine::Runtime::Current().FindService<SceneLists>())
        Remove(lists->particleSystems, system);
}

}  // namespace Render
