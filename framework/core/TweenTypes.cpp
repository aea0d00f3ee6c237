/*
 * Fills the engine's global type registry with three tables that pair the spelling of a tween
 * enumerator with its value. The tables are written by hand, so a value added to the library stays
 * unknown by name until a pair is added here. They have to be in the registry before an asset that
 * uses one of the names is read.
 */
#include "framework/core/TweenTypes.hpp"

#include "platform/engine/TypeRegistry.hpp"
#include "platform/tween/Tweening.hpp"

namespace Pellum {

void RegisterTweenEnums() {
    // The flag is set before the tables are added, so a repeated call leaves at the next test and
    // no enumeration is registered twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    // The strings are the spelling that assets use: an enumerator can be renamed in code, but a
    // changed string no longer matches an asset written with the old one.
    registry.Enum<Tweening::LoopType>({{"Restart", Tweening::LoopType::Restart},
                                       {"Yoyo", Tweening::LoopType::Yoyo},
                                       {"Incremental", Tweening::LoopType::Incremental}});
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

}  // namespace Pellum
