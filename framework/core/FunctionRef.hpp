#pragma once
// A non-owning reference to a callable, for callbacks that run only during the call they are passed
// to: unlike std::function it never copies the callable, so it never touches the heap.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Pellum {

template <class Signature>
class FunctionRef;

template <class R, class... A>
class FunctionRef<R(A...)> {
public:
    FunctionRef() = default;
    // The callable must outlive every call through this reference.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, A...>)
        FunctionRef(F&& f)
        : object(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          call([](void* target, A... args) -> R {
              return std::invoke(*static_cast<std::remove_reference_t<F>*>(target), std::forward<A>(args)...);
          }) {}

    explicit operator bool() const { return call != nullptr; }
    R operator()(A... args) const { return call(object, std::forward<A>(args)...); }

private:
    void* object = nullptr;
    R (*call)(void*, A...) = nullptr;
};

}  // namespace Pellum
