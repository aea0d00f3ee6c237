// The designers' tools around the simulator, run as the executable: the simulator's races.csv tells
// the same races as the headless runner's lines, a run played in parts and joined equals the run
// played whole, and --start-level puts a run on the level asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/StartLevel.hpp"
#include "tests/e2e/Executable.hpp"

namespace {

using E2e::Outcome;

// `environment` goes before the executable, where the shell takes NAME=value as a variable for
// that one command. Arguments are not quoted here, so a path with spaces would fall apart into
// several.
Outcome RunVossary(const std::string& arguments, const std::string& environment = "") {
    return E2e::RunShell(environment + " " VOSSARY_EXECUTABLE " " + arguments);
}

// A file that can't be opened reads as an empty string and not as an error, so a caller that
// compares two files must also check that they hold something.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Drops the header line and splits the others at each comma. Quoted cells are not understood, and
// an empty last cell is lost: "1,2," gives two cells.
std::vector<std::vector<std::string>> Rows(const std::filesystem::path& file) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(Read(file));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// Races and seed are fixed, so two runs differ only in the careers asked for and their tables can
// be compared. The options in `careers` come last on the command line.
std::string Simulate(const std::filesystem::path& out, const std::string& careers) {
    const Outcome outcome =
        RunVossary("simulate --races 8 --seed 11 --jobs 3 --no-report --out " + out.string() + " " + careers);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    return outcome.output;
}

// The first race line of a headless run: its level.
int FirstLevel(const std::string& output) {
    // 0 means that no race line was found; it can't be mistaken for a level, as levels start at 1.
    std::smatch found;
    if (!std::regex_search(output, found, std::regex(R"(\[1/\d+\] level (\d+):)"))) return 0;
    return std::stoi(found[1]);
}

// Takes each career's seed from careers.csv, plays it again with the headless runner and brings
// both accounts into one form, text rows joined by commas, to compare them. Two careers of 8 races
// make the 16 rows.
TEST(SimulatorTables, RacesTellWhatTheHeadlessRunnerPrintsForTheSameSeed) {
    const App::ScratchDataFolder out;
    Simulate(out.GetPath(), "--careers 2");
    const auto careers = Rows(out.GetPath() / "careers.csv");
    const auto races = Rows(out.GetPath() / "races.csv");
    ASSERT_EQ(careers.size(), 2u);
    ASSERT_EQ(races.size(), 16u);
    const std::regex line(R"(\[(\d+)/8\] level (\d+): (win|loss), pieces (\d+)-(\d+), coins \+(\d+))");
    for (const auto& career : careers) {
        // Each headless run gets a data folder of its own, as progress stored by one would
        // otherwise carry over into the next.
        const App::ScratchDataFolder data;
        const Outcome played =
            RunVossary("--headless --races 8 --seed " + career[1] + " --data-dir " + data.GetPath().string());
        ASSERT_EQ(played.exitCode, 0) << played.output;
        std::vector<std::string> printed;
        for (std::sregex_iterator it(played.output.begin(), played.output.end(), line), end; it != end;
             ++it) {
            const std::smatch& m = *it;
            printed.push_back(career[0] + "," + m[1].str() + "," + m[2].str() + "," +
                              (m[3] == "win" ? "1" : "0") + "," + m[4].str() + "," + m[5].str() + "," +
                              m[6].str());
        }
        // Column 3, the attempt, is left out because the runner's lines don't print it; the loop
        // at the end checks it by itself.
        std::vector<std::string> tabled;
        for (const auto& race : races) {
            // career, race, level, won, player pieces, enemy pieces, coins earned
            if (race[0] == career[0])
                tabled.push_back(race[0] + "," + race[1] + "," + race[2] + "," + race[4] + "," + race[5] +
                                 "," + race[6] + "," + race[7]);
        }
        EXPECT_EQ(printed, tabled) << "career " << career[0] << ", seed " << career[1];
    }
    // The attempt column counts the tries at one level.
    for (std::size_t k = 0; k < races.size(); ++k) {
        // A row continues the count when the row above has the same career and level, otherwise it
        // starts at 1. Levels 1, 2, 2, 3 of one career give the attempts 1, 1, 2, 1. The message
        // says k + 2 because the file's first line is the header and k starts at 0.
        const bool again = k > 0 && races[k - 1][0] == races[k][0] && races[k - 1][2] == races[k][2];
        EXPECT_EQ(races[k][3], again ? std::to_string(std::stoi(races[k - 1][3]) + 1) : "1")
            << "row " << k + 2;
    }
}

// The parts are career 1 and careers 2 to 3, and they are handed to the join with the later part
// first, so the joined tables match only if the join puts the careers in order.
TEST(SimulatorTables, ARunPlayedInPartsAndJoinedEqualsTheRunPlayedWhole) {
    const App::ScratchDataFolder whole;
    const App::ScratchDataFolder first;
    const App::ScratchDataFolder rest;
    const App::ScratchDataFolder joined;
    Simulate(whole.GetPath(), "--careers 3");
    Simulate(rest.GetPath(), "--careers 2 --careers-from 2");
    Simulate(first.GetPath(), "--careers 1");
    const Outcome join = RunVossary("simulate --no-report --out " + joined.GetPath().string() + " --join " +
                                    rest.GetPath().string() + " --join " + first.GetPath().string());
    ASSERT_EQ(join.exitCode, 0) << join.output;
    for (const char* table : {"careers.csv", "races.csv", "levels.csv", "goals.csv"}) {
        // Two missing tables would both read as empty and compare equal, so the whole run's table
        // must hold something first.
        EXPECT_FALSE(Read(whole.GetPath() / table).empty()) << table;
        EXPECT_EQ(Read(joined.GetPath() / table), Read(whole.GetPath() / table)) << table;
    }
}

// Exit code 1 stands for parts that can't be joined, 2 for options that don't go together.
TEST(SimulatorTables, JoiningRefusesACareerTwiceAndOptionsOfPlaying) {
    const App::ScratchDataFolder part;
    const App::ScratchDataFolder joined;
    Simulate(part.GetPath(), "--careers 1");
    // `out` already joins the part once; adding it again below makes career 1 appear twice.
    const std::string out = " --out " + joined.GetPath().string() + " --join " + part.GetPath().string();
    const Outcome twice = RunVossary("simulate --no-report" + out + " --join " + part.GetPath().string());
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_NE(twice.output.find("career 1 is in two of the parts"), std::string::npos) << twice.output;
    const Outcome playing = RunVossary("simulate" + out + " --races 5");
    EXPECT_EQ(playing.exitCode, 2);
    EXPECT_NE(playing.output.find("--join"), std::string::npos) << playing.output;
    std::ofstream(part.GetPath() / "races.csv", std::ios::app) << "1,9,x\n";
    const Outcome broken = RunVossary("simulate --no-report" + out);
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.output.find("races.csv:10: unreadable row"), std::string::npos) << broken.output;
}

