#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "tests/feedback/FeedbackFixture.hpp"

namespace {

class ClipsTest : public Testing::FeedbackFixture {
public:
    ClipsTest() { Engine::AssetDatabase::Global().Open(std::string(VOSSARY_SOURCE_DIR) + "/assets"); }
    ~ClipsTest() override { Engine::AssetDatabase::Global().Clear(); }

    static float GetPeak(const Audio::AudioClip& clip) {
        float peak = 0;
        for (float sample : clip.GetSamples()) peak = std::max(peak, std::abs(sample));
        return peak;
    }
};

// The game's sounds are short cues: each is heard, stays within full scale and is over within a
// second; the background loop is longer and starts and ends in silence, so its loop point does not click.
TEST_F(ClipsTest, TheShippedClipsAreAudibleShortCuesAndASeamlessLoop) {
    Engine::AssetDatabase& assets = Engine::AssetDatabase::Global();
    for (const char* name : {"Click", "StartJingle", "SuccessFanfare", "MergePop", "SpawnPop",
                             "SpawnFailBuzz", "CoinsSparkle"}) {
        const auto& clip = assets.Get<Audio::AudioClip>(std::string("audio/") + name);
        EXPECT_GT(GetPeak(clip), 0.1f) << name;
        EXPECT_LE(GetPeak(clip), 1.0f) << name;
        EXPECT_GT(clip.GetLength(), 0.02f) << name;
        EXPECT_LT(clip.GetLength(), 1.0f) << name;
    }
    const auto& loop = assets.Get<Audio::AudioClip>("audio/BackgroundLoop");
    EXPECT_GT(loop.GetLength(), 4.0f);
    EXPECT_LT(std::abs(loop.GetSamples().front()), 0.01f);
    EXPECT_LT(std::abs(loop.GetSamples().back()), 0.01f);
}

}  // namespace
