#pragma once
// Coroutine routines. A Task does nothing until it is started by Routines::Start (its first step
// runs at once) or awaited by another task (it runs at once inside the awaiting one). Inside, a task
// waits with co_await NextFrame{}, Seconds{t}, FixedStep{}, WaitUntil{pred} or another Task.
// A task that throws ends, and its failure is rethrown from the co_await of whoever awaited it, who
// may catch it. Where nobody awaits (a started routine) the failure is logged once and goes no
// further, so it never crosses into the code that started the routine.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/ObjectId.h"

namespace eng {

namespace detail {

enum class WaitKind { None, NextFrame, Seconds, FixedStep, Until };

// Stamped by the runner of one world before each resume, so a wait is measured on that world's time.
struct RoutineClock {
    double time = 0;
    std::uint64_t frame = 0;
};

// The runner's record of one started task tree; only the innermost suspended frame waits.
struct RoutineRoot {
    std::uint64_t id = 0;
    const RoutineClock* clock = nullptr;  // the runner's
    ObjectId owner;
    std::coroutine_handle<> frame;   // the started task, owned here
    std::coroutine_handle<> resume;  // the innermost frame to resume when the wait is over
    WaitKind wait = WaitKind::None;
    double due = 0;
    std::uint64_t waitFrame = 0;
    std::function<bool()> until;
    bool done = false;
    bool killed = false;
};

void LogRoutineFailure(std::exception_ptr failure);

struct PromiseBase {
    RoutineRoot* root = nullptr;
    std::coroutine_handle<> continuation;
    bool continuationSuspended = false;  // without symmetric transfer: the awaiter waits for the end
    std::exception_ptr failure;          // handed to the awaiter, or logged when there is none

    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept {
        failure = std::current_exception();
        if (!continuation) LogRoutineFailure(failure);
    }
};

// The browser build's clang cannot lower symmetric transfer (an await_suspend that returns the
// handle to run next) for wasm: it needs tail calls, which crash its coroutine pass. There a task
// ending after its awaiter suspended resumes the awaiter by a plain call, and one that ends at once
// lets the awaiter go on without suspending.
// Desktop tests build an engine that way too (ICERUB_RESUME_BY_CALL=1), to hold it to the same rules.
#if defined(__EMSCRIPTEN__) && !defined(ICERUB_RESUME_BY_CALL)
#define ICERUB_RESUME_BY_CALL 1
#endif

template <class Promise>
struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
#if ICERUB_RESUME_BY_CALL
    void await_suspend(std::coroutine_handle<Promise> h) noexcept {
        PromiseBase& p = h.promise();
        if (p.continuation) {
            // Nothing of this frame is touched after: the awaiter may destroy it.
            if (p.continuationSuspended) p.continuation.resume();
            return;
        }
        if (p.root) p.root->done = true;
    }
#else
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept {
        PromiseBase& p = h.promise();
        if (p.continuation) return p.continuation;
        if (p.root) p.root->done = true;
        return std::noop_coroutine();
    }
#endif
    void await_resume() noexcept {}
};

template <class Promise>
void RecordWait(std::coroutine_handle<Promise> h, WaitKind kind, double due = 0, std::function<bool()> until = {}) {
    RoutineRoot* root = h.promise().root;
    if (!root || !root->clock) return;  // a task resumed outside the runner cannot wait; it stays parked
    root->resume = h;
    root->wait = kind;
    root->due = root->clock->time + due;
    root->waitFrame = root->clock->frame;
    root->until = std::move(until);
}

// The one shape of every timed wait: the derived awaiter says only what it waits for.
template <class Wait>
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        const Wait& wait = static_cast<const Wait&>(*this);
        RecordWait(h, Wait::KIND, wait.DueIn(), wait.Predicate());
    }
    void await_resume() const noexcept {}
    double DueIn() const { return 0; }
    std::function<bool()> Predicate() const { return {}; }
};

}  // namespace detail

// Resumes on the next frame's routine phase.
struct NextFrame : detail::WaitAwaiter<NextFrame> {
    static constexpr detail::WaitKind KIND = detail::WaitKind::NextFrame;
};

// Resumes on the first frame at least this many seconds later (never the same frame).
struct Seconds : detail::WaitAwaiter<Seconds> {
    static constexpr detail::WaitKind KIND = detail::WaitKind::Seconds;
    Seconds(float s = 0) : seconds(s) {}
    double DueIn() const { return seconds; }
    float seconds = 0;
};

// Resumes after the next 50 Hz fixed step.
struct FixedStep : detail::WaitAwaiter<FixedStep> {
    static constexpr detail::WaitKind KIND = detail::WaitKind::FixedStep;
};

// Resumes on the first later frame on which the predicate holds.
struct WaitUntil : detail::WaitAwaiter<WaitUntil> {
    static constexpr detail::WaitKind KIND = detail::WaitKind::Until;
    WaitUntil(std::function<bool()> p = {}) : predicate(std::move(p)) {}
    std::function<bool()> Predicate() const { return predicate; }
    std::function<bool()> predicate;
};

template <class T = void>
class [[nodiscard]] Task;

namespace detail {

template <class T>
struct TaskPromise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    FinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
    void return_value(T v) { value = std::move(v); }
};

template <>
struct TaskPromise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    FinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle(h) {}
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return handle && handle.done(); }

    // Awaiting a task runs it at once inside the awaiting routine.
    bool await_ready() const noexcept { return !handle || handle.done(); }
#if ICERUB_RESUME_BY_CALL
    template <class P>
    bool await_suspend(std::coroutine_handle<P> parent) noexcept {
        handle.promise().root = parent.promise().root;
        handle.promise().continuation = parent;
        handle.resume();
        if (handle.done()) return false;  // it ended at once: the parent goes on from here
        handle.promise().continuationSuspended = true;
        return true;
    }
#else
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        handle.promise().root = parent.promise().root;
        handle.promise().continuation = parent;
        return handle;
    }
#endif
    // A failed task's failure goes on from here, into the awaiter.
    T await_resume() {
        if (!handle) throw std::logic_error("awaited a task that holds no routine");
        if (handle.promise().failure) std::rethrow_exception(handle.promise().failure);
        if constexpr (!std::is_void_v<T>) {
            if (!handle.promise().value) throw std::logic_error("awaited task ended without a value");
            return std::move(*handle.promise().value);
        }
    }

    // For the runner: hands over the frame.
    Handle Release() { return std::exchange(handle, {}); }

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

}  // namespace eng
