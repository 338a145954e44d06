/*
 * Evaluates keyframe curves by folding the time into the key range, finding the two keys around it
 * and blending them with a cubic Hermite piece. The lookups are binary searches, so the keys must
 * stay sorted by time. The constructor and addKey keep that order and then refresh the slopes,
 * which evaluate reads without recomputing.
 */
#include "engine/animation/curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vesk::animation {
namespace {

// An infinite slope marks a step; evaluate tests for it before any arithmetic, since infinity
// times a zero weight would be NaN.
constexpr float kStep = std::numeric_limits<float>::infinity();

float slope(const Keyframe& a, const Keyframe& b) {
    float dt = b.time - a.time;
    return dt > 0 ? (b.value - a.value) / dt : 0.0f;
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    updateTangents();
}

Curve Curve::constant(float value) {
    return Curve({Keyframe{.time = 0, .value = value}});
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
    return Curve({Keyframe{.time = t0, .value = v0, .mode = TangentMode::Linear},
                  Keyframe{.time = t1, .value = v1, .mode = TangentMode::Linear}});
}

void Curve::addKey(Keyframe key) {
    // A key at an existing time goes after its equals, so evaluating at that time gives the newest
    // value.
    auto at =
        std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
    updateTangents();
}

void Curve::updateTangents() {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        auto& k = keys_[i];
        const Keyframe* prev = i > 0 ? &keys_[i - 1] : nullptr;
        const Keyframe* next = i + 1 < keys_.size() ? &keys_[i + 1] : nullptr;
        switch (k.mode) {
            case TangentMode::Free: break;
            // For keys (0, 0), (1, 5) and (4, 8) the middle slope is 8 / 4 = 2, whatever the
            // middle value is.
            case TangentMode::Auto: k.inTangent = k.outTangent = prev && next ? slope(*prev, *next) : 0.0f; break;
            case TangentMode::Linear:
                k.inTangent = prev ? slope(*prev, k) : (next ? slope(k, *next) : 0.0f);
                k.outTangent = next ? slope(k, *next) : k.inTangent;
                break;
            case TangentMode::Constant: k.inTangent = k.outTangent = kStep; break;
        }
    }
}

float Curve::wrapTime(float time) const {
    float start = startTime(), end = endTime(), span = end - start;
    bool before = time < start;
    if (!before && time <= end) return time;
    CurveWrap wrap = before ? preWrap : postWrap;
    if (wrap == CurveWrap::Clamp || span <= 0) return std::clamp(time, start, end);
    float along = std::fmod(time - start, span);
    // fmod keeps the sign of its dividend, so times before the start need one span added.
    if (along < 0) along += span;
    if (wrap == CurveWrap::Loop) return start + along;
    // Odd passes run backwards. With keys from 0 to 2, time 2.5 is pass 1 and gives 2 - 0.5 = 1.5;
    // time -0.5 floors to pass -1 and gives 2 - 1.5 = 0.5.
    int pass = static_cast<int>(std::floor((time - start) / span));
    return pass % 2 == 0 ? start + along : end - along;
}

float Curve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_.front().value;
    time = wrapTime(time);
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys_.begin()) return keys_.front().value;
    if (next == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float dt = b.time - a.time;
    // A step on either side holds the earlier value, so a Constant key also flattens the piece
    // leading up to it.
    if (dt <= 0 || std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float u = (time - a.time) / dt;
    float u2 = u * u, u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1;
    float h10 = u3 - 2 * u2 + u;
    float h01 = -2 * u3 + 3 * u2;
    float h11 = u3 - u2;
    // Slopes are per unit of time while u runs from 0 to 1, hence the factor dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace vesk::animation
