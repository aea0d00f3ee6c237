#pragma once
// The persistent object that turns the platform's scene-loaded, focus and pause notifications into
// catalogue events.
#include "framework/core/Base.hpp"
#include "platform/engine/Runtime.hpp"

namespace Pellum::Core {

class ApplicationManager : public Base {
public:
    // When on, losing focus or pausing also sets the time scale to 0, and coming back sets it to 1.
    bool isNeedToChangeTimeScale = false;

    void OnSceneLoaded();
    void OnApplicationFocus(bool focus);
    void OnApplicationPause(bool pause);

protected:
    void OnCreate() override;

private:
    void Paused();
    void Resumed();
};

}  // namespace Pellum::Core
