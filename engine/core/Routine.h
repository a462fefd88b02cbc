#pragma once
// Step routines: C++20 coroutines started on a Behaviour and resumed by the frame loop.
//
//   Routine Fade() { co_await WaitForSeconds(0.2f); panel->SetActive(true); co_await NextFrame(); }
//
// A routine runs synchronously up to its first wait. Waits resume after Update of the frame in
// which they fall due, never in the frame in which they began. `co_await Other()` runs another
// routine as a nested step and continues when it ends.
#include "engine/io/Compat.h"
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;
struct RoutineEntry;

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle); }
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    NestedAwaiter operator co_await() & { return {handle}; }
    NestedAwaiter operator co_await() && { return {handle}; }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// Names one started routine; stays valid (and answers isDone) after the routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineEntry> e) : entry(std::move(e)) {}
    bool isDone() const;
    bool valid() const { return static_cast<bool>(entry); }

    // Awaiting a handle waits until that routine ends or is stopped.
    bool await_ready() const noexcept { return isDone(); }
    bool await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}

private:
    friend class World;
    friend class Behaviour;
    std::shared_ptr<RoutineEntry> entry;
};

// Waits until the next frame (after its Update).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Waits `frames` frames; 1 is the same as NextFrame.
struct WaitForFrames {
    int frames;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Waits a number of seconds of game time; resumes in the first later frame whose time reaches it.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Checked after Update of every later frame.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

}  // namespace engine
