/*
 * Swaps the guide marks as side parking moves from phase to phase; some phases start from a
 * cleared screen, others change just part of what the phase before left showing.
 */
#include "lessons/yard/chefang/che_fang_indicator.h"

namespace vesk {

void CheFangIndicator::SetPhase(CheFangPhase phase) {
    using K = K2Indicator;
    switch (phase) {
        case CheFangPhase::In:
            hideAll();
            show(K::CarRightWipeRoot);
            show(K::CheFangRightLine);
            break;
        case CheFangPhase::ToStopForBack:
            hideAll();
            show(K::RealMirrorRight);
            show(K::CheFangFrontLeftCorner);
            break;
        case CheFangPhase::ToSteeringBack:
            hideAll();
            show(K::RealMirrorLeft);
            show(K::CheFangBackRightCorner);
            break;
        // No hideAll here: the left mirror from ToSteeringBack stays up while the other marks
        // change.
        case CheFangPhase::ToSteerFullLeft:
            hide(K::CheFangBackRightCorner);
            show(K::CheFangRightLine);
            show(K::CarBackLeftWheel);
            break;
        case CheFangPhase::ToParkStop:
            hide(K::CheFangRightLine);
            hide(K::CarBackLeftWheel);
            show(K::RealMirrorRight);
            show(K::CheFangRightLine);
            break;
        case CheFangPhase::ToWheelRightOneCircle:
            hideAll();
            show(K::CarFrontMiddle);
            show(K::CheFangLeftLine);
            break;
        case CheFangPhase::ToFinish: hideAll(); break;
        // The two stop phases land here, so the marks of the approach remain while the car stands.
        default: break;
    }
}

}  // namespace vesk
