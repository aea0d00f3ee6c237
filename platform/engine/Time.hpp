#pragma once
// Frame time as the game sees it.
namespace Engine {

struct Time {
    float deltaTime = 0;          // scaled; the fixed step while a fixed step runs
    float unscaledDeltaTime = 0;  // real frame time
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    // A frame never accounts for more than this much time, which bounds the fixed-step catch-up.
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0;  // scaled time since start
    double unscaledTime = 0;
    double fixedTime = 0;
    long frameCount = 0;
    int targetFrameRate = -1;  // -1: as fast as the platform goes
    bool inFixedStep = false;
    // How far scaled time has run past the last fixed step, in steps (0 to 1): where drawing sits
    // between the last two steps.
    float interpolation = 0;
};

}  // namespace Engine
