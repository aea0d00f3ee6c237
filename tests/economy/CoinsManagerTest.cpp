/*
 * Checks how the coin balance and the separate count of coins gained in a race move together when
 * coins are added, spent or multiplied. Each test drives a real manager whose balance lands in an
 * in-memory store, then compares the store, the manager's counters and the number of change events
 * heard. The GameStarted event is the one input besides direct calls: it resets the race count and
 * leaves the balance alone. The store has to be installed as the current preferences before the
 * manager is used.
 */
#include <gtest/gtest.h>

#include <functional>

#include "framework/core/Events.hpp"
#include "game/economy/CoinsManager.hpp"
#include "game/state/PrefsKeys.hpp"
#include "platform/engine/MemoryPreferences.hpp"
#include "platform/engine/Subscriptions.hpp"
#include "tests/support/RuntimeFixture.hpp"

using Pellum::Events;
using Vossary::CoinsManager;
using Vossary::PrefsKeys;

namespace {

// File-level because the handler is a plain function without an object to count in. It outlives
// each test, so the fixture sets it back to zero.
int announcements = 0;
void OnCoinsCountChanged() {
    ++announcements;
}

class CoinsManagerTest : public Testing::RuntimeFixture {
public:
    CoinsManagerTest() {
        // Installed before the manager is created, so that preference access during its creation
        // would already reach this store.
        Engine::Preferences::SetCurrent(&store);
        coins = &Engine::GameObject::Create("CoinsManager").AddComponent<CoinsManager>();
        announcements = 0;
        listening.Add(Events::CoinsCountChanged, Pellum::Handler<>(&OnCoinsCountChanged));
    }
    // `store` is a member and dies right after this body, while the base fixture is torn down
    // later. Clearing the global pointer here keeps it from dangling in between.
    ~CoinsManagerTest() override { Engine::Preferences::SetCurrent(nullptr); }

    // Reads the store directly, so a balance the manager only held in memory would not pass.
    int GetStoredCoins() { return store.GetInt(PrefsKeys::Coins, 0); }

