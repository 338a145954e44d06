#pragma once
/// The guide marks of the right-angle turn, phase by phase: the point of the car to line up and the edge it must
/// meet, then the mirror to watch as the car comes out of the turn.

#include "lessons/yard/base/yard_indicator_chooser.h"
#include "lessons/yard/zhijiao/zhi_jiao_phase_detection.h"

namespace vesk {

class ZhiJiaoIndicator : public YardIndicatorChooser<ZhiJiaoEnvData> {
public:
    using YardIndicatorChooser::YardIndicatorChooser;
    void SetPhase(ZhiJiaoPhase phase);
};

}  // namespace vesk
