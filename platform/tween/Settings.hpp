#pragma once
// Update phases, loop kinds and the library-wide set-up.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/tween/Ease.hpp"

namespace Tweening {

// When a tween advances: after the per-frame updates, after the late updates, in every physics
// step, or only through an explicit Update call with Manual.
enum class UpdatePhase : std::uint8_t { Normal, Late, Fixed, Manual };
inline constexpr std::size_t UpdatePhaseCount = 4;

// Restart jumps back to the start, Yoyo plays every other cycle backwards, Incremental carries the
// change of each cycle over into the next.
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

enum class LogLevel : std::uint8_t { Off, Errors, Warnings, Verbose };
using LogSink = std::function<void(LogLevel, std::string_view)>;

// The defaults are the game's set-up.
struct Settings {
    Ease defaultEase = Ease::Linear;  // of new tweens; sequences always start linear
    UpdatePhase defaultPhase = UpdatePhase::Normal;
    std::size_t tweenCapacity = 500;
    std::size_t sequenceCapacity = 100;
    // On: an exception thrown by a getter, setter or callback kills that tween and is logged as an
    // error. Off: it propagates out of Update.
    bool safeMode = false;
    LogLevel logLevel = LogLevel::Errors;
    LogSink logSink;  // empty: standard error
};

}  // namespace Tweening
