#pragma once
/// The yard's items other than reverse parking, each with its plan for every route, as the tests check and write
/// them: the yard's own records from the area asset.

#include <functional>
#include <string>
#include <vector>

#include "content/cars/car_rig.h"
#include "content/planner/curve.h"
#include "content/planner/narrow_road.h"
#include "content/planner/painted_lines.h"
#include "content/planner/right_angle_turn.h"
#include "content/planner/side_parking.h"
#include "content/planner/slope.h"
#include "content/planner/tunnel.h"
#include "engine/assets/asset_store.h"
#include "foundation/data/data_asset_loaders.h"
#include "foundation/data/yard_area_asset.h"
#include "source_assets.h"

namespace vesk::testing {

inline const K2EnvData& yardRecords() {
    static assets::AssetStore store(VESK_SOURCE_ASSETS);
    static const bool taught = (registerDataLoaders(store), true);
    (void)taught;
    static const auto yard = store.load<K2EnvData>("k2envdata");
    return *yard;
}

/// One route of one item, planned.
struct PlannedItem {
    std::string name;
    const EnvData* record = nullptr;
    planner::Plan plan;
    std::vector<planner::BoundaryLine> lines;
    std::vector<planner::PhaseReached> phases;
    int phaseCount = 0;  ///< phases from Begin to Finish
    /// The written timelines by gearbox (one file serves both where the lesson has one a route).
    std::string manualKey, automaticKey;
    /// m from the plan that the played demonstration may end: where the wheel turns on the move, as in the curve,
    /// each change of steering costs the car's dead reckoning a millimetre or two.
    float endTolerance = 0.001f;
};

inline constexpr float kRollingTolerance = 0.01f;  ///< m

inline std::vector<PlannedItem> planItems() {
    using namespace planner;
    const K2EnvData& yard = yardRecords();
    const auto dims = content::CarDimensions::saloon();
    const CarShape car = CarShape::of(dims);
    std::vector<PlannedItem> out;
    for (const auto& r : yard.tunnelDriving) {
        Plan p = planTunnel(r, car);
        out.push_back({"tunnel", &r, p, paintedLines(r), traceTunnelPhases(p, r), 4, "timelines/TunnelDriving_manual",
                       "timelines/TunnelDriving_auto"});
        break;
    }
    for (const auto& r : yard.poDao) {
        Plan p = planSlope(r, car);
        out.push_back({"slope", &r, p, paintedLines(r), traceSlopePhases(p, r), 6, "timelines/PoDao_manual",
                       "timelines/PoDao_auto"});
        break;
    }
    for (const auto& r : yard.zhiJiao) {
        bool right = r.type == ZhiJiaoType::Right;
        Plan p = planRightAngleTurn(r, car);
        std::string key = right ? "timelines/ZhiJiao_right" : "timelines/ZhiJiao_left";
        out.push_back(
            {right ? "right turn" : "left turn", &r, p, paintedLines(r), traceRightAngleTurnPhases(p, r), 5, key, key});
    }
    for (const auto& r : yard.cheFang) {
        Plan p = planSideParking(r, car);
        out.push_back({"side parking", &r, p, paintedLines(r), traceSideParkingPhases(p, r), 11,
                       "timelines/CheFang_manual", "timelines/CheFang_auto"});
        break;
    }
    for (const auto& r : yard.narrowRoad) {
        Plan p = planNarrowRoad(r, car);
        out.push_back({"narrow road", &r, p, paintedLines(r), traceNarrowRoadPhases(p, r), 3,
                       "timelines/NarrowRoad_manual", "timelines/NarrowRoad_auto"});
        break;
    }
    for (const auto& r : yard.quXian) {
        bool right = r.type == QuXianType::Right;
        Plan p = planCurve(r, car, dims.driverEye.x);
        std::string key = right ? "timelines/QuXian_right" : "timelines/QuXian_left";
        out.push_back({right ? "right curve" : "left curve", &r, p, paintedLines(r), traceCurvePhases(p, r), 8,
                       key + "_manual", key + "_auto", kRollingTolerance});
    }
    return out;
}

/// Planned once for every test that reads them: the search takes seconds.
inline const std::vector<PlannedItem>& plannedItems() {
    static const std::vector<PlannedItem> planned = planItems();
    return planned;
}

}  // namespace vesk::testing
