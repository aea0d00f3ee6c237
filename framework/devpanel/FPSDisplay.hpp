#pragma once
// A frame-time counter in the top-left corner of the screen, drawn as an overlay label over
// everything else: the smoothed frame time in milliseconds and the frame rate it gives.
#include <array>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace Pellum::Utils {

class FPSDisplay : public Engine::Component {
public:
    Engine::Color color{1, 0, 0, 1};
    // Smoothed real frame time, seconds.
    float deltaTime = 0;

    // "16.7 ms (60 fps)"
    static void FormatText(float deltaTime, std::array<char, 48>& out);

protected:
    void Start() override;
    void Update() override;
    // Drawn after every update of the frame, as an immediate-mode pass would.
    void LateUpdate() override;

private:
    std::array<char, 48> text{};
};

}  // namespace Pellum::Utils
