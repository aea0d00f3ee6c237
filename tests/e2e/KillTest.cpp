// The bot's twenty-race run killed at each of its syncs to disk in turn, each time in a child
// process, and the data it leaves checked against what the child printed before it died: every
// state on disk is one between two player steps.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Drivers.hpp"
#include "framework/utils/PrefsX.hpp"
#include "game/board/PlayerCellsManager.hpp"
#include "game/board/PlayerCellsSaveManager.hpp"
#include "game/state/CellData.hpp"
#include "game/state/PrefsKeys.hpp"
#include "tests/e2e/GameFixture.hpp"
#include "tests/support/TestVfs.hpp"

namespace {

using namespace E2e;
using Vossary::PrefsKeys;

constexpr int Races = 20;
// Every child plays with this same seed, so a higher sync number aims at a later point of a like
// run.
constexpr std::uint64_t Seed = 7;

// What the bot's race lines said before the kill.
struct Printed {
    int wins = 0;
    int earned = 0;
};

Printed ReadPrinted(const std::filesystem::path& file) {
    Printed printed;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        int number = 0, total = 0, level = 0, player = 0, enemy = 0, coins = 0;
        char outcome[8] = {};
        // All seven fields must be read, so other output and lines cut before the coins are
        // skipped. "[3/20] level 2: win, pieces 12-9, coins +30" adds one win and 30 coins. The
        // width 7 leaves room for the closing zero in outcome.
        if (std::sscanf(line.c_str(), "[%d/%d] level %d: %7[a-z], pieces %d-%d, coins +%d", &number, &total,
                        &level, outcome, &player, &enemy, &coins) != 7) {
            continue;
        }
        if (std::string(outcome) == "win") ++printed.wins;
        printed.earned += coins;
    }
    return printed;
}

class KillTest : public GameFixture {
protected:
    // The price of the k-th purchase for k = 0 .. count - 1, from the game's own price rule.
    std::vector<int> ReadPrices(int count) {
        Open();
        std::vector<int> prices;
        for (int k = 0; k < count; ++k) {
            // The price follows from the stored number of purchases, so setting that number gives
            // each price without buying. Open without a folder keeps the store in memory.
            host->GetStore().SetInt(PrefsKeys::PurchasedAnimalsCount, k);
            prices.push_back(Vossary::PlayerCellsManager::GetInstance()->GetNextPriceForAnimalSpawn());
        }
        // Closed before the test forks, so the children do not inherit a running game.
        Close();
        return prices;
    }

    // The child plays the run on `folder` and is killed at its `sync`-th sync; it exits 0 when the
    // run ends first.
    pid_t StartChild(int sync, const std::filesystem::path& folder) {
        const pid_t child = fork();
        // The parent leaves here with the child's id, or with -1 when fork failed, which the test
        // checks. What follows runs in the child alone.
        if (child != 0) return child;
        Testing::TestVfs vfs;
        // Set before Open, so that syncs made while the game opens its folder can be hit too.
        vfs.KillAtSync(sync);
        std::FILE* out = std::fopen((folder / "report.txt").c_str(), "w");
        Open(folder, Seed);
        Engine::GameObject& drivers = Engine::GameObject::Create("Drivers");
        drivers.DontDestroyOnLoad();
        auto& bot = drivers.AddComponent<App::BotDriver>(Races, out);
        WaitUntil([&bot] { return bot.IsDone(); }, Races * 120.0f);
        // _exit skips the destructors and exit handlers copied from the parent, so the child does
        // not go on as a second test program. Code 1 means that 2400 s of game time passed without
        // the bot finishing.
        _exit(bot.IsDone() ? 0 : 1);
    }

