/*
 * Makes the car's line factory produce `GuideLine`s, which pass every call on to the bending
 * strips.
 */
#include "vehicle/mirrors/guide_line.h"

namespace vesk {

GuideLine::GuideLine(const TrajectoryLineSettings& s)
    : lines_(*s.parent, s.maxSteerAngle, s.anchor, s.forward, s.wheelWidth, s.wheelBase, s.length) {}

void installGuideLines() {
    TrajectoryLines::create = [](const TrajectoryLineSettings& s) -> std::unique_ptr<TrajectoryLine> {
        // The `GuideLine` constructor dereferences `parent`, so a null one ends here.
        if (!s.parent) return nullptr;
        return std::make_unique<GuideLine>(s);
    };
}

}  // namespace vesk
