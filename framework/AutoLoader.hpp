#pragma once
// The start-up entry point: prepares what the scene's components expect before the scene loads.
namespace Pellum::Core {

class AutoLoader {
public:
    // In this order: the settings registry, the pools, the "ApplicationManager" object, the tweening
    // set-up and the "PellumLogManager" object. Once per runtime.
    static void LoadAutoLoadableObjects();
};

}  // namespace Pellum::Core
