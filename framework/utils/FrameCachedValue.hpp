#pragma once
// A value computed at most once per engine frame: the first request of a frame recomputes it.
#include "platform/engine/Runtime.hpp"

namespace Pellum::Utils {

template <class T>
class FrameCachedValue {
public:
    virtual ~FrameCachedValue() = default;

    const T& GetValue() {
        const long frame = Engine::GetTime().frameCount;
        if (cachedFrameCount != frame) {
            cachedFrameCount = frame;
            cachedValue = CalculateValue();
        }
        return cachedValue;
    }

protected:
    virtual T CalculateValue() = 0;

private:
    // No frame has this number, so the very first request computes, also in frame 0.
    long cachedFrameCount = -1;
    T cachedValue{};
};

}  // namespace Pellum::Utils
