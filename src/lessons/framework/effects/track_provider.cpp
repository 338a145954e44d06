/*
 * Maps a lesson type to the address of the matching field, so the pointer lasts only as long as
 * the component, and a listed lesson gets one even if its reference was never set.
 */
#include "lessons/framework/effects/track_provider.h"

namespace vesk {

const AssetRef* TrackProviderK2::GetTrack(LessonType lesson) const {
    switch (lesson) {
        case LessonType::QuXian: return &quXian;
        case LessonType::DaoChe: return &daoChe;
        case LessonType::CheFang: return &cheFang;
        case LessonType::ZhiJiao: return &zhiJiao;
        case LessonType::PoDao: return &poDao;
        case LessonType::WuXiang: return &wuXiang;
        case LessonType::TunnelDriving: return &tunnelDriving;
        case LessonType::SimulateETC: return &simulateETC;
        case LessonType::NarrowRoad: return &narrowRoadTurnAround;
        case LessonType::EmergencyStop: return &emergencyStop;
        default: return nullptr;
    }
}

}  // namespace vesk
