#pragma once
// A screen: a panel below a canvas that is shown by activating its object and hidden by deactivating
// it. Around these two moments it runs its hooks; the finishing hooks wait for the screen's show time
// and hide time, on unscaled time, so screens keep switching while the game is paused. Screens switch
// only on catalogue events: each connects Show and Hide to its events in Subscribe.
#include "framework/core/Base.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"

namespace Render {
class Camera;
}

namespace Pellum::UI {

class CanvasManager;

class CanvasElement : public Core::Base {
public:
    float showTime = 0;
    float hideTime = 0;

    // The scene object's own active flag: a hiding screen stays shown until its hide time has passed.
    bool IsShown() const;
    // Showing a shown screen, or hiding a hidden one, does nothing at all.
    void Show();
    void Hide();
    void InstantShow();
    void InstantHide();
    void StopShowCoroutine();
    void StopHideCoroutine();

    // The position on this screen's canvas of a world point seen through the state machine camera
    // (through `camera` in the second form).
    Engine::Vec3 GetRectWorldSpacePositionFromWorldSpacePoint(Engine::Vec3 position);
    Engine::Vec3 GetRectWorldSpacePositionFromWorldSpacePoint(const Render::Camera& camera,
                                                              Engine::Vec3 position);
    CanvasManager* GetCanvasManager() const { return canvasManager.Get(); }

    // Connects the screen to its events, through its subscriptions (which end with it).
    virtual void Subscribe() {}
    // The back key (Escape, the phone's back gesture) asks the shown screens, topmost first; a panel
    // or pop-up closes and answers true, and the key goes no further.
    virtual bool OnBack() { return false; }

protected:
    // Overrides call the base hook first.
    void OnCreate() override;
    virtual void OnStartShowing() {}
    virtual void OnFinishShowing() {}
    virtual void OnStartHiding() {}
    virtual void OnFinishHiding() {}

private:
    void StopTimers();

    // 0 while no timer was started; a fired timer keeps its id, and stopping it does nothing.
    Engine::RoutineId showCoroutine = 0;
    Engine::RoutineId hideCoroutine = 0;
    Engine::Ref<CanvasManager> canvasManager;
};

}  // namespace Pellum::UI
