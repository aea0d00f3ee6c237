// Frames in steady state take nothing from the heap: the start screen waiting for a press, a race
// with a full board on both sides, the result screen waiting for its button.
#include <cstdint>
#include <string>

#include "app/GameView.hpp"
#include "game/state/PrefsKeys.hpp"
#include "tests/allocations/AllocationCounter.hpp"
#include "tests/e2e/GameFixture.hpp"

namespace {

using namespace E2e;
using Vossary::PrefsKeys;

// Twelve cells of mixed powers on each side, so that every animal class and every effect takes part.
std::string FullBoard() {
    std::string cells;
    for (int i = 0; i < 12; ++i) {
        if (i) cells += ',';
        cells += R"({"i":)" + std::to_string(i) + R"(,"p":)" + std::to_string(i % 6) + "}";
    }
    return cells;
}

struct FrameAllocations {
    int frames = 0;
    int allocatingFrames = 0;
    int firstAllocatingFrame = -1;
    std::uint64_t allocations = 0;
};

class SteadyFramesTest : public GameFixture {
protected:
    void SetUp() override {
        if (!Testing::CountsAllocations) GTEST_SKIP() << "the sanitizer's allocator is not counted";
        // The last authored level, whose food lasts a full board long enough.
        Engine::SqlitePreferences(folder.GetPath()).SetInt(PrefsKeys::Level, 11);
        folder.Store(PrefsKeys::PlayerAnimals, R"({"list":[)" + FullBoard() + "]}");
        folder.Store(PrefsKeys::EnemyAnimals, R"({"level":12,"cellsData":[)" + FullBoard() + "]}");
        Open(folder.GetPath());
        ASSERT_TRUE(WaitForStartScreen());
    }

    // Plays frames while `running` holds, at most `maximum` of them, counting what each allocates.
    // The frame that ends the condition is a change of state (the race is decided, its record is
    // written, the result screen shows) and is not counted.
    template <class Condition>
    FrameAllocations CountFrames(Condition running, int maximum) {
        FrameAllocations counted;
        while (counted.frames < maximum && running()) {
            const std::uint64_t before = Testing::GetAllocationCount();
            Frame();
            const std::uint64_t made = Testing::GetAllocationCount() - before;
            if (!running()) break;
            if (made) {
                if (counted.firstAllocatingFrame < 0) counted.firstAllocatingFrame = counted.frames;
                ++counted.allocatingFrames;
                counted.allocations += made;
            }
            ++counted.frames;
        }
        return counted;
    }
    FrameAllocations CountFrames(int frames) {
        return CountFrames([] { return true; }, frames);
    }

    DataFolder folder;
};

void ExpectNone(const FrameAllocations& counted, const char* where) {
    EXPECT_EQ(counted.allocations, 0u)
        << where << ": " << counted.allocatingFrames << " of " << counted.frames
        << " frames allocated, the first at frame " << counted.firstAllocatingFrame;
}

TEST_F(SteadyFramesTest, TheStartScreenAllocatesNothing) {
    Advance(1);  // the start screen's own animations settle
    ExpectNone(CountFrames(180), "start screen");
}

TEST_F(SteadyFramesTest, ARaceAndItsResultAllocateNothing) {
    Advance(1);
    Press(App::ScenePaths::PlayButton);
    const FrameAllocations race = CountFrames([] { return !App::IsRaceOver(); }, 90 * 60);
    ASSERT_TRUE(App::IsRaceOver());
    ASSERT_GT(race.frames, 90) << "the race is long enough to reach its steady state";
    ExpectNone(race, "race");

    ASSERT_TRUE(WaitUntil([] { return App::IsScreenShown("Success") || App::IsScreenShown("Lose"); }, 5));
    Advance(2);  // the result panel has popped in
    ExpectNone(CountFrames(180), "result screen");
}

}  // namespace
