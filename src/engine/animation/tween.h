#pragma once
/// Tweens: a value moved from where it is to an end over seconds of game time, with an ease, a delay and loops.
/// A `Tweens` manager runs them once a frame with the frame's delta; everything runs on the main thread.
///
///     Handle<Tween> turn = Tweens::main()
///         .to<float>([&] { return yaw; }, [&](float v) { yaw = v; }, 60.0f, 0.8f)
///         .setEase(Ease::InOutSine)
///         .setLoops(2, LoopType::Yoyo)
///         .setOwner(*this);
///
/// Lifetime: a tween ends when it completes, when it is killed, or quietly (no setter, no completion) at the first
/// update after the owner it was given is gone. The manager drops an ended tween at its next update, after which
/// handles to it read null. A tween made inside a tween's callback first runs at the next update.
///
/// A tween of length 0 completes at its first update after its delay: it sets the end value, calls `onUpdate`, then
/// `onComplete`. So does a finite tween whose time has run out, with the value its last loop ends at.
///
/// Tweens run one after another from a routine, which waits for each to end:
///
///     Task<> Badge::pulse() {
///         co_await tweens.to<float>(getScale, setScale, 1.5f, 0.3f).ended();
///         co_await Seconds(0.2);
///         co_await tweens.to<float>(getScale, setScale, 1.0f, 0.3f).ended();
///     }

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/task.h"

namespace vesk::animation {

enum class LoopType {
    Restart,      ///< every loop runs from the start value to the end value
    Yoyo,         ///< every second loop runs back from the end to the start
    Incremental,  ///< every loop starts where the last one ended and moves by the same difference
};

inline constexpr int kEndlessLoops = -1;

class Tween : public Trackable {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    ~Tween() override = default;

    Tween& setDelay(float seconds);
    /// OutQuad unless set.
    Tween& setEase(Ease ease);
    /// `count` runs in all (1 by default); `kEndlessLoops` runs until killed or completed.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    /// Once `owner` is gone the tween ends quietly.
    Tween& setOwner(Handle<Trackable> owner);
    /// Called after every step that set the value.
    Tween& onUpdate(std::function<void()> callback);
    /// Called once when the tween reaches its end or is completed; never when it is killed.
    Tween& onComplete(std::function<void()> callback);

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool paused() const { return paused_; }
    /// Ends the tween where it is, without completion.
    void kill();
    /// Jumps to the end value (of the current loop when endless) and runs the completion.
    void complete();

    /// Still running, or waiting, or paused; false once completed or killed.
    bool active() const { return !ended_; }
    /// Completes when the tween ends: true when it completed, false when it was killed or its owner went. Awaiting
    /// routines resume within the update that ended it.
    const Operation<bool>& ended() const { return endedEvent_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    /// Seconds run, the delay included.
    float elapsed() const { return elapsed_; }

protected:
    explicit Tween(float duration);

    /// The delay is over: take the start value.
    virtual void begin() {}
    /// Sets the value at `eased` (the eased fraction of a loop, already run backwards on a yoyo's return) of loop
    /// `loop`, counted from 0.
    virtual void apply(float eased, int loop) = 0;

private:
    friend class Tweens;
    void advance(float deltaTime);
    bool ownerGone() const { return hasOwner_ && !owner_; }
    void applyAt(int loop, float fraction);
    void finish(int loop);
    int loopCount() const { return loops_ == 0 ? 1 : loops_; }

    float duration_;
    float delay_ = 0;
    float elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool paused_ = false;
    bool started_ = false;
    bool ended_ = false;
    bool hasOwner_ = false;
    Handle<Trackable> owner_;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
    Operation<bool> endedEvent_;
};

/// How a value type is moved; float, Vec2, Vec3, Vec4 (a colour, RGBA) and Quat are provided.
template <class T>
struct TweenValue {
    static T at(const T& start, const T& end, float eased) { return start + (end - start) * eased; }
    /// The value of loop `loop` of an incremental tween, made from the value within that loop.
    static T shifted(const T& value, const T& start, const T& end, int loop) {
        return value + (end - start) * static_cast<float>(loop);
    }
};

template <>
struct TweenValue<Quat> {
    static Quat at(const Quat& start, const Quat& end, float eased);
    static Quat shifted(const Quat& value, const Quat& start, const Quat& end, int loop);
};

/// A tween of one value read through a getter and written through a setter.
template <class T>
class ValueTween final : public Tween {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

    /// Starts from `start` instead of the value read when the delay is over.
    ValueTween& from(T start) {
        start_ = start;
        hasStart_ = true;
        return *this;
    }
    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

private:
    void begin() override {
        if (!hasStart_ && get_) start_ = get_();
        hasStart_ = true;
    }
    void apply(float eased, int loop) override {
        T value = TweenValue<T>::at(start_, end_, eased);
        if (loopType() == LoopType::Incremental && loop > 0) value = TweenValue<T>::shifted(value, start_, end_, loop);
        if (set_) set_(value);
    }

    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
    bool hasStart_ = false;
};

/// How a shake moves: a path of random offsets that ends back at the start.
struct ShakeSettings {
    Vec3 strength{1};       ///< largest offset on each axis, in the value's units (m or degrees)
    int vibrato = 10;       ///< direction changes a second
    float randomness = 90;  ///< degrees by which each new direction may stray from the opposite of the last
    bool fadeOut = true;    ///< offsets shrink to nothing towards the end
};

/// A shake: the value moves through random offsets about where it was when the delay ended and comes back to it.
class ShakeTween final : public Tween {
public:
    ShakeTween(std::function<void(Vec3 offset)> applyOffset, float duration, ShakeSettings settings);

private:
    void begin() override;
    void apply(float eased, int loop) override;

    std::function<void(Vec3)> applyOffset_;
    ShakeSettings settings_;
    std::vector<Vec3> path_;
};

/// Runs tweens once a frame on game time, in the order they were made, so that a run repeats exactly.
class Tweens {
public:
    Tweens() = default;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// The tweens that the frame loop runs.
    static Tweens& main();

    template <class T>
    ValueTween<T>& to(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
        auto tween = std::make_unique<ValueTween<T>>(std::move(get), std::move(set), end, duration);
        auto& ref = *tween;
        tweens_.push_back(std::move(tween));
        return ref;
    }

    /// Shakes a position about where it was; strengths in metres.
    Tween& shakePosition(std::function<Vec3()> get, std::function<void(Vec3)> set, float duration,
                         ShakeSettings settings = {});
    /// Shakes a rotation about where it was; strengths are Euler angles in degrees.
    Tween& shakeRotation(std::function<Quat()> get, std::function<void(Quat)> set, float duration,
                         ShakeSettings settings = {});

    /// Advances every tween by `deltaTime` seconds and drops those that have ended.
    void update(float deltaTime);
    /// Kills every tween, without completion.
    void killAll();
    /// Tweens not yet dropped, ended ones included until the next update.
    std::size_t size() const { return tweens_.size(); }

private:
    std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace vesk::animation
