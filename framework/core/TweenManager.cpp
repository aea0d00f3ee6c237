#include "framework/core/TweenManager.hpp"

#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/tween/Tweening.hpp"

namespace Pellum::Core {
namespace {

// Advances the library in the frame of the runtime it belongs to.
class TweenDriver : public Engine::Service {
public:
    explicit TweenDriver(Engine::Runtime& runtime) {
        Tweening::Tweens& tweens = Tweening::Tweens::GetDefault();
        runtime.AddHook(Engine::Phase::FixedUpdate, [&tweens] {
            const float step = Engine::GetTime().fixedDeltaTime;
            tweens.Update(Tweening::UpdatePhase::Fixed, step, step);
        });
        runtime.AddHook(Engine::Phase::Update, [&tweens] {
            const Engine::Time& time = Engine::GetTime();
            tweens.Update(Tweening::UpdatePhase::Normal, time.deltaTime, time.unscaledDeltaTime);
        });
        runtime.AddHook(Engine::Phase::LateUpdate, [&tweens] {
            const Engine::Time& time = Engine::GetTime();
            tweens.Update(Tweening::UpdatePhase::Late, time.deltaTime, time.unscaledDeltaTime);
        });
    }
};

}  // namespace

void TweenManager::Initialize() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    if (runtime.FindService<TweenDriver>()) return;
    Tweening::Settings settings;  // linear, normal phase, 500 tweens, 100 sequences
    settings.safeMode = false;
    settings.logLevel = Tweening::LogLevel::Errors;
    settings.logSink = [](Tweening::LogLevel, std::string_view message) { Engine::ErrorLog::Error(message); };
    Tweening::Setup(std::move(settings));
    runtime.GetService<TweenDriver>();
}

}  // namespace Pellum::Core
