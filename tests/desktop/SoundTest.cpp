// The sound output: OpenAL Soft's wave-file backend stands in for a sound card, so the test hears what
// the game plays; with no backend at all the game runs silent and says so once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/desktop/App.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "tests/desktop/DesktopTesting.hpp"
#include "tests/support/RuntimeFixture.hpp"

namespace {

using DesktopTesting::Scratch;
using DesktopTesting::Script;

using Engine::Vec2;

// Root mean square of the samples in a RIFF wave file (16-bit integer or 32-bit float PCM, any
// channel count); -1 when the file is not such a wave file.
double WaveEnergy(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A path that cannot be opened leaves the stream failed, so the vector comes out empty and the
    // size test below turns it into -1.
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The opening twelve bytes are the RIFF tag, a 32-bit size and the form type at offset 8.
    // Checking the length first keeps both comparisons inside the buffer.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return -1;
    // Copying the bytes out allows reads at offsets that are not aligned for the type.
    const auto u16 = [&](std::size_t at) {
        std::uint16_t v;
        std::memcpy(&v, &bytes[at], 2);
        return v;
    };
    const auto u32 = [&](std::size_t at) {
        std::uint32_t v;
        std::memcpy(&v, &bytes[at], 4);
        return v;
    };
    int format = 0, bits = 0;
    // Each step starts at a chunk header of eight bytes, a tag and a size. The condition ensures
    // that a whole header is there before it is read.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = u32(at + 4);
        const std::size_t body = at + 8;
        // The format has to be known before the data is met. A data chunk that comes first finds
        // `bits` still 0, matches neither sample type and gives -1.
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0) {
            format = u16(body);
            bits = u16(body + 14);
            if (format == 0xfffe) format = u16(body + 24);  // extensible: the sub-format's first two bytes
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            // The size in the header may reach past the end of the file, so the smaller bound
            // wins.
            const std::size_t end = std::min<std::size_t>(bytes.size(), body + size);
            double sum = 0;
            std::size_t count = 0;
            // Channels lie interleaved and all their samples go into one sum, which is why the
            // channel count is not needed. A partial sample at the end is left out.
            for (std::size_t p = body; p + bits / 8 <= end;
                 p += static_cast<std::size_t>(bits / 8), ++count) {
                double sample = 0;
                if (format == 1 && bits == 16) {
                    std::int16_t v;
                    std::memcpy(&v, &bytes[p], 2);
                    // Dividing by 32768 puts integers on the scale of float samples: 16384 becomes
                    // 0.5 and -32768 becomes -1.
                    sample = v / 32768.0;
                } else if (format == 3 && bits == 32) {
                    float v;
                    std::memcpy(&v, &bytes[p], 4);
                    sample = v;
                } else {
                    return -1;
                }
                sum += sample * sample;
            }
            // For the samples 0.5 and -0.5 the sum is 0.5, its half 0.25 and the result 0.5. A
            // data chunk without samples counts as silence, 0, not as an unreadable file.
            return count ? std::sqrt(sum / static_cast<double>(count)) : 0;
        }
        // Chunks are padded to an even length and the size leaves the padding out: a body of 5
        // bytes moves `at` on by 8 + 5 + 1 = 14.
        at = body + size + (size & 1);
    }
    return -1;
}

// A button that plays a tone when clicked, pressed through the window at `pressAt` seconds.
double PlaySession(Engine::Runtime& runtime, const std::filesystem::path& wave, bool press) {
    // The source is given only the bare pointer to this clip, so the clip has to stay alive until
    // the scene is unloaded at the end.
    auto clip = Audio::AudioClip::Create(Audio::Synth::Sequence({Audio::Synth::Tone(440, 0.4f)}));
    auto& canvas = UI::CreateUIObject("Canvas");
    canvas.AddComponent<UI::Canvas>();
    auto& object = UI::CreateUIObject("Button", &canvas);
    auto& rect = static_cast<UI::RectTransform&>(object.GetTransform());
    rect.SetAnchors(Vec2(0), Vec2(0));
    // The same 200, 200 is posted as the pointer position further down, the middle of the 400 by
    // 400 window. Moving the button means moving the pointer with it.
    rect.SetAnchoredPosition({200, 200});
    rect.SetSizeDelta({200, 100});
    object.AddComponent<UI::Image>().SetSprite("button");
    auto& source = object.AddComponent<Audio::AudioSource>();
    source.clip = clip.get();
    object.AddComponent<UI::Button>().onClick.Add(
        {&source, [](Audio::AudioSource& played) { played.Play(); }});
    // The script counts through this: 0 waits for the press, 1 releases on the following call, 2
    // does nothing more. Press and release thus go out in separate calls.
    int step = 0;
    Engine::GameObject::Create("Script").AddComponent<Script>().step = [&](double t) {
        // The quiet session builds the very same scene and differs only in posting no pointer, so
        // a difference in energy comes from the click.
        if (!press) return;
        if (step == 0 && t >= 0.2) {
            Desktop::PostPointer({200, 200}, true);
            step = 1;
        } else if (step == 1) {
            Desktop::PostPointer({200, 200}, false);
            step = 2;
        }
    };
    Desktop::RunOptions options;
    options.width = 400;
    options.height = 400;
    options.quitAfter = 1.0;
    EXPECT_EQ(Desktop::Run(runtime, options), 0);
    // Unloading happens while `clip` and `step` still exist, because the scene refers to both. It
    // also clears the way for the next session, which builds the same objects again.
    runtime.UnloadScene();
    return WaveEnergy(wave);
}

class Sound : public Testing::RuntimeFixture {};

TEST_F(Sound, PressingAButtonPutsItsSoundIntoTheOutput) {
    // OpenAL Soft reads its configuration once per process, before its first device opens.
    const auto wave = Scratch("output.wav"), config = Scratch("alsoft.conf");
    // The temporary stream closes at the end of the statement, so the configuration is complete on
    // disk before a device is opened.
    std::ofstream(config) << "[general]\ndrivers = wave\n[wave]\nfile = " << wave.string() << "\n";
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    Engine::Input::Reset();

    const double quiet = PlaySession(runtime, wave, false);
    // The value -1 would pass the upper bound below, so a missing or unreadable file has to be
    // ruled out first.
    ASSERT_GE(quiet, 0) << "no wave file was written";
    EXPECT_LT(quiet, 1e-4);
    const double heard = PlaySession(runtime, wave, true);
    EXPECT_GT(heard, 0.01);
    EXPECT_FALSE(Engine::ErrorLog::Contains("no audio device"));
}

class Silence : public Testing::RuntimeFixture {};

TEST_F(Silence, WithoutAnyOutputTheGameRunsSilentAndSaysSoOnce) {
    // The variable has to be set before OpenAL Soft first reads its settings in this process, so
    // an earlier test that opened a device in the same process would get in the way.
    setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
    Desktop::RunOptions options;
    options.width = 200;
    options.height = 200;
    options.quitAfter = 0.2;
    ASSERT_EQ(Desktop::Run(runtime, options), 0);
    int said = 0;
    for (const Engine::LogEntry& entry : Engine::ErrorLog::Entries()) {
        // Counting the entries, not just looking for one, makes a message repeated by the game
        // fail as well as a missing one.
        if (entry.message == "no audio device: the game runs silent") ++said;
    }
    EXPECT_EQ(said, 1);
    EXPECT_FALSE(runtime.GetService<Audio::Mixer>().HasDevice());
    // Frames have to go on being counted without a device, so a run that stalls on the missing
    // output fails here.
    EXPECT_GT(runtime.GetTime().frameCount, 5);
}

}  // namespace
