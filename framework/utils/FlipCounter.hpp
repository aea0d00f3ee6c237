#pragma once
// Counts half turns of a node relative to an axis: a half turn is counted each time the node's up
// axis comes within a threshold of either direction of the axis after having left both. The pose at
// the start of counting does not count.
#include <functional>

#include "framework/utils/UpdateType.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"

namespace Pellum::Utils {

class FlipCounter : public UpdateTypeComponent {
public:
    float angleThreshold = 20;  // degrees
    Engine::Ref<Engine::GameObject> root;
    bool wasNearFlip = false;
    int semiFlipsCount = 0;
    Engine::Vec3 loopDirectionChecker{0, 1, 0};
    std::function<void()> onFlipCountChanged;

    void SetFlipDirectionChecker(Engine::Vec3 direction) { loopDirectionChecker = direction; }
    void ResetCounter() { semiFlipsCount = 0; }
    int GetSemiFlipsCount() const { return semiFlipsCount; }
    int GetFullFlipsCount() const { return semiFlipsCount / 2; }
    // Checks at once, then once per tick of the update kind, until stopped or disabled.
    void StartCount();
    void StopCount() { counting = false; }
    bool IsCounting() const { return counting; }

protected:
    void OnTick(float deltaTime) override;
    void OnDisable() override { StopCount(); }

private:
    void Check();
    bool IsNearFlip() const;

    // The counting runs in the chosen update callback rather than in a routine, because routines run
    // once per frame and the count may be wanted once per physics step; like a routine it stops when
    // the component is disabled.
    bool counting = false;
};

}  // namespace Pellum::Utils
