/*
 * Checks that game events start the right sound sources and that the stored sound switch governs
 * them. A test builds a manager with one source per field, raises an event or calls the manager,
 * and reads the playing state of the underlying audio sources. The switch lives in the fixture's
 * preferences store, so tests change it either through the manager's toggle, which also raises the
 * enabled and disabled events, or by writing the key. Pooled one-shots, rate-limited sources and
 * background sources each get tests for when they start, stop or return.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/core/Events.hpp"
#include "framework/pool/PoolsManager.hpp"
#include "framework/sound/AmbientAudioSource.hpp"
#include "framework/sound/IAudioSource.hpp"
#include "framework/sound/IPoolableAudioSource.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/race/Animal.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Subscriptions.hpp"
#include "tests/feedback/FeedbackFixture.hpp"

using namespace Pellum::Sound;
using Engine::GameObject;
using Pellum::Events;
using Pellum::Handler;
using Vossary::SoundManager;

namespace {

class SoundTest : public Testing::FeedbackFixture {
public:
    // The two-second clip outlasts the waits in the tests that use it, so a source that has gone
    // silent was stopped and did not just run out.
    SoundTest() : clip(Audio::AudioClip::Create(Audio::Synth::Sequence({Audio::Synth::Tone{440, 2}}))) {}

    template <class Source>
    Source& MakeSource(const char* name) {
        GameObject& object = GameObject::Create(name);
        object.AddComponent<Audio::AudioSource>().clip = clip.get();
        return object.AddComponent<Source>();
    }

    // Gives every field a source of its own, so a test can tell exactly which one a request
    // started.
    SoundManager& MakeManager() {
        SoundManager& manager = GameObject::Create("SoundManager").AddComponent<SoundManager>();
        for (SoundManager::Source SoundManager::*field : Fields())
            manager.*field = &MakeSource<SimpleAudioSource>("s");
        return manager;
    }

    // Pointers to members let the tests loop over the sources of a manager and compare a field
    // with the one a request names. A new source field has to be added here, or MakeManager leaves
    // it unset and the loops miss it.
    static std::vector<SoundManager::Source SoundManager::*> Fields() {
        return {&SoundManager::click,        &SoundManager::play,          &SoundManager::success,
                &SoundManager::animalMerged, &SoundManager::animalSpawned, &SoundManager::animalSpawnedFailed,
                &SoundManager::collectCoins};
    }

    static bool IsPlaying(const IAudioSource& source) { return source.GetAudioSource()->IsPlaying(); }

    std::shared_ptr<Audio::AudioClip> clip;
};

TEST_F(SoundTest, TheSwitchReadsItsDefaultUntilAToggleStoresOneOrZero) {
    Testing::CallCounter enabled;
    Testing::CallCounter disabled;
    // Declared after the counters, so it is destroyed before them and never outlives the objects
    // it refers to.
    Engine::Subscriptions listening;
    listening.Add(Events::SoundEnabled, &enabled, &Testing::CallCounter::On);
    listening.Add(Events::SoundDisabled, &disabled, &Testing::CallCounter::On);
    SoundManager& manager = MakeManager();

    // Creating the manager must not write the key; until the first toggle the value comes from
    // defaultEnabled.
    EXPECT_FALSE(store.HasKey(ISoundManager::SoundKey));
    EXPECT_TRUE(manager.IsEnabled());
    manager.ToogleSound();
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store.GetInt(ISoundManager::SoundKey, -1), 0);
    EXPECT_FALSE(manager.IsEnabled());
    EXPECT_EQ(disabled.calls, 1);
    manager.ToogleSound();
    EXPECT_EQ(store.GetInt(ISoundManager::SoundKey, -1), 1);
    EXPECT_EQ(enabled.calls, 1);

    // With the key gone the default counts again, now false. The toggle flips that effective
    // value, so it stores 1 and raises the enabled event a second time.
    store.DeleteKey(ISoundManager::SoundKey);
    manager.defaultEnabled = false;
    EXPECT_FALSE(manager.IsEnabled());
    manager.ToogleSound();
    EXPECT_EQ(store.GetInt(ISoundManager::SoundKey, -1), 1);
    EXPECT_EQ(enabled.calls, 2);
}

TEST_F(SoundTest, EachRequestPlaysItsOwnSourceAndNothingWhileSoundIsOff) {
    struct Request {
        const char* name;
        std::function<void()> raise;
        SoundManager::Source SoundManager::*source;
    };
    // The animal events pass null, so the sound handlers must not rely on the animal they are
    // given.
    const std::vector<Request> requests{
        {"click", [] { Events::RequestClickSound.Call(); }, &SoundManager::click},
        {"play", [] { Events::RequestPlaySound.Call(); }, &SoundManager::play},
        {"success", [] { Events::GameSucceed.Call(); }, &SoundManager::success},
        {"spawned", [] { Events::AnimalSpawned.Call(nullptr); }, &SoundManager::animalSpawned},
        {"merged", [] { Events::AnimalsMerged.Call(nullptr); }, &SoundManager::animalMerged},
        {"spawn failed", [] { Events::RequestAnimalSpawnFailSound.Call(); },
         &SoundManager::animalSpawnedFailed},
        {"coins", [] { Events::RequestCollectCoinsSound.Call(); }, &SoundManager::collectCoins},
    };
    SoundManager& manager = MakeManager();
    for (const bool soundOn : {true, false}) {
        // Written straight to the store, so no enabled or disabled event is raised; the manager
        // has to look at the stored value when a request arrives.
        store.SetInt(ISoundManager::SoundKey, soundOn ? 1 : 0);
        for (const Request& request : requests) {
            // Silences what the previous request started, so that whatever plays afterwards comes
            // from this request.
            for (auto field : Fields()) (manager.*field)->Stop();
            request.raise();
            for (auto field : Fields()) {
                const bool expected = soundOn && field == request.source;
                EXPECT_EQ(IsPlaying(*(manager.*field)), expected)
                    << request.name << (soundOn ? " on" : " off");
            }
        }
    }
    // A lost race has no sound of its own.
    store.SetInt(ISoundManager::SoundKey, 1);
    // The last pass ran with sound off, so all sources are silent at this point.
    Events::GameLosed.Call();
    for (auto field : Fields()) EXPECT_FALSE(IsPlaying(*(manager.*field)));
}

TEST_F(SoundTest, StopSoundWithSoundOffLeavesAPlayingSourceAlone) {
    SoundManager& manager = MakeManager();
    SimpleAudioSource& source = *manager.click;
    manager.PlaySound(&source);
    // Turning the sound off does not stop a source that is already playing, and while it is off
    // StopSound does nothing. The same call works once the sound is on again.
    manager.ToogleSound();
    manager.StopSound(&source);
    EXPECT_TRUE(IsPlaying(source));
    manager.ToogleSound();
    manager.StopSound(&source);
    EXPECT_FALSE(IsPlaying(source));
    // A null source must be accepted quietly. The cast gives the bare null a definite pointer
    // type.
    manager.PlaySound(static_cast<IAudioSource*>(nullptr));
}

TEST_F(SoundTest, ARateLimitedSourceStartsOnceWithinItsDelayAndAgainAfterIt) {
    MakeManager();
    DelayAudioSource& source = MakeSource<DelayAudioSource>("delayed");
    source.delay = 0.5f;
    // Reached through the static instance, which the manager created above has to have registered.
    ISoundManager& manager = *ISoundManager::GetInstance();
    manager.PlaySound(&source);
    Advance(0.1f);
    // Comes 0.1 s into the 0.5 s delay, so it is ignored. A restart would have put the clip back
    // to its start, leaving only one frame's time on it.
    manager.PlaySound(&source);
    Frame();
    // Not started again: the clip is still where the first start left it.
    EXPECT_GT(source.GetAudioSource()->GetTime(), 0.1f);
    // The pending sequence marks the delay as still running.
    EXPECT_TRUE(source.ContainsSequence(DelayAudioSource::DelayStringId));
    // Brings the total past 0.55 s, beyond the delay. The next request restarts the clip, which
    // shows as a playback time lower than before.
    Advance(0.45f);
    const float before = source.GetAudioSource()->GetTime();
    manager.PlaySound(&source);
    EXPECT_LT(source.GetAudioSource()->GetTime(), before);
    EXPECT_TRUE(IsPlaying(source));
}

// Adds a pool of one-shot sources with a 0.5 s clip from the asset database, in place of the
// fixture's two-second clip.
class PooledSoundTest : public SoundTest {
public:
    PooledSoundTest() {
        Engine::AssetDatabase& assets = Engine::AssetDatabase::Global();
        assets.Clear();
        assets.AddDocument("audio/Beep",
                           R"({"settings": "AudioClip", "values": {"recipe": {"tones": [{"frequency": 440,
                               "seconds": 0.5}]}}})");
        assets.AddDocument("pooled/OneShot", R"({"template": {"name": "OneShot", "components": [
                               {"type": "AudioSource", "clip": "audio/Beep"}, {"type": "IPoolableAudioSource"}]}})");
        // Called only after both documents are in, since the pooled template refers to the clip by
        // its asset path.
        Pellum::Pool::PoolsManager::Initialize();
    }
    ~PooledSoundTest() override {
        Pellum::Pool::PoolsManager::Shutdown();
        Engine::AssetDatabase::Global().Clear();
    }

    static std::size_t GetActiveCount() {
        return Pellum::Pool::PoolsManager::GetActiveElements<IPoolableAudioSource>().size();
    }
};

TEST_F(PooledSoundTest, AOneShotReturnsAtOnceWithSoundOffAndAfterItsClipWithSoundOn) {
    SoundManager& manager = MakeManager();
    manager.ToogleSound();
    IPoolableAudioSource& silent = Pellum::Pool::PoolsManager::RetrieveElement<IPoolableAudioSource>();
    // With sound off nothing will play, so the manager gives the element back within this call and
    // no frame is needed.
    manager.PlaySound(&silent);
    EXPECT_EQ(GetActiveCount(), 0u);
    EXPECT_FALSE(silent.GetGameObject().IsActiveSelf());

    manager.ToogleSound();
    IPoolableAudioSource& heard = Pellum::Pool::PoolsManager::RetrieveElement<IPoolableAudioSource>();
    manager.PlaySound(&heard);
    EXPECT_TRUE(heard.GetAudioSource()->IsPlaying());
    // The counts are taken at 0.4 s and 0.6 s, before and after the end of the 0.5 s clip.
    Advance(0.4f);
    EXPECT_EQ(GetActiveCount(), 1u);
    Advance(0.2f);
    EXPECT_EQ(GetActiveCount(), 0u);
    EXPECT_FALSE(heard.GetGameObject().IsActiveSelf());
}

TEST_F(SoundTest, ABackgroundSourcePlacedWhileSoundIsOffWaitsForSoundEnabled) {
    SoundManager& manager = MakeManager();
    manager.ToogleSound();
    GameObject& object = GameObject::Create("music");
    Audio::AudioSource& audio = object.AddComponent<Audio::AudioSource>();
    audio.clip = clip.get();
    audio.loop = true;
    object.AddComponent<AmbientAudioSource>();
    // Gives the source several frames in which it could have started, so its silence is due to the
    // switch.
    Advance(0.2f);
    EXPECT_FALSE(audio.IsPlaying());
    manager.ToogleSound();
    EXPECT_TRUE(audio.IsPlaying());
    // Unlike a source started through PlaySound, a background source stops when the sound is
    // turned off.
    manager.ToogleSound();
    EXPECT_FALSE(audio.IsPlaying());
}

TEST_F(SoundTest, ABackgroundSourcePlaysFromItsFirstFrameWhenSoundIsOn) {
    MakeManager();
    GameObject& object = GameObject::Create("music");
    Audio::AudioSource& audio = object.AddComponent<Audio::AudioSource>();
    audio.clip = clip.get();
    object.AddComponent<AmbientAudioSource>();
    // Adding the component does not start the sound; that happens in the first frame.
    EXPECT_FALSE(audio.IsPlaying());
    Frame();
    EXPECT_TRUE(audio.IsPlaying());
}

TEST_F(SoundTest, DestroyedManagerAndSourcesLeaveTheCatalogue) {
    // Counted before anything is created, so the later comparison covers just the subscriptions
    // this test adds.
    const std::size_t clickListeners = Events::RequestClickSound.GetSubscriberCount();
    const std::size_t switchListeners = Events::SoundDisabled.GetSubscriberCount();
    SoundManager& manager = MakeManager();
    // The sources go first, so the manager is destroyed while its fields still point to objects
    // that no longer exist, and its teardown must not use them.
    for (auto field : Fields()) Engine::DestroyImmediate((manager.*field)->GetGameObject());
    Engine::DestroyImmediate(manager.GetGameObject());
    EXPECT_EQ(ISoundManager::GetInstance(), nullptr);
    EXPECT_EQ(Events::RequestClickSound.GetSubscriberCount(), clickListeners);
    EXPECT_EQ(Events::SoundDisabled.GetSubscriberCount(), switchListeners);
    // Raising the events once more must not reach a destroyed listener.
    Events::RequestClickSound.Call();
    Events::SoundDisabled.Call();
}

}  // namespace
