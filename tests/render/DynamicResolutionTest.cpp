#include <gtest/gtest.h>

#include "platform/render/DynamicResolution.hpp"

using Render::DynamicResolution;

namespace {

constexpr float Budget = 1.0f / 60.0f;

void Play(DynamicResolution& resolution, int frames, float interval) {
    for (int i = 0; i < frames; ++i) resolution.AddFrame(interval, Budget);
}

TEST(DynamicResolutionTest, LongFramesStepDownToTheFloorAndRoomyOnesBackUp) {
    DynamicResolution resolution;
    Play(resolution, DynamicResolution::WindowFrames, 0.030f);
    EXPECT_FLOAT_EQ(resolution.GetScale(), 1 - DynamicResolution::Step);
    Play(resolution, DynamicResolution::WindowFrames * 20, 0.030f);
    EXPECT_FLOAT_EQ(resolution.GetScale(), DynamicResolution::Lowest);

    // One roomy window is not enough to rise; a run of them is, step by step up to the full size.
    Play(resolution, DynamicResolution::WindowFrames, Budget);
    EXPECT_FLOAT_EQ(resolution.GetScale(), DynamicResolution::Lowest);
    Play(resolution, DynamicResolution::WindowFrames * (DynamicResolution::RoomyWindowsToRise - 1), Budget);
    EXPECT_FLOAT_EQ(resolution.GetScale(), DynamicResolution::Lowest + DynamicResolution::Step);
    Play(resolution, DynamicResolution::WindowFrames * DynamicResolution::RoomyWindowsToRise * 20, Budget);
    EXPECT_FLOAT_EQ(resolution.GetScale(), 1.0f);
}

// A tab coming back or a loading hitch is not a slow frame; frames a little over budget hold the scale.
TEST(DynamicResolutionTest, HitchesAndNearBudgetFramesLeaveTheScale) {
    DynamicResolution resolution;
    Play(resolution, DynamicResolution::WindowFrames * 4, 2.0f);
    Play(resolution, DynamicResolution::WindowFrames * 4, 0.0f);
    EXPECT_FLOAT_EQ(resolution.GetScale(), 1.0f);
    Play(resolution, DynamicResolution::WindowFrames, 0.030f);
    Play(resolution, DynamicResolution::WindowFrames * 40, Budget * 1.1f);
    EXPECT_FLOAT_EQ(resolution.GetScale(), 1 - DynamicResolution::Step);
}

}  // namespace
