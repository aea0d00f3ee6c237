#include "platform/web/Vibration.hpp"

#include <emscripten.h>

namespace Web {
namespace {

// The pattern: on and off times in milliseconds, on first.
EM_JS(void, Vibrate, (int on1, int off, int on2), {
    Module.page.vibrate(on2 > 0 ? [ on1, off, on2 ] : on1);
});

}  // namespace

void Vibration::Play(Haptics::Preset preset) {
    switch (preset) {
        case Haptics::Preset::RigidImpact:
            Vibrate(25, 0, 0);  // one short, hard knock
            break;
        case Haptics::Preset::Success:
            Vibrate(30, 60, 30);  // two light pulses
            break;
        case Haptics::Preset::Failure:
            Vibrate(250, 0, 0);  // one long buzz
            break;
    }
}

}  // namespace Web