// No data folder is given, so the run would fall back on the user's own; XDG_DATA_HOME moves that
// into an empty folder, which must still be empty afterwards.
TEST(StartLevel, AFreshRunStartsOnTheLevelAskedForAndKeepsNothing) {
    const App::ScratchDataFolder home;
    const Outcome run = RunVossary("--headless --start-level 25 --races 1 --seed 4",
                                   "XDG_DATA_HOME=" + home.GetPath().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(FirstLevel(run.output), 25) << run.output;
    // The board of a player of level 25 holds more than the first animal.
    EXPECT_NE(run.output.find("\"board\":[{\"i\":0,\"p\":"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("\"board\":[{\"i\":0,\"p\":0}]"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::is_empty(home.GetPath()));
}

// Plays a few races to get a stored board, then starts again on level 40 in the same folder and
// lets a script check the board cell by cell.
TEST(StartLevel, AStoredBoardIsKeptOnTheNewLevel) {
    const App::ScratchDataFolder data;
    const std::string folder = " --data-dir " + data.GetPath().string();
    const Outcome played = RunVossary("--headless --races 4 --seed 3" + folder);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    // The summary is the last thing printed, so the text from the last match to the end is one
    // JSON document.
    const nlohmann::json summary =
        nlohmann::json::parse(played.output.substr(played.output.rfind("{\"races\"")));
    const std::filesystem::path script = data.GetPath() / "look.txt";
    {
        // The inner block closes the stream, so the script is on disk before the second run reads
        // it.
        std::ofstream look(script);
        look << "wait 2\nexpect screen Start\nexpect level 40\n";
        for (const nlohmann::json& animal : summary["board"])
            look << "expect cell " << animal["i"] << " power " << animal["p"] << "\n";
    }
    // With an empty board the script would hold no cell lines and the run would prove nothing
    // about the board.
    ASSERT_GE(summary["board"].size(), 1u);
    const Outcome after = RunVossary("--headless --start-level 40 --script " + script.string() + folder);
    EXPECT_EQ(after.exitCode, 0) << after.output;
    EXPECT_NE(after.output.find("level 40 with the board stored in"), std::string::npos) << after.output;
}

// One value on each side of the range, a negative one, a fraction and a word. All count as wrong
// options, hence exit code 2.
TEST(StartLevel, ALevelOutsideTheRangeIsRefused) {
    for (const char* level : {"0", "1001", "-3", "2.5", "twelve"}) {
        const Outcome run = RunVossary(std::string("--headless --start-level ") + level);
        EXPECT_EQ(run.exitCode, 2) << level;
        EXPECT_NE(run.output.find("--start-level needs a whole level number from 1 to 1000"),
                  std::string::npos)
            << run.output;
    }
}

}  // namespace
