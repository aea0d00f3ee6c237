/*
 * Turns the game's start, success and loss events into progression events for the analytics SDK.
 * The component subscribes when it is created and starts the SDK in Start, directly or through the
 * tracking answer. Each event then asks the level source, shared by all instances, for the current
 * level.
 */
#include "framework/analytics/HaldenAnalyticsManager.hpp"

#include <string>

#include "framework/core/Events.hpp"
#include "platform/engine/ErrorLog.hpp"

namespace Pellum::Analytics {

using ::Analytics::ProgressionStatus;
using ::Analytics::Sdk;

void HaldenAnalyticsManager::OnCreate() {
    subscriptions.Add(Events::GameStarted, this, &HaldenAnalyticsManager::OnGameStarted);
    subscriptions.Add(Events::GameSucceed, this, &HaldenAnalyticsManager::OnGameSucceed);
    subscriptions.Add(Events::GameLosed, this, &HaldenAnalyticsManager::OnGameLosed);
}

void HaldenAnalyticsManager::Start() {
    // On a platform that asks, initialization waits for the answer, which arrives through one of
    // the four listener callbacks below.
    if (Sdk::IsTrackingAuthorizationPlatform()) {
        Sdk::RequestTrackingAuthorization(*this);
    } else {
        Sdk::Initialize();
    }
}

void HaldenAnalyticsManager::OnNotDetermined() {
    Sdk::Initialize();
}
void HaldenAnalyticsManager::OnRestricted() {
    Sdk::Initialize();
}
void HaldenAnalyticsManager::OnDenied() {
    Sdk::Initialize();
}
void HaldenAnalyticsManager::OnAuthorized() {
    Sdk::Initialize();
}

void HaldenAnalyticsManager::OnGameStarted() {
    SendProgressionEvent(ProgressionStatus::Start);
}
// A log in which every event reads "start" could not tell a win from a loss.
void HaldenAnalyticsManager::OnGameSucceed() {
    SendProgressionEvent(ProgressionStatus::Complete);
}
void HaldenAnalyticsManager::OnGameLosed() {
    SendProgressionEvent(ProgressionStatus::Fail);
}

void HaldenAnalyticsManager::SendProgressionEvent(ProgressionStatus progressionStatus) {
    // The source is an empty function until the game sets it, and calling an empty std::function
    // throws.
    if (!levelSource) {
        Engine::ErrorLog::Error("HaldenAnalyticsManager has no level source; the event is not sent.", this);
        return;
    }
    // While level 3 is played, a win is sent as Complete, "default", "level_3". A failed write is
    // reported through ErrorOnce, as it could recur with every event.
    if (!Sdk::AddProgressionEvent(progressionStatus, "default", "level_" + std::to_string(levelSource()))) {
        Engine::ErrorLog::ErrorOnce(
            Sdk::GetLogFile().string() + ": not a regular file or not writable; events go unlogged", this);
    }
}

}  // namespace Pellum::Analytics