    // The invariants of a state between steps; empty when they hold.
    static std::string CheckState(const std::filesystem::path& folder, const std::vector<int>& prices) {
        const Printed printed = ReadPrinted(folder / "report.txt");
        Engine::SqlitePreferences store(folder);
        Engine::Preferences::SetCurrent(&store);
        const auto board = Pellum::Utils::PrefsX::GetList(
            PrefsKeys::PlayerAnimals, Vossary::PlayerCellsSaveManager::DefaultAnimalsData);
        const int purchases = store.GetInt(PrefsKeys::PurchasedAnimalsCount, 0);
        const int coins = store.GetInt(PrefsKeys::Coins, 0);
        const int completed = store.GetInt(PrefsKeys::Level, 0) + store.GetInt(PrefsKeys::LevelIncrease, 0);
        // GetList reads through the current store, which is a local here, so it is unset before it
        // goes out of scope.
        Engine::Preferences::SetCurrent(nullptr);

        long long owned = 0;
        // A merge turns two animals of p into one of p + 1, so an animal counts as 2 to the power
        // p and merging keeps the sum. With the one a player starts with, three purchases give 4,
        // be it four of p 0 or two of p 1.
        for (const Vossary::CellData& record : board) owned += 1LL << record.p;
        long long paid = 0;
        for (int k = 0; k < purchases && k < static_cast<int>(prices.size()); ++k) paid += prices[k];
        std::string wrong;
        if (owned != purchases + 1) {
            wrong += " board worth " + std::to_string(owned) + " after " + std::to_string(purchases) +
                     " purchases;";
        }
        // Spent coins are added back: 30 earned and 20 paid leave 10, and 10 + 20 covers the 30.
        // More than was printed is fine, since the disk may be ahead of the report; less means
        // that a printed reward was lost.
        if (coins + paid < printed.earned) {
            wrong += " coins " + std::to_string(coins) + " + paid " + std::to_string(paid) + " < earned " +
                     std::to_string(printed.earned) + ";";
        }
        if (completed < printed.wins) {
            wrong += " " + std::to_string(completed) + " levels completed < " + std::to_string(printed.wins) +
                     " wins;";
        }
        return wrong;
    }
};

TEST_F(KillTest, AKillAtAnySyncOfABotRunLeavesAStateBetweenTwoSteps) {
    const std::vector<int> prices = ReadPrices(256);
    // hardware_concurrency may return 0 when the number is not known, hence the lower bound of 2.
    const int parallel = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
    bool runEnded = false;
    int killed = 0;
    int winsSeen = 0;
    // Works in batches: with 8 in parallel the children die at syncs 1 to 8, then 9 to 16, until
    // one outlives its number. The limit of 5000 ends the loop if none does.
    for (int first = 1; !runEnded && first < 5000; first += parallel) {
        std::vector<std::unique_ptr<DataFolder>> folders;
        std::vector<pid_t> children;
        for (int sync = first; sync < first + parallel; ++sync) {
            folders.push_back(std::make_unique<DataFolder>());
            children.push_back(StartChild(sync, folders.back()->GetPath()));
            ASSERT_GT(children.back(), 0);
        }
        for (std::size_t index = 0; index < children.size(); ++index) {
            int status = 0;
            ASSERT_EQ(waitpid(children[index], &status, 0), children[index]);
            const int sync = first + static_cast<int>(index);
            // A normal exit means that the run had fewer syncs than this child's number. There is
            // no killed state to check, but the rest of the batch is still waited for.
            if (WIFEXITED(status)) {
                ASSERT_EQ(WEXITSTATUS(status), 0) << "the run got stuck";
                runEnded = true;
                continue;
            }
            // Another signal, such as that of a crash, is a failure of the game and not the
            // planned kill.
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "sync " << sync;
            ++killed;
            const std::filesystem::path& folder = folders[index]->GetPath();
            winsSeen = std::max(winsSeen, ReadPrinted(folder / "report.txt").wins);
            EXPECT_EQ(CheckState(folder, prices), "") << "killed at sync " << sync;
        }
    }
    EXPECT_TRUE(runEnded);
    EXPECT_GT(killed, 100) << "a run of twenty races syncs far more often";
    // Until a win is printed, the check of completed levels compares with 0 and would hold for a
    // state that had lost its progress.
    EXPECT_GT(winsSeen, 0) << "no kill came after a won race";
    RecordProperty("StatesChecked", std::to_string(killed));
}

}  // namespace
