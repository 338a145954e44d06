#pragma once
/// The guide marks of the curve: the entrance and the wheel's zero point on the lane's middle, then the outer edge
/// line with a headlight, and the bonnet's edge or middle on the inner line of the second bend. A right curve
/// mirrors the sides.

#include "lessons/yard/base/yard_indicator_chooser.h"
#include "lessons/yard/quxian/qu_xian_phase_detection.h"

namespace vesk {

class QuXianIndicator : public YardIndicatorChooser<QuXianEnvData> {
public:
    using YardIndicatorChooser::YardIndicatorChooser;

    void SetPhase(QuXianPhase phase);
};

}  // namespace vesk
