#pragma once
// A screen element that the developer panel's pause hides and its resume brings back. Only what was
// active at the pause comes back.
#include "framework/core/Base.hpp"

namespace Pellum::DevPanel {

class DevPanelHideable : public Core::Base {
public:
    bool isNeedActivationAfterPause = false;

    // The panel's manager subscribes every hideable of the scene, active or not, when it is created.
    void OnSubscribe();
    // A hideable whose object never became active gets no destruction hook: its subscriptions end
    // with the component itself.

    void OnDebugPanelRequestPause();
    void OnDebugPanelRequestResume();
};

}  // namespace Pellum::DevPanel
