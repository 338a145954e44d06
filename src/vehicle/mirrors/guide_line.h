#pragma once
/// The lesson car's guide lines drawn by the bending strips: `installGuideLines` makes the car's lines of this kind.

#include <memory>

#include "vehicle/car/trajectory.h"
#include "vehicle/mirrors/reverse_trajectory2.h"

namespace vesk {

class GuideLine : public TrajectoryLine {
public:
    explicit GuideLine(const TrajectoryLineSettings& s);
    void SetVisible(bool visible) override { lines_.visible(visible); }
    bool visible() const override { return lines_.visible(); }
    void UpdateSteer(float steering) override { lines_.Update(steering); }
    const ReverseTrajectory2& lines() const { return lines_; }

private:
    ReverseTrajectory2 lines_;
};

/// From now on the lesson car's guide lines are `GuideLine`s.
void installGuideLines();

}  // namespace vesk
