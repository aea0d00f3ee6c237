// The executable under hostile conditions: a run cut short during a merge, stored layouts and
// boards that are odd or useless, a disk that fills up and empties again, a data folder it cannot
// lock or whose files are not files, and content that would break the game.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "game/state/PrefsKeys.hpp"
#include "platform/engine/NumberText.hpp"
#include "tests/e2e/Executable.hpp"

namespace {

using namespace E2e;
using Vossary::PrefsKeys;

struct Stored {
    std::string_view key;
    std::string value;  // an integer when it reads as one
};

// The store is a local of this call, so it is closed before the executable opens the same folder.
// Values go in by order of the list, so a key given twice ends with its later value.
void StoreAll(const DataFolder& folder, const std::vector<Stored>& values) {
    Engine::SqlitePreferences store(folder.GetPath());
    for (const Stored& value : values) {
        int number = 0;
        // The text decides the type: "1000" goes in as the integer 1000, while a JSON text such as
        // {"list":[]} does not parse as a number and goes in as a string.
        if (Engine::ParseNumber(value.value, number)) {
            store.SetInt(value.key, number);
        } else {
            store.SetString(value.key, value.value);
        }
    }
}

// Opens the folder anew after the game's process has ended, so the result is what reached the
// disk, not what the game held in memory.
std::string StoredText(const DataFolder& folder, std::string_view key) {
    Engine::SqlitePreferences store(folder.GetPath());
    return store.GetString(key);
}

std::string Script(const DataFolder& folder, const std::string& text) {
    const std::string file = (folder.GetPath() / "script.txt").string();
    // Binary mode keeps the line ends as written. The stream is a temporary, closed at the end of
    // this statement, so the file is complete before its path is handed on.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

// The level of the bot's last race line, raised by one when that race was won.
int LevelAfterLastRace(const std::string& output) {
    static const std::regex race(R"(\] level (\d+): (win|loss))");
    int level = -1;
    // Each match overwrites the one before, so the last race line decides: "] level 7: win" gives
    // 8, "] level 7: loss" gives 7. Without a race line the result stays -1.
    for (std::sregex_iterator match(output.begin(), output.end(), race), end; match != end; ++match)
        level = std::stoi((*match)[1]) + ((*match)[2] == "win" ? 1 : 0);
    return level;
}

// Matches the line numbered 1 of a run, whatever its total, and returns the level played there,
// without the raise for a win. No such line gives -1.
int LevelOfFirstRace(const std::string& output) {
    std::smatch match;
    static const std::regex race(R"(\[1/\d+\] level (\d+):)");
    return std::regex_search(output, match, race) ? std::stoi(match[1]) : -1;
}

// Two equal animals, in cells 0 and 1. Dragging cell 1 onto cell 0 merges them into one record
// with p 1 in cell 0. Expected values are compared as text, so key order and spacing count too.
constexpr const char* TwoPowerZero = R"({"list":[{"i":0,"p":0},{"i":1,"p":0}]})";

TEST(HostileTest, ARunCutShortKeepsTheStoredRulesOfMergesAndEnemyLayouts) {
    struct Case {
        const char* what;
        std::vector<Stored> stored;
        std::string script;
        std::string_view key;  // the stored value read after the run
        std::string expected;
    };
    // Three enemies all name i 0, with p 0, 1 and 0. Getting the same text back shows that the run
    // neither moved, dropped nor reordered them.
    const std::string sharedLayout = R"({"level":1,"cellsData":[{"i":0,"p":0},{"i":0,"p":1},{"i":0,"p":0}]})";
    // The first two scripts differ in the wait after the drag: quitting at once ends the run with
    // the merge still under way, one more second lets it land. The third puts a purchase in that
    // gap, with 1000 coins to pay for it, and the bought animal takes cell 1, which the merge has
    // freed.
    const std::vector<Case> cases = {
        {"a run that ends during a merge keeps the two animals it started from",
         {{PrefsKeys::PlayerAnimals, TwoPowerZero}},
         "wait 1\ndrag-cell 1 0\nquit\n",
         PrefsKeys::PlayerAnimals,
         TwoPowerZero},
        {"a merge that lands is stored",
         {{PrefsKeys::PlayerAnimals, TwoPowerZero}},
         "wait 1\ndrag-cell 1 0\nwait 1\nquit\n",
         PrefsKeys::PlayerAnimals,
         R"({"list":[{"i":0,"p":1}]})"},
        {"a purchase during a merge stores the merged animal with the bought one",
         {{PrefsKeys::PlayerAnimals, TwoPowerZero}, {PrefsKeys::Coins, "1000"}},
         "wait 1\ndrag-cell 1 0\npress Canvas/Start/BuyButton\nquit\n",
         PrefsKeys::PlayerAnimals,
         R"({"list":[{"i":0,"p":1},{"i":1,"p":0}]})"},
        {"a stored layout whose enemies share spawn points is spawned as it is",
         {{PrefsKeys::EnemyAnimals, sharedLayout}},
         "wait 1\nquit\n",
         PrefsKeys::EnemyAnimals,
         sharedLayout},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const DataFolder folder;
        StoreAll(folder, test.stored);
        // Script writes its file while the arguments are being built, so it is in place before the
        // game starts. It lies in the data folder and is removed with it.
        const Outcome outcome = RunGame(
            {"--headless", "--data-dir", folder.GetPath().string(), "--script", Script(folder, test.script)});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        // A run can log an error and still exit with 0, so the output is searched as well.
        EXPECT_EQ(outcome.output.find("[error]"), std::string::npos) << outcome.output;
        EXPECT_EQ(StoredText(folder, test.key), test.expected);
    }
}

TEST(HostileTest, AFullDiskAtStartOrDuringPlaySavesAgainOnceSpaceReturns) {
    const DataFolder probe;
    // Tries the mount on a throwaway folder first. It lives in the mount namespace of that shell
    // and goes away with it, so nothing has to be unmounted.
    if (RunShell("unshare -m sh -c 'mount -t tmpfs -o size=1m tmpfs " + probe.GetPath().string() + "'")
            .exitCode != 0)
        GTEST_SKIP() << "no tmpfs in a mount namespace here (needs root and unshare -m)";
    struct Case {
        const char* what;
        std::string fillAfter;  // the race line after which the disk fills; empty: full at start
        std::string freeAfter;  // the race line after which the space returns
    };
    // The texts are the starts of race lines. The slash belongs to them: "[1/" matches "[1/40]"
    // but not "[10/40]".
    const std::vector<Case> cases = {
        {"full at start", "", "[10/"},
        {"full during play", "[1/", "[20/"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The small tmpfs is mounted over this folder inside the namespace, so filling it does not
        // use up the space of the real disk.
        const DataFolder folder;
        const std::string disk = folder.GetPath().string();
        // With no count, dd writes until the disk has no room left and then fails. That failure is
        // the aim, so its message is dropped and the commands after it are joined by a semicolon,
        // not by &&.
        const std::string fill = "dd if=/dev/zero of=" + disk + "/filler bs=4k 2>/dev/null";
        // The data goes into a subfolder, beside the filler file and not mixed with it.
        const std::string game = GameCommand({"--headless", "--seed", "1", "--data-dir", disk + "/game"});
        // One line a race comes through the loop, which fills and empties the disk while the game plays
        // on; a race takes milliseconds, so the space changes some races later, not at once.
        const std::string watch =
            " | while IFS= read -r line; do echo \"$line\"; case \"$line\" in " +
            (test.fillAfter.empty() ? "" : "\"" + test.fillAfter + "\"*) " + fill + ";; ") + "\"" +
            test.freeAfter + "\"*) rm -f " + disk + "/filler;; esac; done";
        // Both runs share one shell, since the tmpfs and the saved data on it last no longer than
        // the namespace. The second run starts after the pipeline of the first has ended, and
        // being the last command it gives the shell its exit code.
        const std::string inside = "mount -t tmpfs -o size=2m tmpfs " + disk + " && " +
                                   (test.fillAfter.empty() ? fill + "; " : "") + game + " --races 40 2>&1" +
                                   watch + "; echo ==== again; " + game + " --races 1";
        // The whole script stands in single quotes for sh -c, so the single quotes that
        // GameCommand puts around arguments must become double ones: '--seed' turns into "--seed".
        // The outer single quotes also keep $line from being expanded too early.
        const Outcome outcome =
            RunShell("unshare -m sh -c '" + std::regex_replace(inside, std::regex("'"), "\"") + "'");
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        const std::size_t again = outcome.output.find("==== again");
        ASSERT_NE(again, std::string::npos) << outcome.output;
        // Cuts the output at the marker, so that the messages and race lines of the forty races
        // are not mixed with those of the run after them.
        const std::string first = outcome.output.substr(0, again);
        // Proves that the disk really was full for a save; otherwise the level check below would
        // pass without having tested anything.
        EXPECT_NE(first.find("[error] Preferences:"), std::string::npos) << first;
        EXPECT_NE(first.find("takes writes again"), std::string::npos) << "said when saving works again\n"
                                                                       << first;
        // If the last of the forty races reads "level 7: win", the next run has to begin with
        // "[1/1] level 8:". Progress lost on the full disk would show as a lower level.
        EXPECT_EQ(LevelOfFirstRace(outcome.output.substr(again)), LevelAfterLastRace(first))
            << "the next run goes on from the last race\n"
            << outcome.output;
    }
}

TEST(HostileTest, ADataFolderThatCannotBeLockedOrHoldsSpecialFilesRefusesToStart) {
    struct Case {
        const char* file;
        std::function<void(const std::filesystem::path&)> make;
    };
    // An ASSERT needs a function that returns void and leaves just this lambda, not the test
    // around it.
    const auto fifo = [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); };
    const auto folder = [](const std::filesystem::path& path) { std::filesystem::create_directory(path); };
    const std::vector<Case> cases = {
        {"vossary.lock", folder}, {"vossary.lock", fifo}, {"prefs.db", fifo},
        {"prefs.db", folder},     {"prefs.db-wal", fifo}, {"events.jsonl", fifo},
    };
    for (const Case& test : cases) {
        const DataFolder data;
        const std::filesystem::path file = data.GetPath() / test.file;
        test.make(file);
        // The trace text asks the file system what was made, so it has to come after make.
        SCOPED_TRACE(std::string(test.file) +
                     (std::filesystem::is_fifo(file) ? " as a FIFO" : " as a folder"));
        // Opening a FIFO can block until another process opens its other end. The timeout turns
        // such a hang into exit code 124, which fails the check for 4.
        const Outcome outcome =
            RunGame({"--headless", "--races", "1", "--data-dir", data.GetPath().string()}, "timeout 60 ");
        EXPECT_EQ(outcome.exitCode, 4) << outcome.output;
        // The full path has to be in the message, so that the player can find the file that is in
        // the way.
        EXPECT_NE(outcome.output.find(file.string()), std::string::npos) << outcome.output;
    }
    // The event log is opened afresh for every event: one that becomes a FIFO during play (put in
    // its place at once, since the game writes it all the time) is left alone with a message, and
    // the races go on.
    const DataFolder data;
    const std::string log = (data.GetPath() / "events.jsonl").string();
    const std::string game = GameCommand(
        {"--headless", "--races", "40", "--seed", "1", "--data-dir", data.GetPath().string()}, "timeout 60 ");
    // The status of a pipeline is that of its last command, here the loop, so the game's own exit
    // code is sent through as a line of text. The FIFO is made under another name and moved over
    // the log, because mkfifo fails on a name that exists and a rename replaces it in one step.
    const Outcome outcome = RunShell(
        "{ " + game + " 2>&1; echo \"exit $?\"; } | while IFS= read -r line; do echo \"$line\"; " +
        "case \"$line\" in \"[1/\"*) mkfifo " + log + ".new && mv " + log + ".new " + log + ";; esac; done");
    SCOPED_TRACE("events.jsonl as a FIFO during play");
    EXPECT_NE(outcome.output.find("[40/40]"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("exit 0"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find(log + ": not a regular file"), std::string::npos) << outcome.output;
}

TEST(HostileTest, ABoardWithoutAnAnimalStillGivesARaceThatEnds) {
    struct Case {
        const char* what;
        std::string board;
        std::string finalBoard;  // in the bot's summary
    };
    // The two boards look alike but take different paths: a list with one unusable record falls
    // back to the first animal, while a list that is empty to begin with is kept empty.
    const std::vector<Case> cases = {
        {"every stored record skipped: the first animal, as for a new player", R"({"list":[{"i":99,"p":0}]})",
         R"("board":[{"i":0,"p":0}])"},
        {"a stored empty board: no animal on either side, the race ends at once", R"({"list":[]})",
         R"("board":[])"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const DataFolder folder;
        // Zero coins leave no stored money for a purchase, which would change the board that the
        // summary is compared with.
        StoreAll(folder, {{PrefsKeys::PlayerAnimals, test.board}, {PrefsKeys::Coins, "0"}});
        // A race that does not end is stopped after two minutes and fails on its exit code, rather
        // than holding up the tests.
        const Outcome outcome =
            RunGame({"--headless", "--races", "1", "--seed", "1", "--data-dir", folder.GetPath().string()},
                    "timeout 120 ");
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        EXPECT_NE(outcome.output.find("[1/1] level 1:"), std::string::npos) << outcome.output;
        EXPECT_NE(outcome.output.find(test.finalBoard), std::string::npos) << outcome.output;
    }
}

TEST(HostileTest, ContentThatWouldBreakTheGameExitsWithCodeThreeNamingFileNodeAndField) {
    struct Case {
        const char* what;
        std::function<void(const AssetsCopy&)> change;
        std::vector<std::string> named;
    };
    const auto balance = [](const char* field, int value) {
        // The returned function runs after balance has returned, so it copies field and value. The
        // inner one may capture by reference, since Edit calls it before returning.
        return [=](const AssetsCopy& assets) {
            assets.Edit("settings/GameSettings.json", [&](nlohmann::json& document) {
                document["values"]["gameBalanceSettings"][field] = value;
            });
        };
    };
    // The first food of the first level, whose pieces are its children named "Piece".
    const auto firstFood = [](std::function<void(nlohmann::json&)> change) {
        return [=](const AssetsCopy& assets) {
            assets.Edit("levels/Meadow1.json",
                        [&](nlohmann::json& document) { change(document["template"]["children"][0]); });
        };
    };
    // The return type is spelled out because a deduced one would be a copy, and assigning to that
    // would leave the document unchanged.
    const auto piecesOf = [](nlohmann::json& food) -> nlohmann::json& {
        for (nlohmann::json& component : food["components"]) {
            if (component["type"] == "Food") return component["pieces"];
        }
        // Stops the test if the shipped level no longer has the expected form; otherwise the case
        // would run on unaltered content.
        throw std::logic_error("the first food has no Food component");
    };
    const std::vector<Case> cases = {
        {"a negative reward",
         balance("rewardPerPieceOfFood", -5),
         {"GameSettings", "gameBalanceSettings.rewardPerPieceOfFood", "-5"}},
        {"a negative start price",
         balance("buyAnimalStartPrice", -100),
         {"GameSettings", "gameBalanceSettings.buyAnimalStartPrice", "-100"}},
        {"no balance section",
         [](const AssetsCopy& assets) {
             assets.Edit("settings/GameSettings.json",
                         [](nlohmann::json& document) { document["values"].erase("gameBalanceSettings"); });
         },
         {"GameSettings", "gameBalanceSettings: missing"}},
        // "." names the node references resolve from, which is never one of its pieces.
        {"a food whose piece is the node its references start from",
         firstFood([=](nlohmann::json& food) {
             // json::array fixes the outer level as a list, so the inner braces become one object
             // and the field reads [{"ref":"."}].
             piecesOf(food) = nlohmann::json::array({{{"ref", "."}}});
         }),
         {"Meadow1.json", "Corn", "pieces[0]", "is not a piece of this food"}},
        // Apples/Piece resolves from the food to its inner Apples/Piece, a node below the food.
        {"a piece listed twice",
         firstFood([=](nlohmann::json& food) {
             food["children"].push_back({{"name", "Piece"}});
             food["children"].push_back({{"name", "Apples"}, {"children", {{{"name", "Piece"}}}}});
             const nlohmann::json piece = {{"ref", "Apples/Piece"}};
             // The first entry is accepted and the second is the repeat, which is why the message
             // has to name pieces[1] and not pieces[0].
             piecesOf(food) = nlohmann::json::array({piece, piece});
         }),
         {"Meadow1.json", "Corn", "pieces[1]", "listed twice"}},
        {"no names file",
         [](const AssetsCopy& assets) {
             std::filesystem::remove(assets.GetPath() / "TextFiles" / "names.txt");
         },
         {"Main.json", "Managers", "namesListPath", "TextFiles/names"}},
        {"no game settings",
         [](const AssetsCopy& assets) {
             std::filesystem::remove(assets.GetPath() / "settings" / "GameSettings.json");
         },
         {"settings/GameSettings.json: missing", "GameSettings"}},
    };
    const DataFolder folder;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // One folder serves all cases: the constructor deletes the previous copy and makes a new
        // one, so changes do not add up from case to case.
        const AssetsCopy assets(folder.GetPath());
        test.change(assets);
        const Outcome outcome =
            RunGame({"--headless", "--races", "1", "--data-dir", (folder.GetPath() / "data").string()},
                    assets.Prefix());
        EXPECT_EQ(outcome.exitCode, 3) << outcome.output;
        for (const std::string& named : test.named)
            EXPECT_NE(outcome.output.find(named), std::string::npos) << named << " in: " << outcome.output;
        // N7Vossary is how a mangled C++ name from the Vossary namespace begins, 7 being the
        // length of the word. Finding it would mean that a raw type name got into the message.
        EXPECT_EQ(outcome.output.find("N7Vossary"), std::string::npos) << outcome.output;
        // One message, not the start-up objects' own failures before it.
        EXPECT_EQ(outcome.output.find("[exception]"), std::string::npos) << outcome.output;
    }
}

TEST(HostileTest, ABiteOfMorePiecesThanAnIntHoldsEatsWhatTheFoodHas) {
    const DataFolder folder;
    const AssetsCopy assets(folder.GetPath());
    for (const auto& entry :
         std::filesystem::directory_iterator(assets.GetPath() / "templates" / "animals")) {
        // Edit puts the assets folder in front of the name it gets, so the iterator's full path is
        // first made relative to that folder.
        assets.Edit(std::filesystem::relative(entry.path(), assets.GetPath()).string(),
                    [](nlohmann::json& document) {
                        for (nlohmann::json& component : document["template"]["components"]) {
                            // 3e9 is above 2147483647, the largest 32-bit int, so a plain
                            // conversion to int could not hold it. Components without the field
                            // are left as they are.
                            if (component.contains("eatPieces")) component["eatPieces"] = 3e9;
                        }
                    });
    }
    const Outcome outcome = RunGame(
        {"--headless", "--races", "2", "--seed", "1", "--data-dir", (folder.GetPath() / "data").string()},
        assets.Prefix());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("[2/2] level"), std::string::npos) << outcome.output;
    // A race line reads like "pieces 12-9", so a minus sign straight after the space means a
    // negative count. The number in the next check is the smallest 32-bit int, a usual result of
    // an overflowing conversion.
    EXPECT_EQ(outcome.output.find("pieces -"), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("-2147483648"), std::string::npos) << outcome.output;
}

}  // namespace
