// The executable refuses what it cannot run with one message and the documented exit code: 2 for
// options and scripts, 3 for assets; a run without --seed prints the seed that repeats it.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/Executable.hpp"

namespace {

using E2e::Outcome;
using E2e::RunGame;

// Runs the game as a program of its own and judges it by its exit code and output.
class CommandLineTest : public ::testing::Test {
protected:
    // A script file holding `text`, in the test's data folder.
    std::string Script(const std::string& text) {
        // There is one script file per folder, so a second call replaces the first script. The
        // stream below closes with its statement, and the text is complete before the game reads
        // it.
        const std::string file = (folder.GetPath() / "script.txt").string();
        std::ofstream(file) << text;
        return file;
    }
    std::string Data() const { return folder.GetPath().string(); }

    E2e::DataFolder folder;
};

TEST_F(CommandLineTest, NumbersOnTheCommandLineAreReadWholeOrRefused) {
    // The cases cover a number followed by other text, a fraction, an exponent, a count of zero, a
    // negative seed and a seed one above the largest 64-bit value, 18446744073709551615. The first
    // word of each pair is the option, which the message has to name.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--races", "3abc"},
                                               {"--races", "2.9"},
                                               {"--races", "1e99"},
                                               {"--races", "0"},
                                               {"--seed", "-1"},
                                               {"--seed", "7x"},
                                               {"--seed", "18446744073709551616"}}) {
        // The function called on the spot puts the common options in front of the case's own, so
        // that the argument list can be built inside the call.
        const Outcome outcome = RunGame([&] {
            std::vector<std::string> all = {"--headless", "--data-dir", Data()};
            all.insert(all.end(), arguments.begin(), arguments.end());
            return all;
        }());
        EXPECT_EQ(outcome.exitCode, 2) << arguments[0] << " " << arguments[1] << ": " << outcome.output;
        EXPECT_NE(outcome.output.find(arguments[0] + " needs a whole number"), std::string::npos)
            << outcome.output;
    }
}

TEST_F(CommandLineTest, AScriptThatCouldHangOrCannotRunIsRefusedWithItsFileAndLine) {
    struct Case {
        std::string line;
        std::string named;
    };
    const std::string longWord(5000, 'x');
    // Each entry pairs a script line with a piece of the message it must cause. The line with a
    // zero byte gives its length, 9, because a plain literal would end at that byte and lose the
    // rest.
    const std::vector<Case> cases = {
        {"wait inf", "'inf' is not a time"},
        {"wait 1e30", "'1e30' is not a time"},
        {"wait nan", "'nan' is not a time"},
        {"drag 1 1 2 2 1e9", "'1e9' is not a time"},
        {"expect coins 0.5", "expect takes"},
        {"expect cell 1.5 empty", "expect takes"},
        {"key NoSuchKey", "'NoSuchKey' is not a key name"},
        {"drag-cell 0 -1", "'-1' is not a cell index"},
        {"tap " + longWord + " 1", "'xxxxxxxxxx"},
        {longWord, "unknown command 'xxxx"},
        {"press " + std::string(10'000'000, 'x'), "longer than 1024 bytes"},
        {std::string("tap 1\0x 2", 9), "'1\\x00x' is not a number"},
        {"wait 1e-999", "'1e-999' is not a time"},
        {"\xEF\xBB\xBFwait 1", "unknown command"},
    };
    for (const Case& test : cases) {
        // A valid first line puts the faulty one second, so the message has to count lines to name
        // `:2:`.
        const std::string file = Script("wait 0.5\n" + test.line + "\n");
        const Outcome outcome = RunGame({"--headless", "--data-dir", Data(), "--script", file});
        // The label is cut to 40 characters because one of the lines is ten million characters
        // long.
        EXPECT_EQ(outcome.exitCode, 2) << test.line.substr(0, 40) << ": " << outcome.output;
        EXPECT_NE(outcome.output.find(file + ":2: "), std::string::npos) << outcome.output;
        EXPECT_NE(outcome.output.find(test.named), std::string::npos) << outcome.output.substr(0, 400);
        EXPECT_LT(outcome.output.size(), 1000u) << "a long word is cut short in the message";
    }
    // A byte-order mark opens a file, not a line.
    const Outcome marked =
        RunGame({"--headless", "--data-dir", Data(), "--script", Script("\xEF\xBB\xBFwait 0.5\n")});
    // The same mark that is refused on the second line above is accepted at the very start of the
    // file.
    EXPECT_EQ(marked.exitCode, 0) << marked.output;
    const Outcome folderScript = RunGame({"--headless", "--data-dir", Data(), "--script", Data()});
    EXPECT_EQ(folderScript.exitCode, 2) << folderScript.output;
    EXPECT_NE(folderScript.output.find("is a folder"), std::string::npos) << folderScript.output;
}

