#pragma once
/// Where a scene keeps the tracks of its items' opening flights, by lesson. The flight itself finds its track in the
/// scene and does not ask.

#include "engine/scene/component.h"
#include "foundation/data/asset_ref.h"
#include "foundation/data/lesson_type.h"

namespace vesk {

class TrackProvider : public scene::Component {};

class TrackProviderK2 : public TrackProvider {
public:
    AssetRef quXian, daoChe, cheFang, zhiJiao, poDao, wuXiang, tunnelDriving, simulateETC, narrowRoadTurnAround,
        emergencyStop;

    /// The track of a yard item, or none for any other lesson.
    const AssetRef* GetTrack(LessonType lesson) const;
};

}  // namespace vesk
