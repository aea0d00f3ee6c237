/*
 * Drives the sound and vibration toggles by pointer clicks and checks three things side by side:
 * the switch itself, the state the widget displays, and the feedback the click gives as a sound or
 * a tap. A test that needs the switches to work calls MakeManagers first, then MakeToggle, which
 * builds the widget and hands back a probe for its look, and then Click. The order matters because
 * a toggle takes its look from the switch when it is shown, and with no manager present it shows
 * off.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/sound/IAudioSource.hpp"
#include "game/feedback/FeedbackToogleButtons.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationManager.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tests/feedback/FeedbackFixture.hpp"

using namespace Vossary::UI;
using Engine::GameObject;
using Pellum::UI::BaseToogleButton;
using Vossary::SoundManager;
using Vossary::VibrationManager;

namespace {

constexpr Engine::Vec2 KobOn{10, 0};

class ToogleButtonsTest : public Testing::FeedbackFixture {
public:
    // The clip is held by the fixture because MakeManagers gives the audio source only a raw
    // pointer to it, so it has to stay alive as long as the source may play.
    ToogleButtonsTest()
        : clip(Audio::AudioClip::Create(Audio::Synth::Sequence({Audio::Synth::Tone{440, 1}}))) {}

    // Has to run before IsClickHeard, which dereferences `sound`, and before MakeToggle in a test
    // that expects a toggle to start on.
    void MakeManagers() {
        sound = &GameObject::Create("SoundManager").AddComponent<SoundManager>();
        GameObject& click = GameObject::Create("click");
        click.AddComponent<Audio::AudioSource>().clip = clip.get();
        sound->click = &click.AddComponent<Pellum::Sound::SimpleAudioSource>();
        GameObject::Create("VibrationManager").AddComponent<VibrationManager>();
    }

    // Tells whether the click is playing at this moment, not whether it has ever played, so a
    // check that expects silence has to come before a click that is meant to be heard.
    bool IsClickHeard() const { return sound->click->GetAudioSource()->IsPlaying(); }
    // Counts the presets played so far in the test, so the tests compare running totals: 1 after
    // one felt click, 2 after the next.
    static std::size_t GetTaps() { return Haptics::GetPlayed().size(); }

    // A toggle of the look T, built inactive and then shown, as a screen shows it. `showsOn` reads
    // which state the look displays.
    template <class T>
    T& MakeToggle(std::function<bool()>& showsOn) {
        GameObject& object = GameObject::Create("toggle");
        // The references and sprites are assigned while the object is inactive, so the toggle
        // already has them when SetActive(true) shows it.
        object.SetActive(false);
        object.UseTransform<::UI::RectTransform>();
        object.AddComponent<::UI::Image>();
        T& toggle = object.AddComponent<T>();
        // The branch not taken is never instantiated, so each one may use members that only its
        // own kind of look has.
        if constexpr (std::is_base_of_v<Pellum::UI::ImageToogleButton, T>) {
            ::UI::Image& icon = GameObject::Create("icon", &object).AddComponent<::UI::Image>();
            toggle.image = &icon;
            toggle.turnOnSprite = "on";
            toggle.turnOffSprite = "off";
            showsOn = [&icon] { return icon.GetSprite() == "on"; };
        } else {
            toggle.kob = &MakeRectangle("kob", object);
            toggle.holder = &MakeRectangle("holder", object);
            toggle.kobToogleOnPosition = KobOn;
            toggle.kobToogleOffPosition = -KobOn;
            Pellum::Core::Base* kob = toggle.kob.Get();
            // The comparison is exact: a position anywhere between (-10, 0) and (10, 0) reads as
            // not on, so a probe taken too early after turning on would fail.
            showsOn = [kob] { return kob->GetAnchoredPosition() == KobOn; };
        }
        object.SetActive(true);
        return toggle;
    }

    static Pellum::Core::Base& MakeRectangle(const char* name, GameObject& parent) {
        GameObject& object = GameObject::Create(name, &parent);
        object.UseTransform<::UI::RectTransform>();
        object.AddComponent<::UI::Image>();
        return object.AddComponent<Pellum::Core::Base>();
    }

    // Calls the handler directly with an empty event, so no canvas, raycast or input device is
    // involved.
    static void Click(BaseToogleButton& toggle) { toggle.OnPointerClick({}); }

    std::shared_ptr<Audio::AudioClip> clip;
    SoundManager* sound = nullptr;
};

TEST_F(ToogleButtonsTest, EveryToggleShowsItsSwitchWhenShownAndFlipsItOnClick) {
    struct Kind {
        const char* name;
        std::function<BaseToogleButton&(ToogleButtonsTest&, std::function<bool()>&)> make;
        std::function<bool()> isSwitchOn;
    };
    const auto soundOn = [] { return Pellum::Sound::ISoundManager::GetInstance()->IsEnabled(); };
    const auto vibrationOn = [] { return VibrationManager::IsVibrationEnabled(); };
    const std::vector<Kind> kinds{
        {"sound image",
         [](auto& t, auto& shows) -> BaseToogleButton& {
             // The type of `t` is a template parameter of the lambda, so the `template` keyword is
             // needed for the `<` to be parsed as a template argument list.
             return t.template MakeToggle<SoundImageToogleButton>(shows);
         },
         soundOn},
        {"sound simple",
         [](auto& t, auto& shows) -> BaseToogleButton& {
             return t.template MakeToggle<SoundSimpleToogleButton>(shows);
         },
         soundOn},
        {"vibration image",
         [](auto& t, auto& shows) -> BaseToogleButton& {
             return t.template MakeToggle<VibrationImageToogleButton>(shows);
         },
         vibrationOn},
        {"vibration simple",
         [](auto& t, auto& shows) -> BaseToogleButton& {
             return t.template MakeToggle<VibrationSimpleToogleButton>(shows);
         },
         vibrationOn},
    };
    MakeManagers();
    for (const Kind& kind : kinds) {
        // Clears what the previous kind's clicks stored, so each kind starts from an absent value,
        // which has to count as on.
        store.DeleteAll();
        std::function<bool()> showsOn;
        BaseToogleButton& toggle = kind.make(*this, showsOn);
        EXPECT_TRUE(kind.isSwitchOn()) << kind.name;
        EXPECT_TRUE(showsOn()) << kind.name;
        Click(toggle);
        // Gives the look time to reach its final position before the exact comparison in the
        // probe.
        Advance(0.2f);
        EXPECT_FALSE(kind.isSwitchOn()) << kind.name;
        EXPECT_FALSE(showsOn()) << kind.name;
        Click(toggle);
        Advance(0.2f);
        EXPECT_TRUE(kind.isSwitchOn()) << kind.name;
        EXPECT_TRUE(showsOn()) << kind.name;
    }
}

// The state after the flip decides what is heard. The first click turns sound off, so it gives a
// tap but no sound; the second turns it on and gives both, for two taps in total.
TEST_F(ToogleButtonsTest, TurningSoundOffAsksForATapAndItsClickIsNotHeard) {
    MakeManagers();
    std::function<bool()> showsOn;
    SoundImageToogleButton& toggle = MakeToggle<SoundImageToogleButton>(showsOn);
    Click(toggle);
    EXPECT_FALSE(showsOn());
    EXPECT_EQ(GetTaps(), 1u);
    EXPECT_FALSE(IsClickHeard());
    Click(toggle);
    EXPECT_EQ(GetTaps(), 2u);
    EXPECT_TRUE(IsClickHeard());
}

// The mirror case: the click that turns vibration off is heard but adds no tap, and the click that
// turns it back on adds the first one.
TEST_F(ToogleButtonsTest, TurningVibrationOffIsNotFeltAndTurningItOnIsConfirmedByATap) {
    MakeManagers();
    std::function<bool()> showsOn;
    VibrationSimpleToogleButton& toggle = MakeToggle<VibrationSimpleToogleButton>(showsOn);
    Click(toggle);
    EXPECT_EQ(GetTaps(), 0u);
    EXPECT_TRUE(IsClickHeard());
    Click(toggle);
    EXPECT_EQ(GetTaps(), 1u);
}

// MakeManagers is left out on purpose here. The probes test for the "on" sprite, so this proves
// that neither look shows on and that showing a toggle works without a manager.
TEST_F(ToogleButtonsTest, WithoutItsManagerAToggleShowsOff) {
    std::function<bool()> soundShowsOn;
    std::function<bool()> vibrationShowsOn;
    MakeToggle<SoundImageToogleButton>(soundShowsOn);
    MakeToggle<VibrationImageToogleButton>(vibrationShowsOn);
    EXPECT_FALSE(soundShowsOn());
    EXPECT_FALSE(vibrationShowsOn());
}

}  // namespace
