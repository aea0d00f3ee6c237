#pragma once
// The content of a small race field, shared by the race tests and the race benchmark: the settings,
// animal templates with bodies and colliders, food templates, the reward text's template, and the
// scene's managers on a static ground. No test framework here.
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/economy/CoinsManager.hpp"
#include "game/economy/RewardManager.hpp"
#include "game/race/Animals.hpp"
#include "game/race/AnimalsManager.hpp"
#include "game/race/Food.hpp"
#include "game/race/FoodManager.hpp"
#include "game/race/ProgressManager.hpp"
#include "game/state/GameLayers.hpp"
#include "game/state/GameManager.hpp"
#include "platform/engine/AssetDatabase.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Animator.hpp"

namespace Testing::RaceContent {

using Json = nlohmann::json;

inline constexpr float WalkForce = 1000;
inline constexpr float RotationLerp = 8;
inline constexpr float FoodThreshold = 0.25f;
inline constexpr int RewardPerPiece = 5;
inline constexpr float EatSpeed = 0.5f;
inline constexpr float RewardMoveTime = 1;
inline constexpr float RewardMoveOffset = 40;
// The head anchor, in the animal's frame.
inline const Engine::Vec3 HeadOffset(0, 0.5f, 0.5f);

inline void AddDocument(const std::string& path, const Json& document) {
    Engine::AssetDatabase::Global().AddDocument(path, document.dump());
}

inline void AddSettings(const Json& character) {
    Json values = {{"characterSettings", character},
                   {"gameBalanceSettings", {{"rewardPerPieceOfFood", RewardPerPiece}}}};
    values["characterSettings"].update(
        {{"walkForce", WalkForce}, {"rotationLerp", RotationLerp}, {"foodThreshold", FoodThreshold}});
    AddDocument("settings/GameSettings", Json{{"settings", "GameSettings"}, {"values", values}});
}

// Bodies start kinematic, as animals wait on the board; only x and z rotation are frozen.
inline void AddAnimalTemplates() {
    for (const std::string name : Vossary::AnimalClassNames) {
        const Json body = {{"type", "Rigidbody"},
                           {"isKinematic", true},
                           {"drag", 5},
                           {"constraints", Json::array({"FreezeRotationX", "FreezeRotationZ"})}};
        const Json collider = {{"type", "CapsuleCollider"},
                               {"radius", 0.3},
                               {"height", 1},
                               {"center", Json::array({0, 0.5, 0})}};
        const Json animal = {
            {"type", name}, {"eatSpeed", EatSpeed}, {"eatPieces", 1}, {"headPos", Json{{"ref", "Head"}}}};
        const Json head = {{"name", "Head"},
                           {"position", Json::array({HeadOffset.x, HeadOffset.y, HeadOffset.z})}};
        const Json model = {{"name", "Model"}, {"components", Json::array({Json{{"type", "Animator"}}})}};
        const Json root = {{"name", name},
                           {"components", Json::array({body, collider, animal})},
                           {"children", Json::array({head, model})}};
        AddDocument("pooled/" + name, Json{{"template", root}});
    }
}

// The amount's label sits below the rising holder, which fades every graphic under it.
inline void AddRewardInfoTemplate() {
    const Json rect = {{"type", "RectTransform"}};
    const Json label = {
        {"name", "Label"}, {"transform", rect}, {"components", Json::array({Json{{"type", "Text"}}})}};
    const Json holder = {{"name", "Holder"},
                         {"transform", rect},
                         {"components", Json::array({Json{{"type", "Base"}}})},
                         {"children", Json::array({label})}};
    const Json info = {{"type", "RewardInfo"},
                       {"text", Json{{"ref", "Holder/Label"}}},
                       {"holder", Json{{"ref", "Holder"}}},
                       {"moveOffset", RewardMoveOffset},
                       {"moveTime", RewardMoveTime},
                       {"moveEase", "OutSine"}};
    const Json root = {{"name", "RewardInfo"},
                       {"layer", "UI"},
                       {"transform", rect},
                       {"components", Json::array({info})},
                       {"children", Json::array({holder})}};
    AddDocument("pooled/RewardInfo", Json{{"template", root}});
}

// A food of `count` pieces on a small ring around its centre.
inline Json FoodTemplate(int count, float radius) {
    Json pieces = Json::array();
    Json children = Json::array();
    for (int i = 0; i < count; ++i) {
        const std::string name = "Piece" + std::to_string(i);
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        children.push_back(
            {{"name", name},
             {"position", Json::array({0.3f * std::cos(angle), 0.2f, 0.3f * std::sin(angle)})}});
        pieces.push_back({{"ref", name}});
    }
    const Json food = {{"type", "Food"}, {"radius", radius}, {"pieces", pieces}};
    return Json{
        {"template", {{"name", "Food"}, {"components", Json::array({food})}, {"children", children}}}};
}

// Built from a template, so that its fields go through the asset loader. It registers at its first
// frame.
inline Vossary::Food& SpawnFood(Engine::Vec3 position, int count, float radius = 0.5f) {
    Engine::AssetDatabase& assets = Engine::AssetDatabase::Global();
    const std::string path = "food/Food" + std::to_string(count) + "r" + std::to_string(radius);
    if (!assets.FindTemplate(path)) AddDocument(path, FoodTemplate(count, radius));
    Engine::GameObject& food = assets.Instantiate(assets.GetTemplate(path));
    food.GetTransform().SetPosition(position);
    return *food.GetComponent<Vossary::Food>();
}

// The static ground on the "Ground" layer and the managers a race needs, as the scene holds them.
inline void BuildScene() {
    Engine::GameObject& ground = Engine::GameObject::Create("Ground");
    ground.SetLayer(Vossary::GameLayers::Ground().GetLayer());
    ground.GetTransform().SetPosition(Engine::Vec3(0, -0.5f, 0));
    ground.AddComponent<Physics::BoxCollider>().size = Engine::Vec3(200, 1, 200);
    Engine::GameObject::Create("GameManager").AddComponent<Vossary::GameManager>();
    Engine::GameObject::Create("FoodManager").AddComponent<Vossary::FoodManager>();
    Engine::GameObject::Create("PlayerAnimalsManager").AddComponent<Vossary::PlayerAnimalsManager>();
    Engine::GameObject::Create("EnemyAnimalsManager").AddComponent<Vossary::EnemyAnimalsManager>();
    Engine::GameObject::Create("ProgressManager").AddComponent<Vossary::ProgressManager>();
    Engine::GameObject::Create("CoinsManager").AddComponent<Vossary::CoinsManager>();
    Engine::GameObject::Create("RewardManager").AddComponent<Vossary::RewardManager>();
}

}  // namespace Testing::RaceContent
