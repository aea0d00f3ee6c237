/*
 * Lets tests describe game content as JSON in code and run it through the same asset, settings and
 * pool calls that the game uses. A derived fixture first adds its documents, then calls StartUp,
 * and only then builds scene objects or retrieves animals. The store and the animator controller
 * belong to the fixture, while the asset database, the current preferences and the pools are
 * global, so the destructor has to undo those.
 */
#pragma once
// A headless runtime with the game's types registered, an in-memory store installed, and helpers that
// add the settings asset, level templates and animal templates to the asset database. Everything
// global is put back when the test ends.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/FrameworkTypes.hpp"
#include "framework/pool/PoolsManager.hpp"
#include "framework/scriptable/ScriptableManager.hpp"
#include "game/board/BoardTypes.hpp"
#include "game/race/Animal.hpp"
#include "game/race/Animals.hpp"
#include "game/race/RaceTypes.hpp"
#include "game/state/StateTypes.hpp"
#include "platform/engine/MemoryPreferences.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Animator.hpp"
#include "tests/support/FrameworkFixture.hpp"

namespace Testing {

// Share of the remaining distance covered per second of frame time: a frame of 1/60 second covers
// one sixth, and a frame of 0.1 second or longer covers all of it.
inline constexpr float DragLerp = 10;
// Distance along X between a merging animal's start and the merge point. The tests calculate
// expected positions from these constants, which AddSettings also writes into the settings asset,
// so both sides change together.
inline constexpr float MergePositionOffset = 0.5f;
inline constexpr float MergeAnimationTime = 0.25f;

class StateFixture : public FrameworkFixture {
public:
    using Json = nlohmann::json;

    StateFixture() : controller(MakeAnimalController()) {
        RegisterTypes();
        Engine::Preferences::SetCurrent(&store);
        // Starts from an empty database, so only documents added by the current test can be found.
        Engine::AssetDatabase::Global().Clear();
    }
    ~StateFixture() override {
        // The pools go first, ahead of the assets that describe their elements. The store pointer
        // is withdrawn here because the store member is destroyed right after this body.
        Pellum::Pool::PoolsManager::Shutdown();
        Engine::AssetDatabase::Global().Clear();
        Engine::Preferences::SetCurrent(nullptr);
    }

    // "settings/GameSettings" with the level templates "levels/Level1" .. "levels/Level<count>".
    static void AddSettings(int levelCount, int loopLevelsFromLevel) {
        Json levels = Json::array();
        // Names count from 1 while the list counts from 0, so index 2 refers to Level3.
        for (int n = 1; n <= levelCount; ++n) {
            const std::string name = "Level" + std::to_string(n);
            // A level is playable only with food: one food of one piece.
            const Json food = {
                {"name", "Food"},
                {"components", Json::array({Json{{"type", "Food"},
                                                 {"pieces", Json::array({Json{{"ref", "Food/Piece"}}})}}})},
                {"children", Json::array({Json{{"name", "Piece"}}})}};
            const Json level = {{"name", name},
                                {"components", Json::array({Json{{"type", "Level"}}})},
                                {"children", Json::array({food})}};
            AddDocument("levels/" + name, Json{{"template", level}});
            levels.push_back("levels/" + name);
        }
        const Json character = {{"dragLerp", DragLerp},
                                {"mergePositionOffset", MergePositionOffset},
                                {"mergeAnimationTime", MergeAnimationTime}};
        // The loop level is passed on unchecked. A value outside the list, such as 9 with 4
        // levels, lets a test watch the validation at load.
        const Json levelSettings = {{"loopLevelsFromLevel", loopLevelsFromLevel}, {"levels", levels}};
        const Json values = {{"characterSettings", character}, {"levelSettings", levelSettings}};
        AddDocument("settings/GameSettings", Json{{"settings", "GameSettings"}, {"values", values}});
    }

