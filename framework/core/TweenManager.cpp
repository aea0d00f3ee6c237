/*
 * Configures the tween library and has the runtime's frame hooks advance it: the fixed, normal and
 * late tween phases each follow the engine phase of the same kind. Initialize installs the driver
 * as a runtime service, and the driver's hooks do the rest.
 */
#include "framework/core/TweenManager.hpp"

#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/tween/Tweening.hpp"

namespace Pellum::Core {
namespace {

// Advances the library in the frame of the runtime it belongs to.
class TweenDriver : public Engine::Service {
public:
    explicit TweenDriver(Engine::Runtime& runtime) : tweens(Tweening::Tweens::GetDefault()) {
        hooks.Add(runtime.GetHooks(Engine::Phase::FixedUpdate), this, &TweenDriver::UpdateFixed);
        hooks.Add(runtime.GetHooks(Engine::Phase::Update), this,
                  &TweenDriver::Update<Tweening::UpdatePhase::Normal>);
        hooks.Add(runtime.GetHooks(Engine::Phase::LateUpdate), this,
                  &TweenDriver::Update<Tweening::UpdatePhase::Late>);
    }

private:
    // The fixed step serves as both scaled and unscaled time, so the two kinds of tween advance
    // equally in this phase.
    void UpdateFixed() {
        const float step = Engine::GetTime().fixedDeltaTime;
        tweens.Update(Tweening::UpdatePhase::Fixed, step, step);
    }
    template <Tweening::UpdatePhase Phase>
    void Update() {
        const Engine::Time& time = Engine::GetTime();
        tweens.Update(Phase, time.deltaTime, time.unscaledDeltaTime);
    }

    Tweening::Tweens& tweens;
    Engine::Subscriptions hooks;
};

}  // namespace

void TweenManager::Initialize() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // The driver doubles as the mark that set-up is done: a repeated call on the same runtime
    // changes nothing.
    if (runtime.FindService<TweenDriver>()) return;
    Tweening::Settings settings;  // linear, normal phase, 500 tweens, 100 sequences
    settings.safeMode = false;
    settings.logLevel = Tweening::LogLevel::Errors;
    settings.logSink = [](Tweening::LogLevel, std::string_view message) { Engine::ErrorLog::Error(message); };
    // Set-up comes before the driver, whose constructor fetches the default tween set.
    Tweening::Setup(std::move(settings));
    runtime.GetService<TweenDriver>();
}

}  // namespace Pellum::Core
