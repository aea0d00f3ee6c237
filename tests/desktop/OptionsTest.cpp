// The front end's pieces that need no window: command-line options, frame statistics, key mapping and
// the sprite table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/App.hpp"
#include "platform/desktop/FrameStats.hpp"
#include "platform/gl/Pictures.hpp"
#include "platform/gl/SpriteTable.hpp"
#include "platform/ui/Sprites.hpp"
#include "platform/ui/StandardSprites.hpp"

namespace {

// Puts a program name in front, since ParseOptions takes its arguments the way main gets them and
// the first one is not an option. The vector is taken by value, so a caller's list stays as it
// was. Unlike main's argv this array has no null pointer after the last entry: the parser has to
// stop at argc.
Desktop::RunOptions Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "vossary");
    return Desktop::ParseOptions(static_cast<int>(args.size()), args.data());
}

// Mixes options the front end knows with two it does not. An unknown option's value has to be left
// over as well: "/tmp/x" must follow "--data-dir" in the rest, or the program that reads the rest
// would lose it.
TEST(Options, ReadsTheFrontEndsOwnAndLeavesTheRestInOrder) {
    const Desktop::RunOptions options = Parse({"--data-dir", "/tmp/x",  "--screenshot-at",
                                               "1.5",        "a.png",   "--quit-after",
                                               "3",          "--stats", "--screenshot-at",
                                               "0",          "b.png",   "--size",
                                               "720x1280",   "--fps",   "30",
                                               "--step",     "0.02",    "--mute",
                                               "--no-vsync", "--msaa",  "0",
                                               "--headless"});
    EXPECT_EQ(options.error, "");
    ASSERT_EQ(options.screenshots.size(), 2u);
    // The screenshots keep the order of the command line, not of their times: 1.5 s stays ahead of
    // 0 s.
    EXPECT_DOUBLE_EQ(options.screenshots[0].seconds, 1.5);
    EXPECT_EQ(options.screenshots[0].path, "a.png");
    EXPECT_DOUBLE_EQ(options.screenshots[1].seconds, 0);
    EXPECT_EQ(options.screenshots[1].path, "b.png");
    EXPECT_DOUBLE_EQ(options.quitAfter, 3);
    EXPECT_TRUE(options.stats);
    EXPECT_EQ(options.width, 720);
    EXPECT_EQ(options.height, 1280);
    EXPECT_EQ(options.targetFrameRate, 30);
    EXPECT_FLOAT_EQ(options.fixedFrameTime, 0.02f);
    EXPECT_TRUE(options.mute);
    EXPECT_FALSE(options.vsync);
    EXPECT_EQ(options.msaaSamples, 0);
    EXPECT_EQ(options.unparsed, (std::vector<std::string>{"--data-dir", "/tmp/x", "--headless"}));
}

// An explicit --fps wins whatever the game asks for, including 0. Without it a positive rate from
// the game counts, so 30 gives 30, while 0 and -1 both fall back to the default of 60.
TEST(Options, TheCommandLinesFrameRateWinsOverTheGames) {
    struct Case {
        std::vector<const char*> args;
        int game;
        int expected;
    };
    const Case cases[] = {
        {{"--fps", "30"}, 60, 30},
        {{"--fps", "0"}, 60, 0},
        {{"--fps", "120"}, -1, 120},
        {{}, 30, 30},
        {{}, -1, 60},
        {{}, 0, 60},
    };
    for (const Case& c : cases) {
        const Desktop::RunOptions options = Parse(c.args);
        // The message names the value after --fps; the check for empty arguments keeps it from
        // reading past the end of an empty list.
        EXPECT_EQ(Desktop::ChooseFrameRate(options, c.game), c.expected)
            << (c.args.empty() ? "no --fps" : c.args[1]) << ", game " << c.game;
    }
}

