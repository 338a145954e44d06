/*
 * Turns elapsed time into a loop number and a fraction of that loop, eases the fraction and hands
 * both to a virtual apply, which writes the value. The manager's update advances its tweens first
 * and erases the ended ones afterwards. Time running out and an explicit complete() meet in
 * finish, while a kill or a lost owner skips the last value and the callbacks. A shake builds its
 * random path once in begin and then reads along it.
 */
#include "engine/animation/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/signal.h"

namespace vesk::animation {

Tween::Tween(float duration) : duration_(std::max(duration, 0.0f)) {}

Tween& Tween::setDelay(float seconds) {
    delay_ = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::setEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    loops_ = count < 0 ? kEndlessLoops : count;
    loopType_ = type;
    return *this;
}

Tween& Tween::setOwner(Handle<Trackable> owner) {
    owner_ = owner;
    // A handle never set and one whose owner died both read null; this flag tells them apart, so a
    // tween without an owner is not ended by ownerGone().
    hasOwner_ = true;
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

void Tween::kill() {
    ended_ = true;
    endedEvent_.complete(false);
}

void Tween::complete() {
    if (ended_) return;
    if (ownerGone()) {
        kill();
        return;
    }
    if (!started_) {
        started_ = true;
        begin();
    }
    int loop = loopCount() - 1;
    // An endless tween has no last loop, so the current one is ended: with delay 1, duration 2 and
    // 6 s elapsed, floor(5 / 2) gives loop 2. The max keeps the loop at 0 during the delay.
    if (loops_ == kEndlessLoops)
        loop = duration_ > 0 ? static_cast<int>(std::floor(std::max(elapsed_ - delay_, 0.0f) / duration_)) : 0;
    finish(loop);
}

void Tween::applyAt(int loop, float fraction) {
    // Odd loops run backwards, and the fraction is turned round before easing: 0.25 of loop 1 is
    // eased as 0.75, so the way back retraces the same curve.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) fraction = 1 - fraction;
    apply(ease(ease_, fraction), loop);
}

void Tween::finish(int loop) {
    applyAt(loop, 1);
    invokeSlot(onUpdate_);
    // Set before onComplete_ runs, so that a complete() called from that callback returns at once.
    ended_ = true;
    auto done = endedEvent_;  // the completion may destroy the manager, and this tween with it
    invokeSlot(onComplete_);
    done.complete(true);
}

void Tween::advance(float deltaTime) {
    if (ended_ || paused_) return;
    if (ownerGone()) {
        kill();
        return;
    }
    elapsed_ += deltaTime;
    if (elapsed_ < delay_) return;
    if (!started_) {
        started_ = true;
        begin();
        if (ended_) return;
    }
    float run = elapsed_ - delay_;
    bool endless = loops_ == kEndlessLoops;
    if (duration_ <= 0) {
        finish(endless ? 0 : loopCount() - 1);
        return;
    }
    // Tested before the loop is worked out, so that the end lands on fraction 1 of the last loop;
    // the floor below would give fraction 0 of one loop too many.
    if (!endless && run >= duration_ * static_cast<float>(loopCount())) {
        finish(loopCount() - 1);
        return;
    }
    int loop = static_cast<int>(std::floor(run / duration_));
    applyAt(loop, (run - static_cast<float>(loop) * duration_) / duration_);
    invokeSlot(onUpdate_);
}

Quat TweenValue<Quat>::at(const Quat& start, const Quat& end, float eased) {
    return glm::normalize(glm::slerp(start, end, eased));
}

Quat TweenValue<Quat>::shifted(const Quat& value, const Quat& start, const Quat& end, int loop) {
    // The turn from start to end, applied from the left once per finished loop. From 30 to 90
    // degrees about one axis the step is 60, so loop 2 adds 120 and runs from 150 to 210.
    Quat step = end * glm::inverse(start);
    Quat turn = identityQuat();
    for (int i = 0; i < loop; ++i) turn = step * turn;
    return glm::normalize(turn * value);
}

ShakeTween::ShakeTween(std::function<void(Vec3)> applyOffset, float duration, ShakeSettings settings)
    : Tween(duration), applyOffset_(std::move(applyOffset)), settings_(settings) {
    setEase(Ease::Linear);
}

void ShakeTween::begin() {
    auto& random = Random::main();
    // Directions keep to the axes that shake, so that a shake along one axis uses its whole strength.
    Vec3 mask(settings_.strength.x != 0, settings_.strength.y != 0, settings_.strength.z != 0);
    auto randomVector = [&] {
        return Vec3(random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f));
    };
    auto fallback = mask.x != 0 ? kRight : mask.y != 0 ? kUp : kForward;
    // At least 2 segments leave one offset between the two zero ends. Vibrato 10 over 0.5 s gives
    // 5 segments, so 6 points, with fades of 0.8, 0.6, 0.4 and 0.2.
    int segments = std::max(2, static_cast<int>(std::lround(static_cast<float>(settings_.vibrato) * duration())));
    path_.assign(1, Vec3(0));
    Vec3 direction = fallback;
    for (int i = 1; i < segments; ++i) {
        Vec3 next;
        if (i == 1) {
            next = randomVector() * mask;
        } else {
            Vec3 axis = randomVector();
            float stray = random.range(-settings_.randomness, settings_.randomness);
            next =
                (glm::length(axis) > 1e-4f ? angleAxis(stray, glm::normalize(axis)) * -direction : -direction) * mask;
        }
        // Masking can leave almost nothing to normalize; the fallback or a plain reversal then
        // stands in, which keeps the direction at unit length.
        direction = glm::length(next) > 1e-4f ? glm::normalize(next) : (i == 1 ? fallback : -direction);
        float fade = settings_.fadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments) : 1.0f;
        path_.push_back(direction * settings_.strength * fade);
    }
    path_.push_back(Vec3(0));
}

