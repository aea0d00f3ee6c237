#pragma once
// Sets the engine's target frame rate when created.
#include "platform/engine/Component.hpp"
#include "platform/engine/Runtime.hpp"

namespace Pellum::Utils {

class TargetFrameRate : public Engine::Component {
public:
    int frameRate = 60;

protected:
    void OnCreate() override { Engine::GetTime().targetFrameRate = frameRate; }
};

}  // namespace Pellum::Utils
