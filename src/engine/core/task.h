#pragma once
/// Waiting is a coroutine. A `Task` starts at once, runs until its first wait, and is resumed by the main
/// `Scheduler` on the main thread. Whoever holds the `Task` owns the routine: dropping it stops the routine wherever
/// it waits, and the routines it awaits stop with it. An exception ends the chain; it passes up to whoever awaits,
/// and a routine nobody awaits reports it as unhandled.
///
///     Task<> K2::announceGoAfterRestart() {
///         co_await Seconds(0.6f);
///         playGoAnnouncement();
///     }

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace vesk {

/// Called for an exception that ended a routine nobody awaited. Logs it as an error.
void reportUnhandled(std::exception_ptr error, const char* where);

namespace detail {
/// Shared with every place that may resume a routine later; reads expired once the routine's frame is gone.
struct RoutineLife {};
}  // namespace detail

/// A routine that waits somewhere, and whether it is still there to be resumed.
struct Waiter {
    std::coroutine_handle<> handle;
    std::weak_ptr<detail::RoutineLife> life;

    bool resumable() const { return handle && !life.expired(); }
    void resume() const {
        if (resumable()) handle.resume();
    }
};

/// The main thread's queues of waiting routines. The frame loop calls the `run` steps; tests may drive it by hand.
class Scheduler {
public:
    static Scheduler& main();

    /// Game time in seconds, as the frame loop sets it before `runFrame`.
    double now() const { return now_; }
    void setNow(double seconds) { now_ = seconds; }

    void waitFrame(Waiter w) { frame_.push_back(std::move(w)); }
    void waitEndOfFrame(Waiter w) { endOfFrame_.push_back(std::move(w)); }
    void waitPhysicsStep(Waiter w) { physics_.push_back(std::move(w)); }
    void waitUntil(double time, Waiter w);

    /// Runs `work` on the main thread at the next frame; safe to call from any thread.
    void post(std::function<void()> work);

    /// Resumes routines waiting for the next frame or for a time that has come, and runs posted work.
    void runFrame();
    void runEndOfFrame();
    void runPhysicsStep();

    /// Forgets every waiting routine without resuming it (a routine owner still destroys its frame).
    void clear();
    std::size_t waiting() const;

private:
    struct Timed {
        double time;
        std::uint64_t order;
        Waiter waiter;
    };
    static void runAll(std::vector<Waiter>& list);

    double now_ = 0;
    std::uint64_t timedOrder_ = 0;
    std::vector<Waiter> frame_, endOfFrame_, physics_;
    std::vector<Timed> timed_;
    struct Posted;
    std::shared_ptr<Posted> posted_;
};

template <class T = void>
class Task;

namespace detail {

template <class T>
struct TaskResult {
    std::optional<T> value;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    T take() { return std::move(*value); }
};
template <>
struct TaskResult<void> {
    void return_void() {}
    void take() {}
};

template <class T>
struct TaskPromise : TaskResult<T> {
    std::shared_ptr<RoutineLife> life = std::make_shared<RoutineLife>();
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool finished = false;

    Task<T> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto& p = h.promise();
            p.finished = true;
            if (p.continuation) return std::exchange(p.continuation, nullptr);
            if (p.error) {
                reportUnhandled(std::exchange(p.error, nullptr), "routine");
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};

}  // namespace detail

/// An owned routine with an optional result. Move-only; dropping it stops the routine.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            stop();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { stop(); }

    /// Ends the routine where it waits; harmless when it has ended or was never started.
    void stop() {
        if (handle_) std::exchange(handle_, nullptr).destroy();
    }
    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.promise().finished; }

    /// Awaiting a task waits until it finishes and gives its result, or rethrows its exception.
    auto operator co_await() && noexcept { return Awaiter{handle_}; }
    auto operator co_await() & noexcept { return Awaiter{handle_}; }

private:
    struct Awaiter {
        std::coroutine_handle<promise_type> handle;
        bool await_ready() const noexcept { return !handle || handle.promise().finished; }
        void await_suspend(std::coroutine_handle<> awaiting) noexcept { handle.promise().continuation = awaiting; }
        T await_resume() {
            if (!handle) {
                if constexpr (std::is_void_v<T>)
                    return;
                else
                    throw std::logic_error("awaited an empty task");
            }
            auto& p = handle.promise();
            if (p.error) std::rethrow_exception(std::exchange(p.error, nullptr));
            return p.take();
        }
    };
    std::coroutine_handle<promise_type> handle_;
};

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<TaskPromise>::from_promise(*this));
}

