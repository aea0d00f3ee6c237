#pragma once
// The game's camera: a state machine camera with a pose for each moment of a level (start screen,
// race, win, loss) in a settings asset. The game keeps the pose the scene gives the camera for the
// whole run, so its four moments leave the camera where it is.
#include "framework/camera/StateMachineCamera.hpp"
#include "framework/scriptable/IAutoLoadableScriptable.hpp"

namespace Vossary {

struct MainCameraState : Pellum::Core::StateMachineCameraState {
    // Authoring aid: ticked, the state is filled from the scene camera when the asset is edited.
    bool saveState = false;
};

class MainCameraSettings : public Pellum::Scriptable::IAutoLoadableScriptable {
public:
    MainCameraState stateStart;
    MainCameraState stateGame;
    MainCameraState stateSucceed;
    MainCameraState stateLose;
};

class MainCamera : public Pellum::Core::StateMachineCamera {
public:
    const MainCameraSettings* GetSettings() const { return settings; }

    // The moments at which a pose could change; each keeps the current one.
    virtual void OnAfterGenerationReset() {}
    virtual void OnGameStarted() {}
    virtual void OnGameSucceed() {}
    virtual void OnGameLosed() {}

protected:
    void OnCreate() override;

private:
    const MainCameraSettings* settings = nullptr;
};

}  // namespace Vossary
