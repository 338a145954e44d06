#pragma once
/// The guide marks of the right-angle turn, phase by phase: the point of the car to line up and the edge it must
/// meet, then the mirror to watch as the car comes out of the turn.

#include "lessons/yard/base/k2_indicator_manager.h"
#include "lessons/yard/zhijiao/zhi_jiao_phase_detection.h"

namespace vesk {

class ZhiJiaoIndicator {
public:
    ZhiJiaoIndicator(K2IndicatorManagerPtr indicatorManager, const ZhiJiaoEnvData* envData)
        : indicatorManager_(std::move(indicatorManager)), envData_(envData) {}

    void SetPhase(ZhiJiaoPhase phase);
    void SetEnvData(const ZhiJiaoEnvData* envData) { envData_ = envData; }
    void Reset() { hideAll(); }
    void ReStart() { hideAll(); }
    /// Releases the manager, and with it every mark built.
    void Release();

private:
    void hideAll();

    K2IndicatorManagerPtr indicatorManager_;
    const ZhiJiaoEnvData* envData_;
};

}  // namespace vesk
