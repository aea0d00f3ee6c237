#pragma once
// A small race field on the headless engine with real physics (see RaceContent.hpp), animals placed
// from their pools, and a recorder of the catalogue events a race raises.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/Events.hpp"
#include "game/economy/EconomyTypes.hpp"
#include "game/race/AnimalRaceStates.hpp"
#include "game/race/AnimalStates.hpp"
#include "game/race/Animals.hpp"
#include "tests/race/RaceContent.hpp"
#include "tests/state/StateFixture.hpp"

namespace Testing {

using namespace RaceContent;

class RaceFixture : public StateFixture {
public:
    RaceFixture() {
        Vossary::RegisterEconomyTypes();
        // Qualified: the state fixture has helpers of the same names for its own, simpler field.
        RaceContent::AddSettings({{"dragLerp", DragLerp},
                                  {"mergePositionOffset", MergePositionOffset},
                                  {"mergeAnimationTime", MergeAnimationTime}});
        RaceContent::AddAnimalTemplates();
        RaceContent::AddRewardInfoTemplate();
        StartUp();
        RaceContent::BuildScene();
    }

    // An animal from its pool, placed facing the middle of the field and waiting for the race.
    template <class T = Vossary::Animal1>
    T& PlaceAnimal(Engine::Vec3 position, float eatPieces = 1, float eatSpeed = EatSpeed) {
        T& animal = RetrieveAnimal<T>();
        animal.SetPosition(position);
        animal.SetRotation(Engine::Math::LookRotation(Engine::Vec3(0, 0, position.z < 0 ? 1 : -1)));
        animal.eatPieces = eatPieces;
        animal.eatSpeed = eatSpeed;
        animal.EnterWaitForGameState();
        return animal;
    }

    // Frames until `done` holds or `seconds` have passed; true when it held.
    template <class Condition>
    bool RunUntil(Condition done, float seconds) {
        for (float passed = 0; passed < seconds; passed += 1.0f / 60.0f) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    static void StartRace() { Pellum::Events::RequestGameStart.Call(); }

    // Errors and exceptions in the log; warnings do not count.
    static bool HasErrors() {
        const auto& entries = Engine::ErrorLog::Entries();
        return std::any_of(entries.begin(), entries.end(), [](const Engine::LogEntry& entry) {
            return entry.level != Engine::LogLevel::Warning;
        });
    }
};

// The catalogue events a test watches, in the order they came.
class EventRecorder {
public:
    EventRecorder() {
        using Pellum::Events;
        subscriptions.Add(Events::FoodEaten, this, &EventRecorder::OnFoodEaten);
        subscriptions.Add(Events::FoodPostEaten, this, &EventRecorder::OnFoodPostEaten);
        subscriptions.Add(Events::AllFoodEaten, this, &EventRecorder::OnAllFoodEaten);
        subscriptions.Add(Events::GameSucceed, this, &EventRecorder::OnGameSucceed);
        subscriptions.Add(Events::GameLosed, this, &EventRecorder::OnGameLosed);
        subscriptions.Add(Events::ProgressChanged, this, &EventRecorder::OnProgressChanged);
        subscriptions.Add(Events::PlayerAnimalEat, this, &EventRecorder::OnPlayerAnimalEat);
        subscriptions.Add(Events::CoinsCountChanged, this, &EventRecorder::OnCoinsCountChanged);
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    int Count(const std::string& name) const {
        int count = 0;
        for (const std::string& entry : log) count += entry == name ? 1 : 0;
        return count;
    }

    std::vector<std::string> log;
    std::vector<Vossary::Animal*> playerEaters;

private:
    void OnFoodEaten(Vossary::Food*) { log.push_back("FoodEaten"); }
    void OnFoodPostEaten(Vossary::Food*) { log.push_back("FoodPostEaten"); }
    void OnAllFoodEaten() { log.push_back("AllFoodEaten"); }
    void OnGameSucceed() { log.push_back("GameSucceed"); }
    void OnGameLosed() { log.push_back("GameLosed"); }
    void OnProgressChanged() { log.push_back("ProgressChanged"); }
    void OnPlayerAnimalEat(Vossary::Animal* animal, int) {
        log.push_back("PlayerAnimalEat");
        playerEaters.push_back(animal);
    }
    void OnCoinsCountChanged() { log.push_back("CoinsCountChanged"); }

    Engine::Subscriptions subscriptions;
};

}  // namespace Testing
