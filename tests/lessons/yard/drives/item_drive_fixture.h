#pragma once
// Side parking, the slope and the curves in the real program, carried along the demonstrator's own plan as the
// reverse-parking drives are (the car placed a little further each frame and given that speed), so that a test can
// reach any place of an item and drive the rest with the driving screen's controls.

#include <functional>
#include <optional>

#include "content/cars/car_rig.h"
#include "content/planner/curve.h"
#include "content/planner/side_parking.h"
#include "content/planner/slope.h"
#include "learner/model_learner.h"
#include "lessons/yard/chefang/che_fang.h"
#include "lessons/yard/podao/po_dao.h"
#include "lessons/yard/quxian/qu_xian.h"
#include "yard_lesson_fixture.h"

namespace vesk::testing {

inline std::optional<planner::Plan> planOf(const EnvData& area) {
    const auto dims = content::CarDimensions::saloon();
    const auto car = planner::CarShape::of(dims);
    if (auto* bay = dynamic_cast<const CheFangEnvData*>(&area)) return planner::planSideParking(*bay, car);
    if (auto* slope = dynamic_cast<const PoDaoEnvData*>(&area)) return planner::planSlope(*slope, car);
    if (auto* curve = dynamic_cast<const QuXianEnvData*>(&area))
        return planner::planCurve(*curve, car, dims.driverEye.x);
    return std::nullopt;
}

/// Side parking, the slope or the curves carried along the demonstrator's plan, or driven by the model learner.
class ItemDrive : public GlideDrive {
public:
    explicit ItemDrive(const YardRun& run) : GlideDrive(run, planOf) {}

    K2& lesson() { return *yard_.k2(); }
    template <class Env>
    const Env& env() const {
        return dynamic_cast<const Env&>(*env_);
    }

    /// The driven part's phase as a number, -1 before the first.
    int phase() {
        auto* part = lesson().subLesson.get();
        auto number = [](auto phase, auto invalid) { return phase == invalid ? -1 : static_cast<int>(phase); };
        if (auto* p = dynamic_cast<CheFangExam*>(part))
            return number(p->phaseDetection()->phase(), CheFangPhase::Invalid);
        if (auto* p = dynamic_cast<CheFangExercise*>(part))
            return number(p->phaseDetection()->phase(), CheFangPhase::Invalid);
        if (auto* p = dynamic_cast<PoDaoExam*>(part)) return number(p->phaseDetection()->phase(), PoDaoPhase::Invalid);
        if (auto* p = dynamic_cast<PoDaoExercise*>(part))
            return number(p->phaseDetection()->phase(), PoDaoPhase::Invalid);
        if (auto* p = dynamic_cast<QuXianExam*>(part))
            return number(p->phaseDetection()->phase(), QuXianPhase::Invalid);
        if (auto* p = dynamic_cast<QuXianExercise*>(part))
            return number(p->phaseDetection()->phase(), QuXianPhase::Invalid);
        return -1;
    }
    template <class Phase>
    bool in(Phase phase) {
        return this->phase() == static_cast<int>(phase);
    }

    /// Lets the model learner drive `plan` with its fingers until `until` holds or the plan is driven; false when
    /// the plan ends first.
    bool learn(planner::Plan plan, const std::function<bool()>& until, float longest = 200) {
        DriverScreen screen(yard_.driver());
        learner::ModelLearner learner(screen);
        learner.follow(std::move(plan), *env_, *yard_.car());
        for (int frame = 0; frame < static_cast<int>(longest * kFramesASecond); ++frame) {
            if (until()) {
                learner.letGo();
                return true;
            }
            if (learner.arrived()) break;
            learner.update(1.0f / kFramesASecond);
            yard_.driver().step(1);
        }
        learner.letGo();
        return until();
    }
};

}  // namespace vesk::testing
