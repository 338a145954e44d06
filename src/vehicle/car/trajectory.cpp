/*
 * Maps each chapter that has guide lines to its own switch in LocalData, one function reading it
 * and the other writing it. They are the defaults behind readSetting and writeSetting, through
 * which the car calls them.
 */
#include "vehicle/car/trajectory.h"

#include "foundation/settings/local_data.h"

namespace vesk {

// The chapters must match those in storeSetting, and also the lists in VeskVehicle's
// IsShowTrajectory and ShowTrajectory, which filter before calling.
bool TrajectoryLines::storedSetting(Chapter chapter) {
    auto& s = LocalData::Instance();
    switch (chapter) {
        case Chapter::BasicPractice: return s.ShowSteeringRouteInfoBasicPractice();
        case Chapter::K2: return s.ShowSteeringRouteInfoK2();
        case Chapter::K3: return s.ShowSteeringRouteInfoK3();
        case Chapter::AdvancedPractice: return s.ShowSteeringRouteInfoAdvancedPractice();
        case Chapter::B2K2: return s.ShowSteeringRouteInfoB2K2();
        case Chapter::B2K3: return s.ShowSteeringRouteInfoB2K3();
        default: return false;
    }
}

void TrajectoryLines::storeSetting(Chapter chapter, bool show) {
    auto& s = LocalData::Instance();
    switch (chapter) {
        case Chapter::BasicPractice: s.SetShowSteeringRouteInfoBasicPractice(show); break;
        case Chapter::K2: s.SetShowSteeringRouteInfoK2(show); break;
        case Chapter::K3: s.SetShowSteeringRouteInfoK3(show); break;
        case Chapter::AdvancedPractice: s.SetShowSteeringRouteInfoAdvancedPractice(show); break;
        case Chapter::B2K2: s.SetShowSteeringRouteInfoB2K2(show); break;
        case Chapter::B2K3: s.SetShowSteeringRouteInfoB2K3(show); break;
        // Dropped silently; a later read of such a chapter still gives false.
        default: break;
    }
}

}  // namespace vesk
