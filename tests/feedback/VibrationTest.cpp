/*
 * Raises game events and checks which haptic presets the vibration manager plays, with its on/off
 * switch kept as an integer in the preferences. The fixture creates the manager before each test
 * body, so the events have a listener. One kind of request is rate limited, and the later tests
 * move time with Frame and Advance to show when its cooldown ends, including while vibration is
 * off or game time is stopped.
 */
#include <gtest/gtest.h>

#include "framework/core/Events.hpp"
#include "game/feedback/VibrationManager.hpp"
#include "game/state/PrefsKeys.hpp"
#include "tests/feedback/FeedbackFixture.hpp"

using Engine::GameObject;
using Haptics::Preset;
using Pellum::Events;
using Vossary::PrefsKeys;
using Vossary::VibrationManager;

namespace {

class VibrationTest : public Testing::FeedbackFixture {
public:
    VibrationTest() : manager(GameObject::Create("VibrationManager").AddComponent<VibrationManager>()) {}

    static std::size_t GetTaps() { return Haptics::GetPlayed().size(); }

    VibrationManager& manager;
};

// An absent value counts as on, and otherwise only 1 does. Toggling writes the opposite of the
// state read, not of the number: a stored 2 reads as off and so becomes 1.
TEST_F(VibrationTest, TheSwitchIsOnExactlyWhenItHoldsOne) {
    struct Case {
        const char* name;
        int stored;  // -1: nothing stored
        bool on;
        int storedAfterToggle;
    };
    for (const Case& c : {Case{"absent", -1, true, 0}, Case{"one", 1, true, 0}, Case{"zero", 0, false, 1},
                          Case{"two", 2, false, 1}}) {
        store.DeleteAll();
        if (c.stored >= 0) store.SetInt(PrefsKeys::Vibration, c.stored);
        EXPECT_EQ(VibrationManager::IsVibrationEnabled(), c.on) << c.name;
        VibrationManager::ToogleVibration();
        // The default of -1 makes a toggle that stored nothing fail, rather than pass as a 0.
        EXPECT_EQ(store.GetInt(PrefsKeys::Vibration, -1), c.storedAfterToggle) << c.name;
    }
}

TEST_F(VibrationTest, EachRequestAndResultPlaysItsPreset) {
    Events::RequestRigidVibration.Call();
    Events::RequestContiniousRigidVibration.Call();
    Events::GameSucceed.Call();
    Events::GameLosed.Call();
    EXPECT_EQ(Haptics::GetPlayed(), (std::vector<Preset>{Preset::RigidImpact, Preset::RigidImpact,
                                                         Preset::Success, Preset::Failure}));
}

// Ten requests 0.01 s apart give one tap, from the first. A further 0.1 s brings no late tap, and
// by then a new request plays at once.
TEST_F(VibrationTest, RateLimitedTapsAreDroppedWithinTheCooldownAndNotQueued) {
    for (int i = 0; i < 10; ++i) {
        Events::RequestContiniousRigidVibration.Call();
        Frame(0.01f);
    }
    EXPECT_EQ(GetTaps(), 1u);
    Advance(0.1f);
    EXPECT_EQ(GetTaps(), 1u);
    Events::RequestContiniousRigidVibration.Call();
    EXPECT_EQ(GetTaps(), 2u);
    // Unlimited taps neither wait for the cooldown nor start one.
    Events::RequestRigidVibration.Call();
    EXPECT_EQ(GetTaps(), 3u);
}

// The request made while off starts the cooldown at time 0. At 0.1 s vibration is on again but the
// request is still dropped; at 0.2 s it plays, so the dropped one did not restart the wait.
TEST_F(VibrationTest, WithVibrationOffNothingIsFeltButTheCooldownStillRuns) {
    VibrationManager::ToogleVibration();
    Events::GameSucceed.Call();
    Events::GameLosed.Call();
    Events::RequestContiniousRigidVibration.Call();
    EXPECT_EQ(GetTaps(), 0u);
    VibrationManager::ToogleVibration();
    Advance(0.1f);
    Events::RequestContiniousRigidVibration.Call();
    EXPECT_EQ(GetTaps(), 0u);
    Advance(0.1f);
    Events::RequestContiniousRigidVibration.Call();
    EXPECT_EQ(GetTaps(), 1u);
}

// With the time scale at 0, a whole second of frames leaves the cooldown where it was. Once the
// scale is 1 again, 0.2 s is enough to end it.
TEST_F(VibrationTest, ACooldownStartedBeforeAPauseWaitsForTheGameTime) {
    Events::RequestContiniousRigidVibration.Call();
    runtime.GetTime().timeScale = 0;
    Advance(1);
    Events::RequestContiniousRigidVibration.Call();
    EXPECT_EQ(GetTaps(), 1u);
    runtime.GetTime().timeScale = 1;
    Advance(0.2f);
    Events::RequestContiniousRigidVibration.Call();
    EXPECT_EQ(GetTaps(), 2u);
}

}  // namespace
