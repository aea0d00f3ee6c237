/*
 * Checks that renderers and particle systems appear in the scene lists exactly while they are
 * enabled on active objects. Components enter and leave the lists by being added, enabled,
 * disabled or destroyed; the tests don't edit the lists themselves. They look the lists up through
 * SceneLists::Find, which may return null, so the helpers treat a missing instance as empty.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SceneLists.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace Engine;

namespace {

class SceneListsTest : public Testing::RuntimeFixture {
protected:
    // Asks for exactly one entry, so a renderer listed twice fails just like one that is missing.
    // The comparison is by address.
    static bool Listed(const Render::Renderer& renderer) {
        const auto* lists = Render::SceneLists::Find();
        return lists &&
               std::count(lists->GetRenderers().begin(), lists->GetRenderers().end(), &renderer) == 1;
    }
    // Counts the whole list, which exposes stale entries that a lookup of one known renderer would
    // miss.
    static std::size_t RendererCount() {
        const auto* lists = Render::SceneLists::Find();
        return lists ? lists->GetRenderers().size() : 0;
    }
};

// Each way a renderer stops being drawn takes it off the list, and each way back puts it on once.
TEST_F(SceneListsTest, RenderersAreListedExactlyWhileEnabledOnActiveObjects) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent);
    auto& renderer = child.AddComponent<Render::MeshRenderer>();
    EXPECT_TRUE(Listed(renderer));

    renderer.SetEnabled(false);
    EXPECT_FALSE(Listed(renderer));
    renderer.SetEnabled(true);
    EXPECT_TRUE(Listed(renderer));

    // The child's own flag stays on, but an inactive parent makes it inactive in the scene, which
    // is enough to unlist it.
    parent.SetActive(false);
    EXPECT_FALSE(Listed(renderer));
    // Switched off while already unlisted: this must not remove anything twice, and the parent's
    // return below must respect the flag.
    renderer.SetEnabled(false);
    parent.SetActive(true);
    EXPECT_FALSE(Listed(renderer));
    renderer.SetEnabled(true);
    EXPECT_TRUE(Listed(renderer));
    // After several rounds off and on, one entry remains, with no duplicates left behind.
    EXPECT_EQ(RendererCount(), 1u);
}

// Leaving from the middle moves the last one into the gap; the others stay findable and leave cleanly.
TEST_F(SceneListsTest, LeavingFromTheMiddleKeepsTheOthersListed) {
    std::vector<Render::MeshRenderer*> renderers;
    for (int i = 0; i < 5; ++i)
        renderers.push_back(&GameObject::Create("Item").AddComponent<Render::MeshRenderer>());
    // Covers two ways of leaving, by destruction and by disabling, both from inside the list.
    // renderers[1] dangles from here on and isn't used again.
    Engine::DestroyImmediate(renderers[1]->GetGameObject());
    renderers[3]->SetEnabled(false);
    EXPECT_EQ(RendererCount(), 3u);
    for (int i : {0, 2, 4}) EXPECT_TRUE(Listed(*renderers[static_cast<std::size_t>(i)]));
    // Each removal depends on the moved entries knowing their new place. A stale position would
    // take out the wrong renderer or leave one behind.
    for (int i : {0, 2, 4}) renderers[static_cast<std::size_t>(i)]->SetEnabled(false);
    EXPECT_EQ(RendererCount(), 0u);
}

TEST_F(SceneListsTest, ParticleSystemsAreListedWhileEnabled) {
    auto& system = GameObject::Create("Puff").AddComponent<Render::ParticleSystem>();
    // A reference to the live list, not a copy, so the second count sees the change. Find is
    // dereferenced without a check because adding the system above has already brought the lists
    // into being.
    const auto& systems = Render::SceneLists::Find()->GetParticleSystems();
    EXPECT_EQ(std::count(systems.begin(), systems.end(), &system), 1);
    system.GetGameObject().SetActive(false);
    EXPECT_EQ(std::count(systems.begin(), systems.end(), &system), 0);
}

}  // namespace