void ShakeTween::apply(float eased, int) {
    if (path_.size() < 2 || !applyOffset_) return;
    // Clamped, since an ease that overshoots would index outside the path. On 6 points, 0.5 gives
    // 2.5, halfway from point 2 to point 3; at 1 the index is held at 4 and f becomes 1, which
    // reads the last point.
    float along = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(path_.size() - 1);
    auto i = std::min(static_cast<std::size_t>(along), path_.size() - 2);
    float f = along - static_cast<float>(i);
    applyOffset_(path_[i] + (path_[i + 1] - path_[i]) * f);
}

Tweens& Tweens::main() {
    static Tweens tweens;
    return tweens;
}

Tween& Tweens::shakePosition(std::function<Vec3()> get, std::function<void(Vec3)> set, float duration,
                             ShakeSettings settings) {
    // The base is read when the shake begins, so that a delayed shake shakes about the later position.
    auto base = std::make_shared<Vec3>(0);
    auto first = std::make_shared<bool>(true);
    auto tween = std::make_unique<ShakeTween>(
        [get = std::move(get), set = std::move(set), base, first](Vec3 offset) {
            if (*first && get) *base = get();
            *first = false;
            if (set) set(*base + offset);
        },
        duration, settings);
    auto& ref = *tween;
    tweens_.push_back(std::move(tween));
    return ref;
}

Tween& Tweens::shakeRotation(std::function<Quat()> get, std::function<void(Quat)> set, float duration,
                             ShakeSettings settings) {
    auto base = std::make_shared<Quat>(identityQuat());
    auto first = std::make_shared<bool>(true);
    auto tween = std::make_unique<ShakeTween>(
        [get = std::move(get), set = std::move(set), base, first](Vec3 offset) {
            if (*first && get) *base = get();
            *first = false;
            if (set) set(*base * quatFromEuler(offset));
        },
        duration, settings);
    auto& ref = *tween;
    tweens_.push_back(std::move(tween));
    return ref;
}

void Tweens::update(float deltaTime) {
    // Counted first and indexed, because a callback may add tweens: the vector can then
    // reallocate, and the new ones wait for the next call.
    std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) tweens_[i]->advance(deltaTime);
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->ended_; });
}

void Tweens::killAll() {
    // A routine woken by a kill may make new tweens; those live on.
    std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) tweens_[i]->kill();
}

}  // namespace vesk::animation
