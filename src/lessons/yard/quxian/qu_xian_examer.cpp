/*
 * Deducts for long stops inside the curve and ends the run at Finish. SetPhase keeps currentPhase_
 * up to date, and OnStopped uses it to decide whether a stop counts.
 */
#include "lessons/yard/quxian/qu_xian_examer.h"

#include "foundation/settings/local_data.h"

namespace vesk {

QuXianExamer::QuXianExamer(VehicleInterface* vehicle, const QuXianEnvData* envData,
                           StopTimingComponent* stopTimingComponent, ExamTimer*, bool isExam)
    : K2Examer(vehicle, stopTimingComponent, isExam), envData_(envData) {}

void QuXianExamer::Release() {
    K2Examer::Release();
    envData_ = nullptr;
}

void QuXianExamer::ReStart() {
    K2Examer::ReStart();
    currentPhase_ = QuXianPhase::Invalid;
}

void QuXianExamer::SetPhase(QuXianPhase phase) {
    currentPhase_ = phase;
    if (phase == QuXianPhase::Finish) Finish();
}

void QuXianExamer::OnStopped(float seconds, int) {
    // Stops count from In through ToFinish, so waiting before the entrance or after the end costs
    // nothing.
    if (currentPhase_ == QuXianPhase::Begin || currentPhase_ == QuXianPhase::Finish ||
        currentPhase_ == QuXianPhase::Invalid)
        return;
    if (!IsLongStop(seconds)) return;
    // The licence is read at each long stop, and B2 has its own deduction entry.
    bool lorry = LocalData::Instance().LicenseSelectedVehicle().licenseType == LicenseType::B2;
    KouFen(lorry ? C1C2KouFen::Stay2Secends5 : C1C2KouFen::Stay2Secends100);
}

}  // namespace vesk
