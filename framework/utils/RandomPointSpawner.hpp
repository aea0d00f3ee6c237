#pragma once
// Authoring aid that drops one randomly chosen template at its own point.
#include <vector>

#include "platform/engine/AssetDatabase.hpp"
#include "platform/engine/Component.hpp"

namespace Pellum::Editor {

class RandomPointSpawner : public Engine::Component {
public:
    std::vector<const Engine::Template*> randomObjects;

    // Instantiates one of `randomObjects`, picked at random, as a child at this object's position and
    // rotation. Nothing happens with an empty list.
    void Spawn();
};

}  // namespace Pellum::Editor