TEST_F(CommandLineTest, QuitAfterEndsAHeadlessRunAndACellOffTheBoardFailsWithItsLine) {
    const Outcome waiting =
        RunGame({"--headless", "--data-dir", Data(), "--quit-after", "2", "--script", Script("wait 3000\n")});
    // The script would wait 3000 seconds, so ending with code 0 shows that the time limit stops
    // the run and that this counts as success.
    EXPECT_EQ(waiting.exitCode, 0) << waiting.output;
    // Unlike the index -1, which is refused with code 2, 999 is a well-formed index. It fails only
    // when the command meets the board, and so ends with code 1.
    const std::string file = Script("wait 1\ndrag-cell 0 999\n");
    const Outcome offBoard = RunGame({"--headless", "--data-dir", Data(), "--script", file});
    EXPECT_EQ(offBoard.exitCode, 1) << offBoard.output;
    EXPECT_NE(offBoard.output.find(file + ":2: there is no board cell 999"), std::string::npos)
        << offBoard.output;
}

TEST_F(CommandLineTest, ARunWithoutASeedPrintsTheSeedThatRepeatsIt) {
    // Each run gets a subfolder of its own, so the second does not start from progress saved by
    // the first.
    const Outcome first = RunGame({"--headless", "--races", "1", "--data-dir", Data() + "/first"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::size_t at = first.output.rfind("\"seed\":");
    ASSERT_NE(at, std::string::npos) << first.output;
    // The marker `"seed":` is 7 characters long, and the number runs from there to the closing
    // brace: `"seed":42}` gives 42. The seed therefore has to stay the last field of its object.
    const std::string seed = first.output.substr(at + 7, first.output.find('}', at) - at - 7);
    const Outcome again =
        RunGame({"--headless", "--races", "1", "--seed", seed, "--data-dir", Data() + "/again"});
    // The whole output is compared, which includes the printed seed.
    EXPECT_EQ(again.output, first.output);
}

TEST_F(CommandLineTest, ABotThatGivesUpOnARaceThatNeverEndsExitsWithCodeOne) {
    const std::filesystem::path assets = folder.GetPath() / "assets";
    // The animals are changed in a copy, so the shipped assets stay as they are for other tests.
    std::filesystem::copy(E2e::ShippedAssets, assets, std::filesystem::copy_options::recursive);
    // Animals that take a bite once in a million seconds never finish a race.
    for (const auto& entry : std::filesystem::directory_iterator(assets / "templates" / "animals")) {
        // The temporary input stream is closed when this statement ends, before the same file is
        // opened for writing below.
        nlohmann::json document = nlohmann::json::parse(std::ifstream(entry.path()));
        for (nlohmann::json& component : document["template"]["components"]) {
            if (component.contains("eatSpeed")) component["eatSpeed"] = 1e6;
        }
        std::ofstream(entry.path()) << document.dump();
    }
    ::setenv("VOSSARY_ASSETS", assets.c_str(), 1);
    const Outcome outcome = RunGame({"--headless", "--races", "1", "--seed", "1", "--data-dir", Data()});
    ::unsetenv("VOSSARY_ASSETS");
    // The options and the assets can be loaded, so this is a failure of the run, code 1, and not a
    // refusal with 2 or 3.
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("race 1: level 1 did not end"), std::string::npos) << outcome.output;
}

TEST_F(CommandLineTest, BrokenAssetsExitWithCodeThreeNamingTheFile) {
    const std::filesystem::path assets = folder.GetPath() / "assets";
    std::filesystem::copy(E2e::ShippedAssets, assets, std::filesystem::copy_options::recursive);
    // The template contains an instance of itself, so expanding it would not end unless the loader
    // notices the cycle.
    std::ofstream(assets / "templates" / "Self.json")
        << R"({"template": {"name": "Self", "children": [{"instance": "templates/Self"}]}})";
    ::setenv("VOSSARY_ASSETS", assets.c_str(), 1);
    const Outcome outcome = RunGame({"--headless", "--data-dir", Data()});
    ::unsetenv("VOSSARY_ASSETS");
    EXPECT_EQ(outcome.exitCode, 3) << outcome.output;
    EXPECT_NE(outcome.output.find("Self.json"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("cycle"), std::string::npos) << outcome.output;
}

}  // namespace
