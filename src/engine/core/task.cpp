/*
 * Resumes suspended routines on the main thread as the frame loop calls the run steps. A frame
 * serves posted work, then frame waiters, then due timers; a Waiter whose routine is gone does
 * nothing. Routines owns tasks apart from those queues, so destroying a task there is enough to
 * stop it.
 */
#include "engine/core/task.h"

#include <algorithm>
#include <mutex>
#include <thread>

#include "engine/core/log.h"

namespace vesk {

void reportUnhandled(std::exception_ptr error, const char* where) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        log::unhandled(fmt::format("unhandled exception in a {}: {}", where, e.what()));
    } catch (...) {
        log::unhandled(fmt::format("unhandled exception in a {}", where));
    }
}

struct Scheduler::Posted {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

Scheduler& Scheduler::main() {
    static Scheduler instance;
    return instance;
}

void Scheduler::waitUntil(double time, Waiter w) {
    timed_.push_back(Timed{time, timedOrder_++, std::move(w)});
}

void Scheduler::post(std::function<void()> work) {
    static std::mutex creation;
    std::shared_ptr<Posted> posted;
    {
        std::lock_guard lock(creation);
        if (!posted_) posted_ = std::make_shared<Posted>();
        posted = posted_;
    }
    std::lock_guard lock(posted->mutex);
    posted->work.push_back(std::move(work));
}

void Scheduler::runAll(std::vector<Waiter>& list) {
    // Emptying the list first lets a resumed routine wait again: its new Waiter joins the member
    // list for the next run, not this loop.
    auto now = std::move(list);
    list.clear();
    for (auto& w : now) w.resume();
}

void Scheduler::runFrame() {
    if (posted_) {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard lock(posted_->mutex);
            // Swapping the batch out releases the lock before the work runs, so work may itself
            // call post, for the next frame.
            work.swap(posted_->work);
        }
        for (auto& w : work) w();
    }
    runAll(frame_);
    // Timers that are due, in the order they are due; timers added while resuming wait for a later frame.
    std::vector<Timed> due, later;
    // A time equal to now_ is due: with now_ at 10, timers for 9.5 and 10 resume and 10.1 stays.
    for (auto& t : timed_) (t.time > now_ ? later : due).push_back(std::move(t));
    timed_ = std::move(later);
    std::sort(due.begin(), due.end(),
              [](const Timed& a, const Timed& b) { return a.time != b.time ? a.time < b.time : a.order < b.order; });
    for (auto& t : due) t.waiter.resume();
}

void Scheduler::runEndOfFrame() {
    runAll(endOfFrame_);
}
void Scheduler::runPhysicsStep() {
    runAll(physics_);
}

void Scheduler::clear() {
    frame_.clear();
    endOfFrame_.clear();
    physics_.clear();
    timed_.clear();
}

std::size_t Scheduler::waiting() const {
    // Waiters of stopped routines stay queued until their turn comes, so only resumable ones are
    // counted.
    auto live = [](const std::vector<Waiter>& l) {
        return std::count_if(l.begin(), l.end(), [](const Waiter& w) { return w.resumable(); });
    };
    auto timed = std::count_if(timed_.begin(), timed_.end(), [](const Timed& t) { return t.waiter.resumable(); });
    return static_cast<std::size_t>(live(frame_) + live(endOfFrame_) + live(physics_) + timed);
}

Task<> whenAll(std::vector<Task<>> tasks) {
    // The tasks already run, so waiting in turn takes as long as the slowest: with 2 s and 1 s,
    // the second is done when the first ends.
    for (auto& t : tasks) co_await t;
}

void detail::startWorker(std::function<void()> job) {
    std::thread(std::move(job)).detach();
}

RoutineId Routines::start(Task<> task) {
    prune();
    RoutineId id{next_++};
    // A task that ended before its first wait is not stored; its id is still non-zero, and running
    // gives false for it.
    if (!task.done()) entries_.push_back(Entry{id, std::move(task)});
    return id;
}

void Routines::stop(RoutineId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return;
    // Take the task out before destroying it: its frame may own things whose destructors start routines here.
    Task<> doomed = std::move(it->task);
    entries_.erase(it);
}

void Routines::stopAll() {
    // Destructors in the doomed frames may call start, so they must find entries_ already emptied.
    auto doomed = std::move(entries_);
    entries_.clear();
}

bool Routines::running(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id && !e.task.done(); });
}

std::size_t Routines::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.task.done(); }));
}

void Routines::prune() {
    // A finished coroutine stays suspended at its end, so its frame is freed only when its Task is
    // destroyed.
    std::erase_if(entries_, [](const Entry& e) { return e.task.done(); });
}

}  // namespace vesk
