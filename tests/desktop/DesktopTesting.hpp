#pragma once
// Helpers shared by the windowed desktop tests.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Runtime.hpp"

namespace DesktopTesting {

// A file in the tests' scratch folder (created on first use).
inline std::filesystem::path Scratch(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "vossary-desktop-tests";
    std::filesystem::create_directories(dir);
    return dir / name;
}

// Runs a callback in every frame's update with the unscaled seconds so far: the test's script, run
// inside the window's frame loop.
class Script : public Engine::Component {
public:
    std::function<void(double)> step;

protected:
    void Update() override { step(Engine::GetTime().unscaledTime); }
};

}  // namespace DesktopTesting
