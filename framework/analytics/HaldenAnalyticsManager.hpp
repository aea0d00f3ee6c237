#pragma once
// The bridge to the analytics SDK: starts it at the first frame (after the tracking question on a
// platform that asks one) and reports each race start, win and loss as a progression event
// ("default", "level_N").
#include <functional>

#include "platform/analytics/Analytics.hpp"
#include "platform/engine/Component.hpp"

namespace Pellum::Analytics {

class HaldenAnalyticsManager : public Engine::Component, public ::Analytics::ITrackingAuthorizationListener {
public:
    // The 1-based number of the level being played, read at the moment of each event; the game
    // supplies it.
    static void SetLevelSource(std::function<int()> source) { levelSource = std::move(source); }

    // Whatever the answer, the SDK starts.
    void OnNotDetermined() override;
    void OnRestricted() override;
    void OnDenied() override;
    void OnAuthorized() override;

    void OnGameStarted();
    void OnGameSucceed();
    void OnGameLosed();

protected:
    void OnCreate() override;
    void Start() override;

private:
    void SendProgressionEvent(::Analytics::ProgressionStatus progressionStatus);

    static inline std::function<int()> levelSource;
};

}  // namespace Pellum::Analytics
