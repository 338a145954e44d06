#pragma once
/// The boundary lines of one yard item as the yard paints them, brought into the item's area frame, so that a plan
/// is checked against the very paint that the car's wheels touch; and how near a plan's body comes to them.

#include <algorithm>
#include <vector>

#include "content/planner/reverse_parking.h"
#include "foundation/data/yard_env_data.h"

namespace vesk::planner {

std::vector<BoundaryLine> paintedLines(const CheFangEnvData& record);
std::vector<BoundaryLine> paintedLines(const PoDaoEnvData& record);
std::vector<BoundaryLine> paintedLines(const QuXianEnvData& record);
std::vector<BoundaryLine> paintedLines(const ZhiJiaoEnvData& record);
std::vector<BoundaryLine> paintedLines(const NarrowRoadTurnAroundEnvData& record);
std::vector<BoundaryLine> paintedLines(const TunnelDrivingEnvData& record);

/// The least gap between the body and the paint of any line along the plan, m (negative once it overlaps).
float closestApproach(const Plan& plan, const std::vector<BoundaryLine>& lines, float spacing = 0.02f);

/// The least gap as `closestApproach` finds it while the body keeps clear; once it overlaps a line, less the more
/// of the way it does, so that a search among overlapping plans still knows which is nearer to clear.
float clearanceScore(const Plan& plan, const std::vector<BoundaryLine>& lines, float spacing);

/// A value the planner may choose, between two bounds.
struct TuneRange {
    float from = 0, to = 0;
};

/// The values, each in its range, that make `score` largest: each value in turn tried over a grid while the others
/// stay, for a few rounds, from `start`. `score` gives minus infinity for values that make no plan.
template <class Score>
std::vector<float> tune(std::vector<float> start, const std::vector<TuneRange>& ranges, Score&& score, int rounds = 4,
                        int grid = 24) {
    std::vector<float> best = std::move(start);
    float bestScore = score(best);
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            // Each round looks closer round the value found so far.
            float span = (ranges[i].to - ranges[i].from) / static_cast<float>(1 << round);
            float from = std::max(ranges[i].from, best[i] - span / 2), to = std::min(ranges[i].to, best[i] + span / 2);
            for (int k = 0; k <= grid; ++k) {
                std::vector<float> tried = best;
                tried[i] = from + (to - from) * static_cast<float>(k) / static_cast<float>(grid);
                float s = score(tried);
                if (s > bestScore) bestScore = s, best = tried;
            }
        }
    return best;
}

}  // namespace vesk::planner
