/*
 * Declares the application's events from a single macro list, so that senders and subscribers
 * share an event object instead of knowing each other. The list is expanded here to declare the
 * members and again to count them, and GetAll expands it once more to collect their addresses; a
 * new entry therefore reaches all three, and its place in the list is its index in GetAll, with
 * ApplicationPaused at 0. The argument types of an entry fix the signature its handlers must have
 * and what Call accepts.
 */
#pragma once
// The application-wide event catalogue. Commands are named Request..., announcements after what
// happened. Components subscribe when they are created, through their `subscriptions`, which end
// by themselves when the component is destroyed:
//
//     subscriptions.Add(Pellum::Events::GameStarted, this, &Coins::OnGameStarted);
//     Pellum::Events::FoodEaten.Call(this);
//
// Every member is constant-initialised, so it exists before any code runs and never moves.
#include <array>
#include <cstddef>
#include <vector>

#include "framework/core/Event.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Portability.hpp"

namespace Vossary {
// A forward declaration is enough to declare the events and to subscribe, since they pass only a
// pointer. Code that uses Call on such an event needs the full class: Call instantiates the
// message formatter, whose overload for pointers is chosen only if GetName can be seen on the
// object.
class Animal;
class Food;
// Named only inside a vector taken by const reference, so the type may stay incomplete here. Call
// hands that reference on without copying the vector, so a handler that needs the cells after the
// call must take its own copy.
struct CellData;
}  // namespace Vossary

// X(member, argument types...) for every member, in catalogue order.
#define PELLUM_EVENT_CATALOGUE(X)                                    \
    X(ApplicationPaused)                                             \
    X(ApplicationResumed)                                            \
    X(SceneLoaded)                                                   \
    X(PointerDown)                                                   \
    X(PointerUp)                                                     \
    X(PointerStay)                                                   \
    X(SoundEnabled)                                                  \
    X(SoundDisabled)                                                 \
    X(AnimalSpawned, Vossary::Animal*)                               \
    X(AnimalsMerged, Vossary::Animal*)                               \
    X(AnimalEnterGameState, Vossary::Animal*)                        \
    X(PlayerAnimalEat, Vossary::Animal*, int)                        \
    X(CoinsCountChanged)                                             \
    X(RequestCoinsUpdateToActual, float)                             \
    X(RequestCoinsPickUpAnimationFrom, Engine::Vec3)                 \
    X(RequestCoinsPickUpAnimationFromTo, Engine::Vec3, Engine::Vec3) \
    X(FoodSpawned, Vossary::Food*)                                   \
    X(FoodEaten, Vossary::Food*)                                     \
    X(FoodPostEaten, Vossary::Food*)                                 \
    X(AllFoodEaten)                                                  \
    X(ResetAvailable)                                                \
    X(RequestReset)                                                  \
    X(RequestSplash)                                                 \
    X(RequestForceReset)                                             \
    X(BeforeDataReinitializationReset)                               \
    X(RequestLevelIncrease)                                          \
    X(BeforeGenerationReset)                                         \
    X(Generation)                                                    \
    X(AfterGenerationPreReset)                                       \
    X(AfterGenerationReset)                                          \
    X(AfterGenerationPostReset)                                      \
    X(GameStarted)                                                   \
    X(GameSucceed)                                                   \
    X(GameLosed)                                                     \
    X(RequestGameStart)                                              \
    X(ProgressChanged)                                               \
    X(RequestPlayerCellsSave, const std::vector<Vossary::CellData>&) \
    X(RequestPlaySound)                                              \
    X(RequestClickSound)                                             \
    X(RequestAnimalSpawnFailSound)                                   \
    X(RequestCollectCoinsSound)                                      \
    X(RequestSettingsPopUp)                                          \
    X(SettingsPopUpShown)                                            \
    X(SettingsPopUpHidden)                                           \
    X(RequestRigidVibration)                                         \
    X(RequestContiniousRigidVibration)                               \
    X(RequestSuccessVibro)                                           \
    X(RequestDebugPanelShow)                                         \
    X(RequestDebugPanelHide)                                         \
    X(DebugPanelRequestPause)                                        \
    X(DebugPanelRequestResume)

namespace Pellum {

// All members are static and inline: every source file that includes this header shares the same
// event objects, and no Events object is ever needed.
struct Events {
// X(PlayerAnimalEat, Vossary::Animal*, int) becomes an Event<Vossary::Animal*, int> named
// "PlayerAnimalEat", while X(GameStarted) leaves the argument list empty and becomes an Event<>.
// The stringised name is a literal, which meets IEvent's demand that the name outlive the event;
// renaming a member also changes the text GetName returns. An entry with four argument types would
// still be declared, but its first Call would fail to compile on the limit of three in
// FormatCallMessage.
#define PELLUM_DECLARE_EVENT(member, ...) static VOSSARY_CONSTINIT inline Event<__VA_ARGS__> member{#member};
    // The helper macro is undefined right after use, but the catalogue macro must stay defined for
    // the count below and for GetAll in Events.cpp.
    PELLUM_EVENT_CATALOGUE(PELLUM_DECLARE_EVENT)
#undef PELLUM_DECLARE_EVENT

#define PELLUM_COUNT_EVENT(member, ...) +1
    static constexpr std::size_t Count = 0 PELLUM_EVENT_CATALOGUE(PELLUM_COUNT_EVENT);
#undef PELLUM_COUNT_EVENT

    // Every member, in catalogue order (for tools that list the events).
    static const std::array<const IEvent*, Count>& GetAll();
};

}  // namespace Pellum
