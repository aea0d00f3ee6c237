#pragma once
// Configures the tweening library for the game and advances it in the engine's frame: the normal
// phase after the per-frame updates, the late phase after the late updates, the fixed phase in every
// physics step.
namespace Pellum::Core {

class TweenManager {
public:
    // Once per runtime; a second call for the same runtime does nothing.
    static void Initialize();
};

}  // namespace Pellum::Core
