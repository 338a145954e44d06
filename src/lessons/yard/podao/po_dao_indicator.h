#pragma once
/// The guide marks of the slope: the wiper root on the right edge line on the way up, then the left mirror's lower
/// edge on the stop line.

#include "lessons/yard/base/yard_indicator_chooser.h"
#include "lessons/yard/podao/po_dao_phase_detection.h"

namespace vesk {

class PoDaoIndicator : public YardIndicatorChooser<PoDaoEnvData> {
public:
    using YardIndicatorChooser::YardIndicatorChooser;

    void SetPhase(PoDaoPhase phase);
};

}  // namespace vesk
