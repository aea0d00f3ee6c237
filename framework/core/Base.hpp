#pragma once
// The base of nearly every component of the framework and the game.
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"

namespace Pellum::Core {

class Base : public Engine::Component {
public:
    // Switch the component's scene object on or off.
    virtual void Activate() { GetGameObject().SetActive(true); }
    virtual void Deactivate() { GetGameObject().SetActive(false); }
};

}  // namespace Pellum::Core
