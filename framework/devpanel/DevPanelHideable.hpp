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
    // Unsubscribes. The manager may have subscribed a hideable whose object never became active, and
    // such a component gets no destruction hook: its destructor is the one place that always runs.
    ~DevPanelHideable() override;

    void OnDebugPanelRequestPause();
    void OnDebugPanelRequestResume();
};

}  // namespace Pellum::DevPanel
