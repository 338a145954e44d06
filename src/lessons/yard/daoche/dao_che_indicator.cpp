/*
 * Turns the current phase into guide marks on the car and the ground, and switches the lesson's
 * side view. SetPhase usually clears the old marks before showing the new ones, so what is visible
 * depends on the last phase that changed them. The garage's side is read at each call, so new data
 * from SetEnvData takes effect at the next phase.
 */
#include "lessons/yard/daoche/dao_che_indicator.h"

#include "lessons/yard/base/k2.h"

namespace vesk {

void DaoCheIndicator::hideAll() {
    if (indicatorManager_) indicatorManager_->HideAll();
}

void DaoCheIndicator::show(K2Indicator type) {
    if (indicatorManager_) indicatorManager_->Show(type);
}

// The manager pointer is kept, so manager() still returns it afterwards.
void DaoCheIndicator::Release() {
    if (indicatorManager_) indicatorManager_->Release();
}

void DaoCheIndicator::SetPhase(DaoChePhase phase) {
    using K = K2Indicator;
    // Without garage data the marks are those of a right garage.
    const bool right = !envData_ || envData_->type == DaoCheType::Right;
    // Hides first, so that marks of an earlier phase don't stay beside the new two.
    auto pair = [&](K first, K second) {
        hideAll();
        show(first);
        show(second);
    };
    switch (phase) {
        case DaoChePhase::In: pair(right ? K::LeftRealMirrorBottomCenger : K::HeadLightRight, K::DaoCheQimiLine); break;
        case DaoChePhase::ToStopForRPark:
            hideAll();
            show(K::DaoCheTopStopLine);
            break;
        case DaoChePhase::StopAndToBackR:
        // Adds to what is shown instead of replacing it: the stop line's mark from the approach
        // stays until the next phase's pair clears it.
        case DaoChePhase::StopAndToBackL: show(K::LeftRealMirrorBottom); break;
        case DaoChePhase::ToCheckIfNeedSteelBackR:
            // The first reversal into a right garage watches the right mirror, then the left. The
            // second comes from the other end of the lane, so its two cases further down use the
            // opposite sides.
            if (right)
                pair(K::RealMirrorRight, K::DaoCheFrontRightCorner);
            else
                pair(K::RealMirrorLeft, K::DaoCheFrontLeftCorner);
            break;
        case DaoChePhase::ToSteelRightForRPark:
            if (right)
                pair(K::RealMirrorLeft, K::DaoCheBackLeftCorner);
            else
                pair(K::RealMirrorRight, K::DaoCheBackRightCorner);
            break;
        case DaoChePhase::ToParkStopR:
        case DaoChePhase::ToParkStopL: pair(K::LeftRealMirrorBottom, K::DaoCheParkBottomLine); break;
        case DaoChePhase::StopAndToOutForLPark:
        case DaoChePhase::StopAndToOutForFinish: pair(K::CarFront, K::DaoCheQimiLine); break;
        case DaoChePhase::ToStopForLPark:
            hideAll();
            show(K::DaoCheBottomStopLine);
            break;
        case DaoChePhase::ToCheckIfNeedSteelBackL:
            if (right)
                pair(K::RealMirrorLeft, K::DaoCheFrontLeftCorner);
            else
                pair(K::RealMirrorRight, K::DaoCheFrontRightCorner);
            break;
        case DaoChePhase::ToSteelRightForLPark:
            if (right)
                pair(K::RealMirrorRight, K::DaoCheBackRightCorner);
            else
                pair(K::RealMirrorLeft, K::DaoCheBackLeftCorner);
            break;
        case DaoChePhase::ToFinish:
            hideAll();
            show(K::DaoCheQimiLine);
            break;
        case DaoChePhase::Finish: hideAll(); break;
        case DaoChePhase::Begin:
        // These phases leave the marks as they are; clearing for a new run is done by Reset or
        // ReStart.
        case DaoChePhase::Invalid: break;
    }
}

void DaocheSideView::OnPhaseChanged(K2& lesson, DaoChePhase phase) {
    // The view opens on the way to a control line and closes once the stop there is accepted.
    // Other phases don't touch it, so it stays open through stops made short of the line.
    if (phase == DaoChePhase::ToStopForRPark || phase == DaoChePhase::ToStopForLPark) lesson.ShowSideView(true);
    if (phase == DaoChePhase::StopAndToBackR || phase == DaoChePhase::StopAndToBackL) lesson.ShowSideView(false);
}

void DaocheSideView::ReStart(K2& lesson) {
    // A restart can come during an approach, before the stop phase that would close the view.
    lesson.ShowSideView(false);
}

}  // namespace vesk
