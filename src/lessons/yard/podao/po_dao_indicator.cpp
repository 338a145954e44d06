/*
 * Shows marks in two phases only, the right edge's in In and the stop line's in ToStop. Hiding all
 * first clears the previous phase's marks.
 */
#include "lessons/yard/podao/po_dao_indicator.h"

namespace vesk {

void PoDaoIndicator::SetPhase(PoDaoPhase phase) {
    hideAll();
    switch (phase) {
        case PoDaoPhase::In:
            show(K2Indicator::CarRightWipeRoot);
            show(K2Indicator::PoDaoRightEdge);
            break;
        case PoDaoPhase::ToStop:
            show(K2Indicator::LeftRealMirrorBottom);
            show(K2Indicator::PoDaoStop);
            break;
        default: break;
    }
}

}  // namespace vesk
