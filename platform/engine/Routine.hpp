#pragma once
// Routines: coroutines owned by a component, resumed once per frame. Inside one, `co_await
// Engine::NextFrame{}` waits for the next frame, and `co_await OtherRoutine()` runs another routine to
// its end (it starts at once; the caller goes on in the frame in which it ends).
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/engine/Portability.hpp"

namespace Engine {

using RoutineId = std::uint32_t;

class Routine {
public:
    struct promise_type {
        std::exception_ptr error;
        std::coroutine_handle<promise_type> child;  // the routine this one waits for
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool IsDone() const { return !handle || handle.done(); }
    // Runs the routine up to its next wait; rethrows what the routine threw.
    void Resume() {
        if (!IsDone()) Step(handle);
    }

    // Awaiting a routine runs it up to its first wait at once, then once per frame until it ends.
    auto operator co_await() && {
        struct Awaiter {
            Routine inner;
            bool await_ready() {
                inner.Resume();
                return inner.IsDone();
            }
            void await_suspend(std::coroutine_handle<promise_type> outer) {
                outer.promise().child = inner.handle;
            }
            void await_resume() const noexcept {}
        };
        return Awaiter{std::move(*this)};
    }

private:
    static void Step(std::coroutine_handle<promise_type> h) {
        promise_type& promise = h.promise();
        if (promise.child) {
            Step(promise.child);
            if (!promise.child.done()) return;
            promise.child = {};
        }
        h.resume();
        if (promise.error) std::rethrow_exception(std::exchange(promise.error, {}));
    }

    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    void Release() {
        if (handle) handle.destroy();
        handle = {};
    }
    std::coroutine_handle<promise_type> handle;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

}  // namespace Engine
