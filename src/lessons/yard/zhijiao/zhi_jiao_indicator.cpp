/*
 * Swaps the guide marks as the phase changes, with different marks for left and right turns. A
 * mark stays up until a later phase hides it, so some cases build on what the previous one left
 * shown.
 */
#include "lessons/yard/zhijiao/zhi_jiao_indicator.h"

namespace vesk {

void ZhiJiaoIndicator::SetPhase(ZhiJiaoPhase phase) {
    auto* m = manager();
    if (!m || !envData_) return;
    using K = K2Indicator;
    const bool left = envData_->type == ZhiJiaoType::Left;
    switch (phase) {
        case ZhiJiaoPhase::In:
            if (left) {
                m->HideAll();
                m->Show(K::CarRightWipeRoot);
            } else {
                m->Show(K::HeadLightLeft);
            }
            m->Show(K::ZhiJiaoRightEdge);
            break;
        case ZhiJiaoPhase::ToSteelLeft:
            if (left) {
                m->HideAll();
                m->Show(K::HeadLightLeft);
            } else {
                // HeadLightLeft, shown since In, stays up; only the edge changes.
                m->Hide(K::ZhiJiaoRightEdge);
            }
            m->Show(K::ZhiJiaoTopEdge);
            break;
        case ZhiJiaoPhase::ToSteelBack:
            m->HideAll();
            m->Show(left ? K::RealMirrorLeft : K::RealMirrorRight);
            m->Show(K::ZhiJiaoBottomEdge);
            break;
        case ZhiJiaoPhase::Finish: m->HideAll(); break;
        case ZhiJiaoPhase::Begin:
        case ZhiJiaoPhase::Invalid: break;
    }
}

}  // namespace vesk
