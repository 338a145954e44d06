#pragma once
/// The guide marks of side parking, phase by phase: the wiper root on the bay's right line while driving up, the
/// right mirror and the bay's front corner at the stop line, the left mirror and the bay's inner rear corner while
/// backing in, the rear wheel and the right line as the car straightens, and the bonnet's middle on the lane's left
/// line on the way out.

#include "lessons/yard/base/yard_indicator_chooser.h"
#include "lessons/yard/chefang/che_fang_phase_detection.h"

namespace vesk {

class CheFangIndicator : public YardIndicatorChooser<CheFangEnvData> {
public:
    using YardIndicatorChooser::YardIndicatorChooser;

    void SetPhase(CheFangPhase phase);
};

}  // namespace vesk
