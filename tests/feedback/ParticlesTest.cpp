/*
 * Raises the spawn and merge events directly, without a board, and checks the puffs that the
 * particle manager takes from the pool in answer. An animal supplies the position and scale, an
 * event carries it to the manager, and the active pool elements show the result. Advancing the
 * clock past the particle's 0.6 s duration then shows that the puffs go back.
 */
#include <gtest/gtest.h>

#include "framework/core/Events.hpp"
#include "framework/pool/PoolsManager.hpp"
#include "framework/scriptable/ScriptableManager.hpp"
#include "game/feedback/PoofParticleManager.hpp"
#include "game/race/Animals.hpp"
#include "game/state/StateTypes.hpp"
#include "tests/feedback/FeedbackFixture.hpp"

using Engine::GameObject;
using Engine::Vec3;
using Pellum::Events;
using Pellum::Pool::PoolsManager;
using Vossary::PoofParticle;

namespace {

class ParticlesTest : public Testing::FeedbackFixture {
public:
    // The documents are added before the settings and pools are initialised, and the manager is
    // created last, when both are ready.
    ParticlesTest() {
        Vossary::RegisterStateTypes();
        Engine::AssetDatabase& assets = Engine::AssetDatabase::Global();
        assets.Clear();
        assets.AddDocument("settings/GameSettings", R"({"settings": "GameSettings", "values": {}})");
        assets.AddDocument("pooled/Poof", R"({"template": {"name": "Poof", "components": [
            {"type": "ParticleSystem", "main": {"duration": 0.6, "loop": false, "playOnAwake": false}},
            {"type": "PoofParticle"}]}})");
        Pellum::Scriptable::ScriptableManager::Initialize();
        PoolsManager::Initialize();
        GameObject::Create("PoofParticleManager").AddComponent<Vossary::PoofParticleManager>();
    }
    // Runs before the base fixture's destructor, so the pools shut down while the base is still
    // intact. The settings are then initialised again over the emptied database.
    ~ParticlesTest() override {
        PoolsManager::Shutdown();
        Engine::AssetDatabase::Global().Clear();
        Pellum::Scriptable::ScriptableManager::Initialize();
    }

    static Vossary::Animal& MakeAnimal(Vec3 position, float particleScale) {
        GameObject& object = GameObject::Create("Animal3");
        object.GetTransform().SetPosition(position);
        Vossary::Animal& animal = object.AddComponent<Vossary::Animal3>();
        animal.mergeParticleScale = particleScale;
        return animal;
    }

    static std::vector<PoofParticle*> GetPuffs() { return PoolsManager::GetActiveElements<PoofParticle>(); }
};

TEST_F(ParticlesTest, EachPlacedAnimalGetsOnePuffAtItsPositionSizedByItsClass) {
    Vossary::Animal& bought = MakeAnimal({1, 0, -3}, 0.8f);
    Events::AnimalSpawned.Call(&bought);
    ASSERT_EQ(GetPuffs().size(), 1u);
    PoofParticle& puff = *GetPuffs().front();
    EXPECT_EQ(puff.GetPosition(), Vec3(1, 0, -3));
    EXPECT_EQ(puff.GetScale(), Vec3(0.8f));
    EXPECT_TRUE(puff.GetParticle()->IsPlaying());

    // No time has passed since the first puff, so it is still active and the new one is the last
    // in the list.
    Vossary::Animal& merged = MakeAnimal({-2, 0, -4}, 1.4f);
    Events::AnimalsMerged.Call(&merged);
    ASSERT_EQ(GetPuffs().size(), 2u);
    EXPECT_EQ(GetPuffs().back()->GetPosition(), Vec3(-2, 0, -4));
    EXPECT_EQ(GetPuffs().back()->GetScale(), Vec3(1.4f));
}

TEST_F(ParticlesTest, TwoMergesInOneFrameGiveTwoPuffsAndBothReturnAfterTheDuration) {
    Events::AnimalsMerged.Call(&MakeAnimal({0, 0, 0}, 1));
    Events::AnimalsMerged.Call(&MakeAnimal({2, 0, 0}, 1));
    EXPECT_EQ(GetPuffs().size(), 2u);
    // The checks at 0.5 s and 0.7 s lie on either side of the 0.6 s duration.
    Advance(0.5f);
    EXPECT_EQ(GetPuffs().size(), 2u);
    Advance(0.2f);
    EXPECT_TRUE(GetPuffs().empty());
}

TEST_F(ParticlesTest, AStoppedParticleStillReturnsWhenItsDurationEnds) {
    PoofParticle& puff = PoolsManager::RetrieveElement<PoofParticle>();
    puff.Play();
    // Stopping ends emission but does not return the puff early; its return depends on the
    // duration alone.
    puff.Stop();
    EXPECT_FALSE(puff.GetParticle()->IsEmitting());
    Advance(0.7f);
    EXPECT_TRUE(GetPuffs().empty());
    // The reference is still usable because a returned element is deactivated, not destroyed.
    EXPECT_FALSE(puff.GetGameObject().IsActiveSelf());
}

}  // namespace
