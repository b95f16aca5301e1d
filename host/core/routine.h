#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace host {

// What a frame routine waits for before it goes on.
struct RoutineWait {
    enum class Kind { None, Frame, Seconds, UnscaledSeconds, Until };
    Kind kind = Kind::None;
    double until = 0.0;  // the clock reading at which a timed wait ends
    std::function<bool()> condition;
    uint64_t frame = 0;  // the frame in which the routine began to wait: it resumes in a later one
};

// A frame routine: a coroutine that a component starts and the engine resumes after the
// per-frame steps. Inside one:
//   co_await host::NextFrame();            // once per frame
//   co_await host::WaitSeconds(2.f);       // on the scaled clock
//   co_await host::WaitUnscaledSeconds(1); // on the unscaled clock
//   co_await host::WaitUntil([&] { ... }); // until the condition holds, tested each frame
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
double ScaledClock();
double UnscaledClock();
uint64_t FrameNumber();

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) {
        wait.frame = FrameNumber();
        handle.promise().wait = std::move(wait);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() {
    return {{RoutineWait::Kind::Frame}};
}
inline detail::WaitAwaiter WaitSeconds(float seconds) {
    return {{RoutineWait::Kind::Seconds, detail::ScaledClock() + seconds}};
}
inline detail::WaitAwaiter WaitUnscaledSeconds(float seconds) {
    return {{RoutineWait::Kind::UnscaledSeconds, detail::UnscaledClock() + seconds}};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Until, 0.0, std::move(condition)}};
}

}  // namespace host
