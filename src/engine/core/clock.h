#pragma once
/// The one clock of the main thread. Frames advance game time by their delta; physics runs at a fixed step. The
/// drive tool and tests set the frame rate and the wall clock, so that a run repeats exactly.

#include <chrono>
#include <cstdint>
#include <functional>

namespace vesk {

class Clock {
public:
    static Clock& main();

    static constexpr double kFixedStep = 0.01;  ///< s; physics steps 100 times a second

    /// Game time in seconds since start; never stops, also during a lesson's pause.
    double time() const { return time_; }
    /// Seconds since the previous frame.
    float deltaTime() const { return deltaTime_; }
    std::uint64_t frame() const { return frame_; }

    /// How far game time lies past the last physics step, 0..1, for drawing poses between steps.
    float physicsAlpha() const { return physicsAlpha_; }

    /// Starts a frame of `delta` seconds and gives the number of physics steps it holds.
    int beginFrame(double delta);

    /// Wall clock, for dates and intervals of hours; settable for tests.
    std::chrono::system_clock::time_point wallNow() const {
        return wallNow_ ? wallNow_() : std::chrono::system_clock::now();
    }
    void setWallClock(std::function<std::chrono::system_clock::time_point()> now) { wallNow_ = std::move(now); }

    void reset();

private:
    double time_ = 0;
    double physicsTime_ = 0;
    float deltaTime_ = 0;
    float physicsAlpha_ = 0;
    std::uint64_t frame_ = 0;
    std::function<std::chrono::system_clock::time_point()> wallNow_;
};

}  // namespace vesk
