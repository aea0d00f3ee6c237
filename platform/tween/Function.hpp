#pragma once
// A move-only callable with inline storage, so that building a tween from a lambda that captures a
// few pointers does not touch the heap. Larger callables still work; they are boxed on the heap.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Tweening {

namespace detail {

// Signature-free storage. The owner knows the signature and passes it to Call; the library keeps
// setters of different value types in one field this way.
template <std::size_t InlineSize>
class ErasedCallable {
public:
    ErasedCallable() = default;
    ErasedCallable(const ErasedCallable&) = delete;
    ErasedCallable& operator=(const ErasedCallable&) = delete;
    ErasedCallable(ErasedCallable&& other) noexcept { TakeFrom(other); }
    ErasedCallable& operator=(ErasedCallable&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    ~ErasedCallable() { Reset(); }

    explicit operator bool() const { return invoke != nullptr; }

    void Reset() {
        if (manage) manage(nullptr, this);
        invoke = nullptr;
        manage = nullptr;
    }

    template <class R, class... A, class F>
    void Emplace(F&& f) {
        using D = std::decay_t<F>;
        Reset();
        if constexpr (FitsInline<D>) {
            ::new (static_cast<void*>(buffer)) D(std::forward<F>(f));
            invoke = reinterpret_cast<void (*)()>(&InvokeInline<D, R, A...>);
            manage = &ManageInline<D>;
        } else {
            ::new (static_cast<void*>(buffer)) D*(new D(std::forward<F>(f)));
            invoke = reinterpret_cast<void (*)()>(&InvokeBoxed<D, R, A...>);
            manage = &ManageBoxed<D>;
        }
    }

    // R(A...) must be the signature given to Emplace.
    template <class R, class... A>
    R Call(A... args) {
        return reinterpret_cast<R (*)(void*, A...)>(invoke)(buffer, std::forward<A>(args)...);
    }

private:
    using Manage = void (*)(ErasedCallable* to, ErasedCallable* from);

    template <class D>
    static constexpr bool FitsInline =
        sizeof(D) <= InlineSize &&
        alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

    template <class D, class R, class... A>
    static R InvokeInline(void* storage, A... args) {
        return std::invoke(*std::launder(static_cast<D*>(storage)), std::forward<A>(args)...);
    }
    template <class D, class R, class... A>
    static R InvokeBoxed(void* storage, A... args) {
        return std::invoke(**std::launder(static_cast<D**>(storage)), std::forward<A>(args)...);
    }
    // Moves the callable of `from` into `to`, or destroys it when `to` is null.
    template <class D>
    static void ManageInline(ErasedCallable* to, ErasedCallable* from) {
        D* object = std::launder(reinterpret_cast<D*>(from->buffer));
        if (to) ::new (static_cast<void*>(to->buffer)) D(std::move(*object));
        object->~D();
    }
    template <class D>
    static void ManageBoxed(ErasedCallable* to, ErasedCallable* from) {
        D* object = *std::launder(reinterpret_cast<D**>(from->buffer));
        if (to) {
            ::new (static_cast<void*>(to->buffer)) D*(object);
        } else {
            delete object;
        }
    }

    void TakeFrom(ErasedCallable& other) {
        if (other.manage) other.manage(this, &other);
        invoke = other.invoke;
        manage = other.manage;
        other.invoke = nullptr;
        other.manage = nullptr;
    }

    void (*invoke)() = nullptr;
    Manage manage = nullptr;
    alignas(std::max_align_t) unsigned char buffer[InlineSize];
};

}  // namespace detail

// Room for a getter or setter capturing a few pointers or a reference handle.
inline constexpr std::size_t AccessorInlineSize = 32;
// Callbacks often capture a handle and an owner's lifetime token as well.
inline constexpr std::size_t CallbackInlineSize = 48;

template <class Signature, std::size_t InlineSize = AccessorInlineSize>
class Function;

template <class R, class... A, std::size_t InlineSize>
class Function<R(A...), InlineSize> {
public:
    Function() = default;
    Function(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Function> && std::is_invocable_r_v<R, std::decay_t<F>&, A...>)
        Function(F&& f) {
        if constexpr (std::is_constructible_v<bool, const std::decay_t<F>&>) {
            if (!static_cast<bool>(f)) return;  // an empty std::function or a null function pointer
        }
        storage.template Emplace<R, A...>(std::forward<F>(f));
    }

    explicit operator bool() const { return static_cast<bool>(storage); }
    R operator()(A... args) { return storage.template Call<R, A...>(std::forward<A>(args)...); }

    // Hands the callable over to storage that keeps only its erased form.
    detail::ErasedCallable<InlineSize> Release() && { return std::move(storage); }

private:
    detail::ErasedCallable<InlineSize> storage;
};

using Callback = Function<void(), CallbackInlineSize>;

namespace detail {
// How the library keeps getters and setters once their signature is known from the tween's kind.
using Accessor = ErasedCallable<AccessorInlineSize>;
}  // namespace detail
template <class T>
using Getter = Function<T()>;
template <class T>
using Setter = Function<void(T)>;

}  // namespace Tweening
