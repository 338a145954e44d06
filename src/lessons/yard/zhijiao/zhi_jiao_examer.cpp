/*
 * Scores the item from the phases and stops it is told about: SetPhase records the phase, checks
 * the signal once as the car comes out of the turn and ends the item, while OnStopped uses the
 * recorded phase to decide whether a stop counts.
 */
#include "lessons/yard/zhijiao/zhi_jiao_examer.h"

#include "foundation/settings/local_data.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

void ZhiJiaoExamer::Release() {
    K2Examer::Release();
    envData_ = nullptr;
}

void ZhiJiaoExamer::Reset() {
    K2Examer::Reset();
}

void ZhiJiaoExamer::ReStart() {
    K2Examer::ReStart();
    currentPhase_ = ZhiJiaoPhase::Invalid;
}

void ZhiJiaoExamer::SetPhase(ZhiJiaoPhase phase) {
    currentPhase_ = phase;
    if (phase == ZhiJiaoPhase::ToSteelBack) {
        auto signal = VehicleStateShadow::Instance().lightState();
        if (signal == TurnLightState::Off) {
            KouFen(C1C2KouFen::SteerLightNo);
        } else if (envData_) {
            // Only the opposite side is charged here; any other lit state costs nothing.
            auto wrong = envData_->type == ZhiJiaoType::Left ? TurnLightState::Right : TurnLightState::Left;
            if (signal == wrong) KouFen(C1C2KouFen::SteerLightWrong);
        }
    }
    if (phase == ZhiJiaoPhase::Finish) Finish();
}

void ZhiJiaoExamer::OnStopped(float seconds, int) {
    // Leaves In, ToSteelLeft and ToSteelBack as the phases in which a stop counts.
    if (currentPhase_ == ZhiJiaoPhase::Begin || currentPhase_ == ZhiJiaoPhase::Finish ||
        currentPhase_ == ZhiJiaoPhase::Invalid)
        return;
    if (!IsLongStop(seconds)) return;
    bool large = LocalData::Instance().LicenseSelectedVehicle().licenseType == LicenseType::B2;
    KouFen(large ? C1C2KouFen::Stay2Secends5 : C1C2KouFen::Stay2Secends100);
}

}  // namespace vesk
