/*
 * Gives the planner a yard item's painted boundary as segments in that item's frame, and measures
 * a plan's body against them. The paintedLines overloads differ in which list of the yard data
 * receives the record; linesOf does the rest. closestApproach returns the plain least gap, and
 * clearanceScore lowers it by a penalty once the body is well over a line.
 */
#include "content/planner/painted_lines.h"

#include <algorithm>
#include <limits>

#include "content/grounds/yard_layout.h"

namespace vesk::planner {

namespace {

/// Lays the yard out with only `record` on it and takes that item's boundary lines, a segment a piece.
template <class Record>
std::vector<BoundaryLine> linesOf(const Record& record, std::vector<Record> K2EnvData::* list) {
    K2EnvData yard;
    (yard.*list).push_back(record);
    content::YardLayout layout = content::planYard(yard);
    std::vector<BoundaryLine> out;
    for (const auto& item : layout.items)
        for (const auto& line : item.lines) {
            if (!line.boundary) continue;
            const auto& points = line.strip.centre;
            // A strip of n points gives n - 1 segments; adding 1 to i keeps an empty strip from
            // wrapping the unsigned size.
            for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                Vec3 a = record.ToLocalPos(points[i]), b = record.ToLocalPos(points[i + 1]);
                out.push_back({line.name, {a.x, a.z}, {b.x, b.z}});
            }
        }
    return out;
}

}  // namespace

std::vector<BoundaryLine> paintedLines(const CheFangEnvData& r) {
    return linesOf(r, &K2EnvData::cheFang);
}
std::vector<BoundaryLine> paintedLines(const PoDaoEnvData& r) {
    return linesOf(r, &K2EnvData::poDao);
}
std::vector<BoundaryLine> paintedLines(const QuXianEnvData& r) {
    return linesOf(r, &K2EnvData::quXian);
}
std::vector<BoundaryLine> paintedLines(const ZhiJiaoEnvData& r) {
    return linesOf(r, &K2EnvData::zhiJiao);
}
std::vector<BoundaryLine> paintedLines(const NarrowRoadTurnAroundEnvData& r) {
    return linesOf(r, &K2EnvData::narrowRoad);
}
std::vector<BoundaryLine> paintedLines(const TunnelDrivingEnvData& r) {
    return linesOf(r, &K2EnvData::tunnelDriving);
}

float closestApproach(const Plan& plan, const std::vector<BoundaryLine>& lines, float spacing) {
    return sweepLeastGap(plan, lines, spacing);
}

float clearanceScore(const Plan& plan, const std::vector<BoundaryLine>& lines, float spacing) {
    float least = closestApproach(plan, lines, spacing);
    // The sweep reports this floor for a body that reaches a line's middle, however deep, so from
    // here the gap alone can't rank plans.
    if (least > -kLineWidth / 2) return least;
    constexpr float kPerOverlap = 0.01f;  // m of score a pose on a line costs
    int overlapping = 0;
    for (const auto& sample : samplePoses(plan, spacing)) {
        Plan still;
        still.car = plan.car;
        still.start = sample.pose;
        still.add(Step::drive({Direction::Forward, 0, 0}));
        if (sweepLeastGap(still, lines, spacing, -kLineWidth / 2) <= -kLineWidth / 2) ++overlapping;
    }
    // Forty overlapping poses cost 0.4 m and ten cost 0.1. Finer spacing counts more poses, so
    // compare scores taken at one spacing.
    return least - kPerOverlap * static_cast<float>(overlapping);
}

}  // namespace vesk::planner
