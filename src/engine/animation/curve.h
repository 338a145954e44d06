#pragma once
/// Keyframe curves: a float over time through keys with in and out slopes, joined by cubic Hermite pieces. Clip
/// fields of a timeline are curves, and so are speed profiles.

#include <span>
#include <vector>

namespace vesk::animation {

/// How a key's slopes are found.
enum class TangentMode {
    Free,      ///< as given
    Auto,      ///< smooth through the neighbours (their slope), flat at the first and last key
    Linear,    ///< straight lines to the neighbours
    Constant,  ///< holds the key's value until the next key
};

/// What a curve does outside its first and last key.
enum class CurveWrap { Clamp, Loop, PingPong };

struct Keyframe {
    float time = 0;  ///< s, or whatever the curve runs over
    float value = 0;
    float inTangent = 0;   ///< slope arriving at the key, value per unit of time; infinite for a step
    float outTangent = 0;  ///< slope leaving the key
    TangentMode mode = TangentMode::Free;
};

class Curve {
public:
    Curve() = default;
    /// Sorts the keys by time and works out the slopes of those that are not Free.
    explicit Curve(std::vector<Keyframe> keys);

    static Curve constant(float value);
    /// A straight line from (t0, v0) to (t1, v1).
    static Curve linear(float t0, float v0, float t1, float v1);

    /// Value at `time`; 0 for a curve without keys.
    float evaluate(float time) const;

    void addKey(Keyframe key);
    std::span<const Keyframe> keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float startTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

    CurveWrap preWrap = CurveWrap::Clamp;
    CurveWrap postWrap = CurveWrap::Clamp;

private:
    void updateTangents();
    float wrapTime(float time) const;

    std::vector<Keyframe> keys_;
};

}  // namespace vesk::animation
