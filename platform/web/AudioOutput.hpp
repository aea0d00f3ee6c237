#pragma once
// The browser's sound output on Web Audio, without OpenAL's scheduler in between: each of the mixer's
// blocks goes to the page (Web Audio is its main thread's), which copies it into one of a few
// AudioBuffers made when the output opens, and one buffer source plays it from where the block before
// it ends, by the audio context's clock. Browsers hold sound
// back until a person touches, clicks or types on the page: the context starts (and after a phone's
// interruption starts again) on the first of those.
#include "platform/audio/Mixer.hpp"

namespace Web {

// Plays `mixer` through the page's Web Audio. False when the browser has none (the mixer says so in the
// error log, and the game runs silent).
bool AttachAudio(Audio::Mixer& mixer);

}  // namespace Web