    Engine::MemoryPreferences store;
    CoinsManager* coins;
    Engine::Subscriptions listening;
};

TEST_F(CoinsManagerTest, WithNothingStoredTheBalanceIsZero) {
    EXPECT_EQ(coins->GetCoinsCount(), 0);
    EXPECT_TRUE(coins->IsCoinsEnough(0));
    EXPECT_FALSE(coins->IsCoinsEnough(1));
    EXPECT_EQ(coins->GetCoinsCountOnLevelWithoutMultiplier(), 0);  // no multiplier before the first race
}

TEST_F(CoinsManagerTest, TheAnnouncingFormsAnnounceAndTheSilentFormsAlwaysWrite) {
    struct Case {
        const char* name;
        std::function<void(CoinsManager&)> change;
        int start;      // stored balance before, -1 for none
        bool written;   // the store holds a balance afterwards
        int balance;    // afterwards
        int announced;  // CoinsCountChanged calls
    };
    // The zero amounts show the difference between the forms: IncreaseCoins(0) leaves an empty
    // store empty, while its silent twin writes a 0. DecreaseCoins(5) on 3 gives -2, so the
    // balance is not stopped at zero.
    const Case cases[] = {
        {"IncreaseCoins(0)", [](CoinsManager& c) { c.IncreaseCoins(0); }, -1, false, 0, 0},
        {"IncreaseCoinsWithoutNotify(0)", [](CoinsManager& c) { c.IncreaseCoinsWithoutNotify(0); }, -1, true,
         0, 0},
        {"IncreaseCoins(4)", [](CoinsManager& c) { c.IncreaseCoins(4); }, 10, true, 14, 1},
        {"IncreaseCoinsWithoutNotify(7)", [](CoinsManager& c) { c.IncreaseCoinsWithoutNotify(7); }, 10, true,
         17, 0},
        {"DecreaseCoins(5)", [](CoinsManager& c) { c.DecreaseCoins(5); }, 3, true, -2, 1},
        {"DecreaseCoinsWithoutNotify(2)", [](CoinsManager& c) { c.DecreaseCoinsWithoutNotify(2); }, 3, true,
         1, 0},
        {"DecreaseCoins(0)", [](CoinsManager& c) { c.DecreaseCoins(0); }, -1, false, 0, 0},
        {"MultiplyCoinsOnLevel(1)", [](CoinsManager& c) { c.MultiplyCoinsOnLevel(1); }, -1, false, 0, 0},
        {"MultiplyCoinsOnLevelWithoutNotify(1)",
         [](CoinsManager& c) { c.MultiplyCoinsOnLevelWithoutNotify(1); }, -1, true, 0, 0},
    };
    // The manager is shared by all cases and no race start resets it, so its race count can carry
    // over. Multiplying by 1 still adds nothing, whatever that count is.
    for (const Case& test : cases) {
        store.DeleteAll();
        // With -1 the key stays absent, which lets HasKey tell a written 0 from no write at all.
        if (test.start >= 0) store.SetInt(PrefsKeys::Coins, test.start);
        announcements = 0;
        test.change(*coins);
        EXPECT_EQ(store.HasKey(PrefsKeys::Coins), test.written) << test.name;
        EXPECT_EQ(GetStoredCoins(), test.balance) << test.name;
        EXPECT_EQ(announcements, test.announced) << test.name;
    }
}

TEST_F(CoinsManagerTest, TheRaceStartWipesTheRaceCountButNotTheBalance) {
    store.SetInt(PrefsKeys::Coins, 100);
    coins->DecreaseCoins(30);  // a purchase on the start screen
    // Spending counts against the race count even outside a race: 0 - 30 = -30, while the balance
    // goes from 100 to 70.
    EXPECT_EQ(coins->GetCoinsCountOnLevel(), -30);

    Events::GameStarted.Call();
    EXPECT_EQ(coins->GetCoinsCountOnLevel(), 0);
    EXPECT_EQ(coins->GetCoinsMultiplierOnLevel(), 1);
    EXPECT_EQ(coins->GetCoinsCount(), 70);
}

TEST_F(CoinsManagerTest, CoinsEarnedSilentlyInTheRaceAreStoredAtOnce) {
    Events::GameStarted.Call();
    for (int bite = 0; bite < 4; ++bite) coins->IncreaseCoinsWithoutNotify(10);
    EXPECT_EQ(GetStoredCoins(), 40);
    EXPECT_EQ(coins->GetCoinsCountOnLevel(), 40);
    EXPECT_EQ(announcements, 0);
}

TEST_F(CoinsManagerTest, MultiplyingTheRaceCoinsAddsTheDifferenceToTheBalance) {
    store.SetInt(PrefsKeys::Coins, 5);
    Events::GameStarted.Call();
    coins->IncreaseCoinsWithoutNotify(40);

    coins->MultiplyCoinsOnLevel(3);
    // The 40 race coins are already in the balance of 45, so tripling adds only the missing 80: 45
    // + 80 = 125.
    EXPECT_EQ(GetStoredCoins(), 5 + 120);
    EXPECT_EQ(coins->GetCoinsCountOnLevel(), 120);
    EXPECT_EQ(coins->GetCoinsMultiplierOnLevel(), 3);
    // The count before multiplication stays available: 120 at a multiplier of 3 gives 40.
    EXPECT_EQ(coins->GetCoinsCountOnLevelWithoutMultiplier(), 40);
    EXPECT_EQ(announcements, 1);
}

TEST_F(CoinsManagerTest, ADestroyedManagerNoLongerHearsTheRaceStart) {
    // Compared relative to the count before, so other subscribers of the global event do not
    // matter.
    const std::size_t subscribed = Events::GameStarted.GetSubscriberCount();
    // Immediate destruction lets the next line see the result without running a frame. `coins`
    // dangles from here on.
    Engine::DestroyImmediate(coins->GetGameObject());
    EXPECT_EQ(Events::GameStarted.GetSubscriberCount(), subscribed - 1);
}

}  // namespace
