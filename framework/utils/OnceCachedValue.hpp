#pragma once
// A value computed on first request and kept for the object's lifetime.
namespace Pellum::Utils {

template <class T>
class OnceCachedValue {
public:
    virtual ~OnceCachedValue() = default;

    const T& GetValue() {
        if (!isCached) {
            isCached = true;
            cachedValue = CalculateValue();
        }
        return cachedValue;
    }

protected:
    virtual T CalculateValue() = 0;

private:
    bool isCached = false;
    T cachedValue{};
};

}  // namespace Pellum::Utils
