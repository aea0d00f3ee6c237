#pragma once
// One line across the top of the screen while the player's store cannot keep progress (it fell
// back to memory, or a write failed): the store's own words, so the player knows before they lose
// anything. Drawn as an overlay label over everything else; nothing while the store is fine.
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"

namespace Vossary::UI {

class StoreNotice : public Engine::Component {
public:
    Engine::Color color{1, 0.85f, 0.2f, 1};

    // The notice on an object of its own that lives through scene loads.
    static StoreNotice& Create();

protected:
    void LateUpdate() override;
};

}  // namespace Vossary::UI
