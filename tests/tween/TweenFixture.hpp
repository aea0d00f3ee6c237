#pragma once
// A manager of its own per test, a float property to animate, and a log of what happened.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tween/Tweens.hpp"

namespace TweenTests {

struct Property {
    float value = 0.0f;
    Tweening::Getter<float> Get() {
        return [this] { return value; };
    }
    Tweening::Setter<float> Set() {
        return [this](float v) { value = v; };
    }
};

class TweensTest : public ::testing::Test {
protected:
    static Tweening::Settings Logged(std::vector<std::string>& log, Tweening::Settings settings = {}) {
        settings.logLevel = Tweening::LogLevel::Warnings;
        settings.logSink = [&log](Tweening::LogLevel, std::string_view message) {
            log.emplace_back(message);
        };
        return settings;
    }

    // Whole frames of `step` seconds; the default step is exact in binary, so times add up exactly.
    void Advance(float seconds, float step = 0.125f) {
        const int frames = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i) tweens.Update(Tweening::UpdatePhase::Normal, step, step);
    }

    Tweening::Tween FloatTo(Property& property, float end, float duration) {
        return tweens.To<float>(property.Get(), property.Set(), end, duration);
    }

    Tweening::Callback Record(std::string event) {
        return [this, event] { events.push_back(event); };
    }

    std::vector<std::string> logged;
    std::vector<std::string> events;
    Tweening::Tweens tweens{Logged(logged)};
};

}  // namespace TweenTests
