/*
 * Swaps the guide marks as the phase changes, with the sides chosen by the curve's type. Phases
 * without a case, such as TurnRightTip, leave the marks on screen as they are.
 */
#include "lessons/yard/quxian/qu_xian_indicator.h"

namespace vesk {

void QuXianIndicator::SetPhase(QuXianPhase phase) {
    using K = K2Indicator;
    // Without area data the marks are those of a left curve.
    const bool right = envData_ && envData_->type == QuXianType::Right;
    switch (phase) {
        case QuXianPhase::In:
            hideAll();
            show(K::QuXianEnter);
            show(K::SteeringWheelZeroPoint);
            break;
        case QuXianPhase::ToAndTurnLeft:
            hideAll();
            show(K::QuXianRoadRight);
            show(right ? K::HeadLightRight : K::HeadLightLeft);
            break;
        case QuXianPhase::ToAndTurnBack:
            hideAll();
            if (right) {
                show(K::QuXianRoadLeft);
                show(K::CarFrontMiddle);
            } else {
                show(K::CarEngineCoverLeftEdge);
                show(K::QuXianRoadLeft);
            }
            break;
        // There is no hideAll() here: the marks of ToAndTurnBack are expected to be up. On a right
        // curve QuXianRoadLeft simply stays, and only the bonnet mark gives way to a headlight.
        case QuXianPhase::ToAndTurnRight:
            if (right) {
                hide(K::CarFrontMiddle);
                show(K::HeadLightLeft);
            } else {
                hide(K::CarEngineCoverLeftEdge);
                show(K::HeadLightRight);
                show(K::QuXianRoadLeft);
            }
            break;
        case QuXianPhase::ToFinish: hideAll(); break;
        default: break;
    }
}

}  // namespace vesk
