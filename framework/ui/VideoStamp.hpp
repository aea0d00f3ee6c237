#pragma once
// Video overlay screens: a stamp that pops up over a faded-in background. VideoSuccess shows after a
// win; both kinds hide at every reset.
#include "framework/ui/CanvasElement.hpp"

namespace Pellum::UI {

class VideoStamp : public CanvasElement {
public:
    Engine::Ref<Core::Base> background;
    Engine::Ref<Core::Base> stamp;
    float backgroundFade = 1;

    void Subscribe() override;

protected:
    void OnCreate() override;
    void OnStartShowing() override;
    void OnFinishShowing() override;
};

class VideoSuccess : public VideoStamp {
public:
    void Subscribe() override;
};

// Hidden at every reset and shown by nothing: a scene that wants it after a loss shows it itself.
class VideoLose : public VideoStamp {};

}  // namespace Pellum::UI