TEST(Options, DefaultsAreThePortraitWindowAtSixtyFrames) {
    const Desktop::RunOptions options = Parse({});
    EXPECT_EQ(options.width, 540);
    EXPECT_EQ(options.height, 960);
    EXPECT_EQ(options.targetFrameRate, 60);
    // A negative time stands for "not given", because 0 is a time that could be asked for.
    EXPECT_LT(options.quitAfter, 0);
    EXPECT_TRUE(options.screenshots.empty());
    EXPECT_EQ(options.error, "");
}

// Covers missing values, one value where two are needed, text after a number and numbers out of
// range. "nan" and "inf" matter because C's number parsing accepts them as numbers, and a check
// such as value <= 0 does not catch NaN.
TEST(Options, MalformedValuesAreReportedByOption) {
    const struct {
        std::vector<const char*> args;
        const char* option;
    } cases[] = {
        {{"--quit-after"}, "--quit-after"},
        {{"--quit-after", "soon"}, "--quit-after"},
        {{"--screenshot-at", "1"}, "--screenshot-at"},
        {{"--screenshot-at", "x", "a.png"}, "--screenshot-at"},
        {{"--size", "540"}, "--size"},
        {{"--size", "0x960"}, "--size"},
        {{"--fps", "-1"}, "--fps"},
        {{"--step", "0"}, "--step"},
        {{"--step", "nan"}, "--step"},
        {{"--quit-after", "inf"}, "--quit-after"},
        {{"--fps", "30fps"}, "--fps"},
    };
    for (const auto& entry : cases) {
        const Desktop::RunOptions options = Parse(entry.args);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the error begins with the option's name. An empty error gives npos and fails too, which
        // catches a bad value that was accepted.
        EXPECT_EQ(options.error.rfind(entry.option, 0), 0u) << entry.option << ": " << options.error;
    }
}

TEST(FrameStats, SummarisesMeanPercentileAndRate) {
    Desktop::FrameStats stats;
    // Every third of the 99 frames counts as drawn, i = 0, 3, ... 96, which makes 33. The hitch
    // leaves the last argument out and counts as drawn by default, hence 34.
    for (int i = 0; i < 99; ++i) stats.Add(0.010, 0.004, i % 3 == 0);
    stats.Add(0.110, 0.100);  // one hitch in a hundred frames
    const Desktop::FrameStats::Summary summary = stats.Summarize();
    // The frames add up to 99 × 10 + 110 = 1100 ms, a mean of 11 ms and 100 frames in 1.1 s. The
    // work adds up to 99 × 4 + 100 = 496 ms, a mean of 4.96 ms.
    EXPECT_EQ(summary.frames, 100);
    EXPECT_EQ(summary.drawnFrames, 34);
    EXPECT_NEAR(summary.meanMilliseconds, 11.0, 1e-3);
    EXPECT_NEAR(summary.p99Milliseconds, 10.0, 1e-3);  // 99 % of the frames took 10 ms or less
    EXPECT_NEAR(summary.framesPerSecond, 100 / 1.1, 1e-3);
    EXPECT_NEAR(summary.workMeanMilliseconds, 4.96, 1e-3);
}

// With room for four frames, the second four push out the first. Mean and percentile then see only
// the 500 ms frames, but the frame count and the rate cover the whole run: 8 frames in 4 × 1.0 + 4
// × 0.5 = 6 s.
TEST(FrameStats, KeepsTheLatestFramesWhenTheRingIsFull) {
    Desktop::FrameStats stats(4);
    for (int i = 0; i < 4; ++i) stats.Add(1.0, 1.0);
    for (int i = 0; i < 4; ++i) stats.Add(0.5, 0.25);
    const Desktop::FrameStats::Summary summary = stats.Summarize();
    EXPECT_EQ(summary.frames, 8);
    EXPECT_NEAR(summary.meanMilliseconds, 500, 1e-3);
    EXPECT_NEAR(summary.workP99Milliseconds, 250, 1e-3);
    EXPECT_NEAR(summary.framesPerSecond, 8 / 6.0, 1e-6);
}

