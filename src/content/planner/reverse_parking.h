#pragma once
/// The whole reverse parking as a demonstrator drives it, worked out from the item's area record and the car: along
/// the lane to the upper control line, back into the garage at full lock, out forward at full lock to the lower
/// control line, back in again, and out to leave the area. Also the tools that check such a plan against the record:
/// the closest approach of the car's body to each boundary line, and the item's phases as the car passes them.

#include <limits>
#include <string>
#include <vector>

#include "content/planner/manoeuvre.h"
#include "foundation/data/yard_env_data.h"

namespace vesk::planner {

/// Road-wheel angle at full steering in the reverse-parking demonstration, degrees.
inline constexpr float kReverseParkingLock = 34.45f;
/// The closest the body may come to a boundary line's edge, m.
inline constexpr float kLineClearance = 0.1f;
/// Boundary lines are painted this wide, m; the body must keep clear of the paint.
inline constexpr float kLineWidth = 0.15f;

/// Plans the item for the record's garage side (the over-the-line variant when it says so), from its spawn point.
/// Throws `std::runtime_error` when no plan keeps the body clear of the lines.
Plan planReverseParking(const DaoCheEnvData& env, const CarShape& car);

/// A line the car must not touch, on the area's ground (centre line of the paint).
struct BoundaryLine {
    std::string name;
    Vec2 from{0.0f}, to{0.0f};  ///< (x, z), m
    int fromStep = 0;           ///< checked from this step on (a variant that starts outside the lane crosses one)
};

std::vector<BoundaryLine> boundaryLines(const DaoCheEnvData& env, bool startsOutsideTheLane = false);

/// How near the body came to a line: the gap to the paint's edge (negative once it overlaps) and where.
struct Approach {
    std::string line;
    float gap = 0;  ///< m
    int step = -1;  ///< where it was least
};

/// Sweeps the body's outline along the plan every `spacing` metres and reports the least gap to each line.
std::vector<Approach> sweepFootprint(const Plan& plan, const std::vector<BoundaryLine>& lines, float spacing = 0.02f);
/// The least of the gaps that `sweepFootprint` reports, found faster; it may stop looking, and answer a gap at or
/// below `enough`, once one is found.
float sweepLeastGap(const Plan& plan, const std::vector<BoundaryLine>& lines, float spacing = 0.02f,
                    float enough = -std::numeric_limits<float>::infinity());

/// The phases of the reverse-parking item in the order the car must reach them.
enum class ParkingStage : std::int32_t {
    Begin,
    In,
    ToStopForRPark,
    StopAndToBackR,
    ToCheckIfNeedSteelBackR,
    ToSteelRightForRPark,
    ToParkStopR,
    StopAndToOutForLPark,
    ToStopForLPark,
    StopAndToBackL,
    ToCheckIfNeedSteelBackL,
    ToSteelRightForLPark,
    ToParkStopL,
    StopAndToOutForFinish,
    ToFinish,
    Finish,
    Invalid,
};

/// A phase reached along the plan, with what the examiner checks on reaching it (true when there is nothing).
struct StageReached {
    ParkingStage stage = ParkingStage::Invalid;
    int step = -1;
    bool checkPassed = true;
};

/// Follows the item's phase rules along the plan: moving thresholds on the way, stop thresholds at each stand.
std::vector<StageReached> tracePhases(const Plan& plan, const DaoCheEnvData& env);

/// Whether a point lies in the garage (edges count in).
bool inGarage(const DaoCheEnvData& env, Vec2 p);

}  // namespace vesk::planner
