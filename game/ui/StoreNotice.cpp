#include "game/ui/StoreNotice.hpp"

#include <string>

#include "platform/engine/Input.hpp"
#include "platform/engine/Overlay.hpp"
#include "platform/engine/Preferences.hpp"
#include "platform/engine/Runtime.hpp"

namespace Vossary::UI {

StoreNotice& StoreNotice::Create() {
    Engine::GameObject& holder = Engine::GameObject::Create("StoreNotice");
    holder.DontDestroyOnLoad();
    return holder.AddComponent<StoreNotice>();
}

// Below the frame-time strip, small enough for a long reason to fit a phone's width.
void StoreNotice::LateUpdate() {
    const std::string& problem = Engine::Preferences::Current().GetProblem();
    if (problem.empty()) return;
    const int height = Engine::Screen::height;
    Engine::Overlay::Label(problem, {0, static_cast<float>(height * 2 / 100)},
                           {static_cast<float>(Engine::Screen::width), static_cast<float>(height * 3 / 100)},
                           {height * 3 / 200, color});
}

}  // namespace Vossary::UI
