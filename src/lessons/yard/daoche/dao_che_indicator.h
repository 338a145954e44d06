#pragma once
/// The guide marks of reverse parking, phase by phase: the reference on the car and the line or garage corner it
/// must meet, and the mirror to watch. A Left garage mirrors the sides.

#include "lessons/yard/base/k2_indicator_manager.h"
#include "lessons/yard/daoche/dao_che_phase_detection.h"

namespace vesk {

class K2;

class DaoCheIndicator {
public:
    DaoCheIndicator(K2IndicatorManagerPtr indicatorManager, const DaoCheEnvData* envData)
        : indicatorManager_(std::move(indicatorManager)), envData_(envData) {}

    void SetPhase(DaoChePhase phase);
    void SetEnvData(const DaoCheEnvData* envData) { envData_ = envData; }
    void Reset() { hideAll(); }
    void ReStart() { hideAll(); }
    /// Releases the manager, and with it every mark built.
    void Release();
    K2IndicatorManager* manager() const { return indicatorManager_.get(); }

private:
    void hideAll();
    void show(K2Indicator type);

    K2IndicatorManagerPtr indicatorManager_;
    const DaoCheEnvData* envData_;
};

/// The side view of the front wheel and the control line while the car nears each line.
struct DaocheSideView {
    static void OnPhaseChanged(K2& lesson, DaoChePhase phase);
    static void ReStart(K2& lesson);
};

}  // namespace vesk
