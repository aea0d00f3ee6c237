#pragma once
// Authoring aid: steps through a list of templates, keeping exactly one of them spawned as the child
// of its object.
#include <vector>

#include "platform/engine/AssetDatabase.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"

namespace Pellum::Utils {

// A fresh instance of `source` under `parent`, at the parent's world position and rotation.
Engine::GameObject& InstantiateAt(const Engine::Template& source, Engine::GameObject& parent);

class TemplatesGenerator : public Engine::Component {
public:
    int selectionIndex = -1;
    std::vector<const Engine::Template*> templates;

    void SpawnNext();
    void SpawnPrevious();

private:
    void Spawn();
};

}  // namespace Pellum::Utils