namespace detail {
/// Finds the liveness of the awaiting routine, whatever its promise type.
template <class P>
std::weak_ptr<RoutineLife> lifeOf(std::coroutine_handle<P> h) {
    if constexpr (requires { h.promise().life; })
        return h.promise().life;
    else
        return {};
}
template <class Enqueue>
struct SchedulerAwaiter {
    Enqueue enqueue;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        enqueue(Waiter{h, lifeOf(h)});
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits for the start of the next frame's update.
inline auto NextFrame() {
    return detail::SchedulerAwaiter{[](Waiter w) { Scheduler::main().waitFrame(std::move(w)); }};
}
/// Waits until this frame has been drawn.
inline auto EndOfFrame() {
    return detail::SchedulerAwaiter{[](Waiter w) { Scheduler::main().waitEndOfFrame(std::move(w)); }};
}
/// Waits for the next fixed physics step.
inline auto PhysicsStep() {
    return detail::SchedulerAwaiter{[](Waiter w) { Scheduler::main().waitPhysicsStep(std::move(w)); }};
}
/// Waits for so many seconds of game time; zero or less waits for the next frame.
inline auto Seconds(double seconds) {
    return detail::SchedulerAwaiter{[seconds](Waiter w) {
        auto& s = Scheduler::main();
        s.waitUntil(s.now() + seconds, std::move(w));
    }};
}

/// The result of an operation that completes later, on the main thread: a load, a request, a one-shot event.
/// Many routines may await it; completing it twice is ignored. Awaiting a completed one does not wait.
template <class T = void>
class Operation {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

public:
    Operation() : state_(std::make_shared<State>()) {}

    bool completed() const { return state_->value.has_value(); }

    template <class... U>
    void complete(U&&... value) {
        if (state_->value) return;
        state_->value.emplace(std::forward<U>(value)...);
        auto keep = state_;
        auto waiters = std::move(keep->waiters);
        keep->waiters.clear();
        for (auto& w : waiters) w.resume();
    }

    /// The value, once completed.
    const Stored* value() const { return state_->value ? &*state_->value : nullptr; }

    auto operator co_await() const noexcept { return Awaiter{state_}; }

private:
    struct State {
        std::optional<Stored> value;
        std::vector<Waiter> waiters;
    };
    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->value.has_value(); }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            state->waiters.push_back(Waiter{h, detail::lifeOf(h)});
        }
        T await_resume() const {
            if constexpr (!std::is_void_v<T>) return *state->value;
        }
    };
    std::shared_ptr<State> state_;
};

/// A one-shot event that routines can wait for.
using Event = Operation<void>;

/// Waits until every task has finished (they already run side by side).
Task<> whenAll(std::vector<Task<>> tasks);

/// Runs `job` on a worker thread; the routine resumes on the main thread with its result. The job must not touch
/// anything of the main thread.
template <class T>
Task<T> onWorker(std::function<T()> job);

namespace detail {
void startWorker(std::function<void()> job);
}

template <class T>
Task<T> onWorker(std::function<T()> job) {
    Operation<T> done;
    detail::startWorker([job = std::move(job), done]() mutable {
        auto result = std::make_shared<T>(job());
        Scheduler::main().post([done, result]() mutable { done.complete(std::move(*result)); });
    });
    co_return co_await done;
}

/// Identifies a routine started on a `Routines` owner; stopping it is harmless after it has ended.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

/// An owner of fire-and-forget routines: they end when they finish, when stopped, or with the owner.
class Routines {
public:
    Routines() = default;
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;
    ~Routines() { stopAll(); }

    RoutineId start(Task<> task);
    void stop(RoutineId id);
    void stopAll();
    bool running(RoutineId id) const;
    std::size_t size() const;

private:
    void prune();
    struct Entry {
        RoutineId id;
        Task<> task;
    };
    std::vector<Entry> entries_;
    std::uint64_t next_ = 1;
};

}  // namespace vesk
