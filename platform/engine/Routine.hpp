#pragma once
// Routines: coroutines owned by a component, resumed once per frame. Inside one, `co_await
// Engine::NextFrame{}` waits for the next frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace Engine {

using RoutineId = std::uint32_t;

class Routine {
public:
    struct promise_type {
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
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
        if (IsDone()) return;
        handle.resume();
        if (handle.promise().error) std::rethrow_exception(std::exchange(handle.promise().error, {}));
    }

private:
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