    // One pooled template per animal class, each with a kinematic body, a head and an animated model.
    static void AddAnimalTemplates() {
        // The class name serves as component type, object name and document path, so it must match
        // the name under which the type was registered.
        for (const std::string name : Vossary::AnimalClassNames) {
            const Json body = {{"type", "Rigidbody"}, {"isKinematic", true}};
            // headPos refers to the child by its name, so renaming Head means changing both
            // places.
            const Json animal = {{"type", name}, {"eatSpeed", 1}, {"headPos", Json{{"ref", "Head"}}}};
            const Json head = {{"name", "Head"}, {"position", Json::array({0, 0.5, 0.5})}};
            const Json model = {{"name", "Model"}, {"components", Json::array({Json{{"type", "Animator"}}})}};
            // The body sits on the root and the animator on a child; GetBody and GetAnimator look
            // in just those places.
            const Json root = {{"name", name},
                               {"components", Json::array({body, animal})},
                               {"children", Json::array({head, model})}};
            AddDocument("pooled/" + name, Json{{"template", root}});
        }
    }

    static void AddDocument(const std::string& path, const Json& document) {
        // The database takes text, so the document is serialized and then goes through ordinary
        // parsing, including its error reports.
        Engine::AssetDatabase::Global().AddDocument(path, document.dump());
    }

    // The settings registry and the pools, as the start-up builds them.
    void StartUp() {
        Pellum::Scriptable::ScriptableManager::Initialize();
        Pellum::Pool::PoolsManager::Initialize();
    }

    // An animal from its pool, its animator playing the test controller.
    template <class T>
    T& RetrieveAnimal() {
        T& animal = Pellum::Pool::PoolsManager::RetrieveElement<T>();
        Render::Animator& animator = GetAnimator(animal);
        // Only an animal that does not yet play the test controller is rebound. Rebinding on each
        // retrieval would wipe its parameters and hide whether the pool had reset them.
        if (animator.controller != controller.get()) {
            animator.controller = controller.get();
            animator.Rebind();
        }
        return animal;
    }

    static Render::Animator& GetAnimator(Vossary::Animal& animal) {
        // The result is dereferenced without a check, so the animal must come from a template with
        // an animator in its hierarchy, as AddAnimalTemplates makes them.
        return *animal.GetGameObject().GetComponentInChildren<Render::Animator>(true);
    }
    static Physics::Rigidbody& GetBody(Vossary::Animal& animal) {
        return *animal.GetGameObject().GetComponent<Physics::Rigidbody>();
    }

    // Public so that tests can read and write raw values. It stays in place when a test creates
    // further runtimes, which is how progress passes from one run to the next.
    Engine::MemoryPreferences store;

private:
    static std::unique_ptr<Render::AnimatorController> MakeAnimalController() {
        auto made = std::make_unique<Render::AnimatorController>();
        // Drag and walk are lasting switches that tests read back with GetBool; merge, win and
        // lose are triggers. The names and kinds must agree with what the animal states set.
        made->parameters = {{"drag", Render::ParameterKind::Bool},
                            {"walk", Render::ParameterKind::Bool},
                            {"merge", Render::ParameterKind::Trigger},
                            {"win", Render::ParameterKind::Trigger},
                            {"lose", Render::ParameterKind::Trigger}};
        // One idle state is enough, since these tests look at parameters and not at poses.
        made->states = {Render::AnimatorState{"Idle", {}, 1, true, 1, {}}};
        return made;
    }

    static void RegisterTypes() {
        Pellum::RegisterFrameworkTypes();
        Vossary::RegisterStateTypes();
        Vossary::RegisterRaceTypes();
        Vossary::RegisterBoardTypes();
    }

    // Animators hold this as a plain pointer and RetrieveAnimal compares its address. The fixture
    // stays the owner, and the pools are shut down in the destructor body before it is released.
    std::unique_ptr<Render::AnimatorController> controller;
};

}  // namespace Testing
