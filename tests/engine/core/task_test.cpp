/*
 * Drives coroutine tasks through the main scheduler with a clock the tests move by hand. A task
 * runs at once up to its first wait; frame() then advances time and lets the scheduler resume what
 * is due. Whoever holds the task owns the routine, so dropping it cancels the routine and what it
 * awaits. An exception goes to the awaiting routine, or to the error log when nobody awaits it.
 */
#include "engine/core/task.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"

namespace vesk {
namespace {

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scheduler and clock are shared by the whole process, so waits and time from an earlier
        // test are dropped first.
        Scheduler::main().clear();
        Scheduler::main().setNow(0);
        sink_ = log::addErrorSink([this](std::string_view line) { errors.emplace_back(line); });
    }
    void TearDown() override {
        log::removeErrorSink(sink_);
        Scheduler::main().clear();
    }
    void frame(double dt = 0.1) {
        // Time moves before the frame runs, so that a timer falling due in this step is resumed in
        // it.
        Scheduler::main().setNow(Scheduler::main().now() + dt);
        Scheduler::main().runFrame();
    }
    std::vector<std::string> errors;
    int sink_ = 0;
};

Task<> record(std::vector<std::string>& out) {
    out.push_back("first step");
    co_await NextFrame();
    out.push_back("next frame");
    co_await Seconds(0.25);
    out.push_back("after 0.25 s");
}

TEST_F(TaskTest, RunsItsFirstStepAtOnceThenWaitsForFramesAndSeconds) {
    std::vector<std::string> steps;
    auto task = record(steps);
    EXPECT_EQ(steps, std::vector<std::string>{"first step"});
    frame();
    EXPECT_EQ(steps.size(), 2u);
    frame();  // 0.2 s: the timer set at 0.1 s is due at 0.35 s
    frame();
    EXPECT_EQ(steps.size(), 2u);
    // The fourth frame brings 0.4 s, the first past 0.35 s.
    frame();
    EXPECT_EQ(steps.back(), "after 0.25 s");
    EXPECT_TRUE(task.done());
}

TEST_F(TaskTest, DroppingTheOwnerStopsTheRoutineAndWhatItAwaits) {
    std::vector<std::string> steps;
    bool innerResumed = false;
    auto inner = [&]() -> Task<int> {
        co_await Seconds(1);
        innerResumed = true;
        co_return 3;
    };
    auto outer = [&]() -> Task<> {
        int v = co_await inner();
        steps.push_back(std::to_string(v));
    };
    {
        auto task = outer();
        frame();
    }
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FALSE(innerResumed);
    EXPECT_TRUE(steps.empty());
    // The timer has left the queue too; a leftover entry could later resume a destroyed routine.
    EXPECT_EQ(Scheduler::main().waiting(), 0u);
}

TEST_F(TaskTest, ResultsAndExceptionsPassToTheAwaitingRoutine) {
    auto failing = []() -> Task<int> {
        co_await NextFrame();
        throw std::runtime_error("no such asset");
    };
    std::string caught;
    auto outer = [&]() -> Task<> {
        try {
            co_await failing();
        } catch (const std::exception& e) {
            caught = e.what();
        }
    };
    auto task = outer();
    frame();
    EXPECT_EQ(caught, "no such asset");
    EXPECT_TRUE(errors.empty());
}

TEST_F(TaskTest, AnExceptionNobodyAwaitsIsReportedAndTheProgramGoesOn) {
    Routines owner;
    // The lambda is a temporary that dies with this statement, which works because it captures
    // nothing the routine could still read.
    owner.start([]() -> Task<> {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }());
    frame();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_EQ(owner.size(), 0u);
}

TEST_F(TaskTest, RoutinesStopByIdHarmlesslyAfterTheyEnd) {
    Routines owner;
    int ticks = 0;
    auto ticking = [&]() -> Task<> {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    };
    auto id = owner.start(ticking());
    // Already finished when start() receives it, yet its id can still be asked about and stopped.
    auto quick = owner.start([]() -> Task<> { co_return; }());
    frame();
    frame();
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(owner.running(id));
    EXPECT_FALSE(owner.running(quick));
    owner.stop(quick);
    owner.stop(id);
    owner.stop(id);
    frame();
    EXPECT_EQ(ticks, 2);
}

TEST_F(TaskTest, OperationsResumeEveryWaiterOnceAndCompletedOnesDoNotWait) {
    Operation<int> load;
    std::vector<int> got;
    auto waitFor = [&]() -> Task<> { got.push_back(co_await load); };
    auto a = waitFor();
    auto b = waitFor();
    load.complete(7);
    // The first result stays: a and b resumed with 7 during complete(), without a frame, and c
    // finds 7 waiting.
    load.complete(8);
    auto c = waitFor();
    EXPECT_EQ(got, (std::vector<int>{7, 7, 7}));
}

TEST_F(TaskTest, WhenAllWaitsForTheLongest) {
    bool done = false;
    auto wait = [](double s) -> Task<> { co_await Seconds(s); };
    auto all = [&]() -> Task<> {
        std::vector<Task<>> tasks;
        tasks.push_back(wait(0.3));
        tasks.push_back(wait(0.1));
        co_await whenAll(std::move(tasks));
        done = true;
    };
    auto task = all();
    frame();
    frame();
    EXPECT_FALSE(done);
    frame();
    frame();
    EXPECT_TRUE(done);
}

TEST_F(TaskTest, WorkerResultsComeBackOnTheMainThread) {
    auto main = std::this_thread::get_id();
    std::thread::id resumedOn;
    int result = 0;
    auto body = [&]() -> Task<> {  // a capturing lambda must outlive its routine
        result = co_await onWorker<int>([] { return 6 * 7; });
        resumedOn = std::this_thread::get_id();
    };
    auto task = body();
    // The worker needs real time, hence the sleep, and its result arrives through a frame. The
    // limit of 200 rounds, at least 1 s, keeps a lost result from hanging the test.
    for (int i = 0; i < 200 && !task.done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frame();
    }
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(resumedOn == main);
}

}  // namespace
}  // namespace vesk
