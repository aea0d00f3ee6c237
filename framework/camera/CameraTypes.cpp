#include "framework/camera/CameraTypes.hpp"

#include "framework/camera/AutoReturnablePoolableParticle.hpp"
#include "framework/camera/PositionFollower.hpp"
#include "framework/camera/StateMachineCamera.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace Pellum::Core {

namespace {

void RegisterTweenEnums(Engine::TypeRegistry& registry) {
    using Tweening::UpdatePhase;
    registry.Enum<UpdatePhase>({{"Normal", UpdatePhase::Normal},
                                {"Late", UpdatePhase::Late},
                                {"Fixed", UpdatePhase::Fixed},
                                {"Manual", UpdatePhase::Manual}});
    using Tweening::Ease;
    registry.Enum<Ease>({{"Linear", Ease::Linear},          {"InSine", Ease::InSine},
                         {"OutSine", Ease::OutSine},        {"InOutSine", Ease::InOutSine},
                         {"InQuad", Ease::InQuad},          {"OutQuad", Ease::OutQuad},
                         {"InOutQuad", Ease::InOutQuad},    {"InCubic", Ease::InCubic},
                         {"OutCubic", Ease::OutCubic},      {"InOutCubic", Ease::InOutCubic},
                         {"InQuart", Ease::InQuart},        {"OutQuart", Ease::OutQuart},
                         {"InOutQuart", Ease::InOutQuart},  {"InQuint", Ease::InQuint},
                         {"OutQuint", Ease::OutQuint},      {"InOutQuint", Ease::InOutQuint},
                         {"InExpo", Ease::InExpo},          {"OutExpo", Ease::OutExpo},
                         {"InOutExpo", Ease::InOutExpo},    {"InCirc", Ease::InCirc},
                         {"OutCirc", Ease::OutCirc},        {"InOutCirc", Ease::InOutCirc},
                         {"InBack", Ease::InBack},          {"OutBack", Ease::OutBack},
                         {"InOutBack", Ease::InOutBack},    {"InElastic", Ease::InElastic},
                         {"OutElastic", Ease::OutElastic},  {"InOutElastic", Ease::InOutElastic},
                         {"InBounce", Ease::InBounce},      {"OutBounce", Ease::OutBounce},
                         {"InOutBounce", Ease::InOutBounce}});
}

}  // namespace

void RegisterCameraTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    RegisterTweenEnums(registry);

    registry.Struct<StateMachineCameraState>("StateMachineCameraState")
        .Field("localPosition", &StateMachineCameraState::localPosition)
        .Field("localRotation", &StateMachineCameraState::localRotation)
        .Field("fov", &StateMachineCameraState::fov)
        .Field("delay", &StateMachineCameraState::delay)
        .Field("duration", &StateMachineCameraState::duration)
        .Field("ease", &StateMachineCameraState::ease);
    registry.Component<StateMachineCamera>("StateMachineCamera")
        .Field("updateType", &StateMachineCamera::updateType);

    using Utils::PositionFollower;
    registry.Component<PositionFollower>("PositionFollower")
        .Field("target", &PositionFollower::target)
        .Field("updateType", &PositionFollower::updateType)
        .Field("useLerp", &PositionFollower::useLerp)
        .Field("lerp", &PositionFollower::lerp);

    registry.Component<AutoReturnablePoolableParticle>("AutoReturnablePoolableParticle");
}

}  // namespace Pellum::Core
