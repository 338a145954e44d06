#pragma once
/// Timed work on an element, in milliseconds of panel time: scheduled steps and value animations. Both belong to
/// their element and end with it; stopping an animation does not run its completion.

#include <functional>

#include "engine/core/handle.h"
#include "engine/ui/style/style_value.h"

namespace vesk::ui {

class ScheduledItem : public Trackable {
public:
    ScheduledItem(std::function<void()> work, double delayMs, double intervalMs)
        : work_(std::move(work)), nextMs_(delayMs), intervalMs_(intervalMs) {}

    /// Counts the delay from `nowMs`; the first step does it when nobody has.
    void start(double nowMs) {
        if (started_) return;
        started_ = true;
        nextMs_ += nowMs;
    }

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool paused() const { return paused_; }
    /// Ends it for good; it is dropped at its element's next step.
    void stop() { done_ = true; }
    bool done() const { return done_; }

    /// Runs the work when its time has come; false once it is finished.
    bool step(double nowMs);

private:
    std::function<void()> work_;
    double nextMs_;
    double intervalMs_;
    bool started_ = false;
    bool paused_ = false;
    bool done_ = false;
};

class ValueAnimation : public Trackable {
public:
    ValueAnimation(double durationMs, TimingFunction easing, std::function<void(float)> apply)
        : durationMs_(durationMs), easing_(easing), apply_(std::move(apply)) {}

    /// Counts the duration from `nowMs`; the first step does it when nobody has.
    void start(double nowMs) {
        if (started_) return;
        started_ = true;
        startMs_ = nowMs;
    }

    /// Called once when the animation reaches its end value.
    void onCompleted(std::function<void()> done) { completed_ = std::move(done); }
    /// Ends it where it is, without its completion.
    void stop() { done_ = true; }
    bool running() const { return !done_; }

    bool step(double nowMs);

private:
    double startMs_ = 0;
    bool started_ = false;
    double durationMs_;
    TimingFunction easing_;
    std::function<void(float)> apply_;
    std::function<void()> completed_;
    bool done_ = false;
};

}  // namespace vesk::ui