TEST(Sprites, EveryNameIsRegisteredWithItsShape) {
    // The registry is shared by the whole process, so the test empties it before and after and
    // neither depends on nor leaves behind other sprites.
    UI::Sprites::Clear();
    UI::RegisterStandardSprites();
    const struct {
        const char* name;
        Gl::Shape shape;
    } cases[] = {
        {"panel", Gl::Shape::Panel},
        {"button", Gl::Shape::Button},
        {"coin", Gl::Shape::Coin},
        {"gear", Gl::Shape::Gear},
        {"progress", Gl::Shape::Progress},
        {"frame", Gl::Shape::Frame},
        {"flag_south_korea", Gl::Shape::Picture},
        {"flag_usa", Gl::Shape::Picture},
    };
    for (const auto& entry : cases) {
        EXPECT_TRUE(UI::Sprites::Has(entry.name)) << entry.name;
        EXPECT_EQ(Gl::SpriteTable::Find(entry.name).shape, entry.shape) << entry.name;
    }
    EXPECT_EQ(Gl::SpriteTable::Find("").shape, Gl::Shape::Rect);
    // An unknown name gets a rounded shape instead of an error.
    EXPECT_EQ(Gl::SpriteTable::Find("no such sprite").shape, Gl::Shape::Rounded);
    EXPECT_EQ(UI::Sprites::Get("panel").size, Engine::Vec2(400, 300));
    EXPECT_EQ(UI::Sprites::Get("flag_japan").size, Engine::Vec2(120, 80));
    UI::Sprites::Clear();
}

TEST(Sprites, TheDesktopDrawsEveryStandardSpriteAndNothingElse) {
    for (const UI::StandardSprite& sprite : UI::GetStandardSprites()) {
        EXPECT_TRUE(Gl::SpriteTable::IsDrawn(sprite.name)) << sprite.name;
        // The drawn corners are the border the layouts slice by.
        EXPECT_EQ(Gl::SpriteTable::Find(sprite.name).cornerRadius, sprite.border) << sprite.name;
    }
    const auto standard = UI::GetStandardSprites();
    for (std::string_view flag : Gl::Pictures::GetFlagNames()) {
        // The painter lists flags without the prefix that the sprite names carry.
        const std::string name = "flag_" + std::string(flag);
        EXPECT_TRUE(std::any_of(standard.begin(), standard.end(),
                                [&](const UI::StandardSprite& sprite) { return sprite.name == name; }))
            << name << " is painted but has no size";
    }
    EXPECT_FALSE(Gl::SpriteTable::IsDrawn("flag_atlantis"));
}

TEST(Sprites, FlagsArePaintedIntoTheirOwnCells) {
    std::vector<unsigned char> rgba;
    Gl::Pictures::Paint(rgba);
    const auto flags = Gl::Pictures::GetFlagNames();
    std::set<std::string_view> unique(flags.begin(), flags.end());
    EXPECT_EQ(unique.size(), flags.size());
    // The centre of each flag: Japan's red disc, Germany's red band, France's white band.
    const auto centre = [&](std::string_view flag) {
        // A flag's place in the name list is also the number of its cell. That is why the names
        // have to be unique: a repeated one would find the first cell only.
        const auto index = static_cast<int>(std::find(flags.begin(), flags.end(), flag) - flags.begin());
        const Engine::Vec4 uv = Gl::Pictures::GetUvRect(index);
        const int x = static_cast<int>((uv.x + uv.z) * 0.5f * Gl::Pictures::AtlasWidth);
        const int y = static_cast<int>((uv.y + uv.w) * 0.5f * Gl::Pictures::AtlasHeight);
        // The atlas is stored row by row with four bytes a pixel. The row is widened to size_t
        // before it is multiplied.
        const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * Gl::Pictures::AtlasWidth + x) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(centre("japan"), (std::vector<int>{188, 0, 45, 255}));
    EXPECT_EQ(centre("germany"), (std::vector<int>{221, 0, 0, 255}));
    EXPECT_EQ(centre("france"), (std::vector<int>{255, 255, 255, 255}));
}

}  // namespace
