#pragma once
/// Named eases: how a value moves from its start (0) to its end (1) over a tween or a blend. Names are data
/// ("OutSine" in a timeline file), read with `enumName` and `enumFromName`.

namespace vesk::animation {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased fraction for a linear fraction `t` in 0..1; exactly 0 at 0 and 1 at 1. Back and Elastic overshoot.
float ease(Ease kind, float t);

}  // namespace vesk::animation
