/*
 * Computes an eased fraction from one In curve per family, and derives the Out and InOut forms by
 * mirroring and halving that curve. The entry point settles the ends and Linear first, then splits
 * the enum value into a family and a form, so the arithmetic depends on the order of the
 * enumerators.
 */
#include "engine/animation/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace vesk::animation {
namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;  ///< of the whole ease
constexpr float kElasticInOutPeriod = 0.45f;
constexpr float kBounceSpan = 2.75f;  ///< the four bounces fill 1 / 2.75, 2 / 2.75, 2.5 / 2.75 and the rest
constexpr float kBounceGain = 7.5625f;

// The first piece rises to 1 and the others are dips that start and end at 1. The second is
// lowest, 0.75, at 1.5 / 2.75; half a unit to either side adds 7.5625 * (0.5 / 2.75)^2 = 0.25.
float outBounce(float t) {
    if (t < 1 / kBounceSpan) return kBounceGain * t * t;
    if (t < 2 / kBounceSpan) {
        t -= 1.5f / kBounceSpan;
        return kBounceGain * t * t + 0.75f;
    }
    if (t < 2.5f / kBounceSpan) {
        t -= 2.25f / kBounceSpan;
        return kBounceGain * t * t + 0.9375f;
    }
    t -= 2.625f / kBounceSpan;
    return kBounceGain * t * t + 0.984375f;
}

float power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

/// In, out and in-out forms of an ease given by its in form.
template <class In>
float shaped(int form, float t, In in) {
    switch (form) {
        case 0: return in(t);
        case 1: return 1 - in(1 - t);
        // Two half-size copies meet at 0.5. For InOutQuad at 0.75 this gives 1 - 0.5^2 / 2 =
        // 0.875.
        default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

}  // namespace

float ease(Ease kind, float t) {
    // The ends are pinned here because some formulas miss them: InExpo at 0 would give 2^-10.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (kind == Ease::Linear) return t;
    // Every family holds In, Out, InOut in that order, after Linear.
    int index = static_cast<int>(kind) - 1;
    // OutCubic is 8, so index is 7, form is 1 and the family is 7 - 1 + 1 = 7, InCubic. A new
    // family must add all three forms in the same order.
    int form = index % 3;
    switch (static_cast<Ease>(index - form + 1)) {
        case Ease::InSine: return shaped(form, t, [](float x) { return 1 - std::cos(x * kPi / 2); });
        case Ease::InQuad: return shaped(form, t, [](float x) { return power(x, 2); });
        case Ease::InCubic: return shaped(form, t, [](float x) { return power(x, 3); });
        case Ease::InQuart: return shaped(form, t, [](float x) { return power(x, 4); });
        case Ease::InQuint: return shaped(form, t, [](float x) { return power(x, 5); });
        case Ease::InExpo: return shaped(form, t, [](float x) { return std::pow(2.0f, 10 * (x - 1)); });
        case Ease::InCirc: return shaped(form, t, [](float x) { return 1 - std::sqrt(1 - x * x); });
        case Ease::InBack: {
            // The in-out form halves the curve and with it the overshoot, so it starts from a
            // larger one.
            float s = form == 2 ? kBackInOutOvershoot : kBackOvershoot;
            return shaped(form, t, [s](float x) { return x * x * ((s + 1) * x - s); });
        }
        case Ease::InElastic: {
            float period = form == 2 ? kElasticInOutPeriod : kElasticPeriod;
            return shaped(form, t, [period](float x) {
                // A quarter-period shift puts the sine at its peak when x is 1, so the curve lands
                // on 1.
                float shift = period / 4;
                return -std::pow(2.0f, 10 * (x - 1)) * std::sin((x - 1 - shift) * 2 * kPi / period);
            });
        }
        case Ease::InBounce: return shaped(form, t, [](float x) { return 1 - outBounce(1 - x); });
        default: return t;
    }
}

}  // namespace vesk::animation
