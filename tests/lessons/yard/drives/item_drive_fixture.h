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

/// The model learner's view of the driver's screen.
class DriverScreen : public learner::TouchScreen {
public:
    explicit DriverScreen(drive::Driver& driver) : driver_(driver) {}
    ui::Element* find(std::initializer_list<std::string_view> path) override { return driver_.findVisible(path); }
    void touch(ui::PointerAction action, int finger, Vec2 point) override { driver_.finger(action, finger, point); }

private:
    drive::Driver& driver_;
};

class ItemDrive {
public:
    explicit ItemDrive(const YardRun& run) : yard_(run) {
        if (!yard_.started() || !yard_.k2()) return;
        env_ = yard_.k2()->curEnv;
        if (env_) plan_ = planOf(*env_);
        // The part is made in the lesson's first frame.
        yard_.seconds(0.1f);
    }

    bool ready() { return env_ && plan_ && yard_.k2() && yard_.k2()->subLesson; }
    YardLesson& yard() { return yard_; }
    K2& lesson() { return *yard_.k2(); }
    template <class Env>
    const Env& env() const {
        return dynamic_cast<const Env&>(*env_);
    }
    const planner::Plan& plan() const { return *plan_; }
    LessonMainWindow& window() { return *yard_.window(); }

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

    /// Places the car `by` m off the plan (area frame, x across, z along) for the rest of the drive.
    void shift(Vec2 by) { shift_ = by; }

    /// Carries the car along the plan until `until` holds, then lets it stand with no speed; false when the plan
    /// ends first. The move that ends at required stop `overrunStop` (1 is the first) runs on `overrun` metres.
    bool glide(const std::function<bool(const GlidePoint&)>& until, int overrunStop = 0, float overrun = 0) {
        GlidePoint at;
        at.pose = plan_->start;
        for (std::size_t i = 0; i < plan_->steps.size(); ++i) {
            const auto& step = plan_->steps[i];
            if (step.kind == planner::Step::Kind::Hold) {
                stand(std::max(step.hold.seconds, 0.7f));
                if (step.hold.required) ++at.requiredStops;
                if (until(at)) return true;
                continue;
            }
            const auto& move = step.move;
            bool beforeStop = i + 1 < plan_->steps.size() && plan_->steps[i + 1].kind == planner::Step::Kind::Hold &&
                              plan_->steps[i + 1].hold.required;
            float length = move.length + (beforeStop && at.requiredStops + 1 == overrunStop ? overrun : 0);
            planner::CarPose from = at.pose;
            for (float s = 0; s < length; s += kGlideStep) {
                at.pose = plan_->advance(from, move, s);
                at.front = at.pose.toArea({0, plan_->car.frontZ}) + shift_;
                place(at.pose, move.direction);
                if (until(at)) {
                    stand(0);
                    return true;
                }
            }
            at.pose = plan_->advance(from, move, move.length);
        }
        return false;
    }
    /// A point of the car (in its own frame) in the area, where the glide has it.
    Vec2 point(const GlidePoint& at, planner::CarPoint p) const { return at.pose.toArea(plan_->car.point(p)) + shift_; }

    void stand(float seconds) {
        if (auto* body = rigidbody()) body->body().setVelocity(Vec3(0));
        yard_.seconds(seconds);
    }

    // The learner's fingers, through the window as the screen would report them.
    void gear(GearEnum g) { window().OnGearChanged(g); }
    void readyToDrive(GearEnum g) {
        window().OnHandBreakChanged(false);
        window().OnBreakChanged(0);
        gear(g);
        window().OnClutchChanged(1);
    }
    void steer(float value) { window().OnSteerWheelChanged(EventType::Drag, value); }
    void brake() {
        window().OnClutchChanged(0);
        window().OnBreakChanged(1);
    }
    void throttle(bool pressed) {
        window().OnButtonClicked(LessonMainWindow::ElementType::Throttle,
                                 pressed ? EventType::PointerDown : EventType::PointerUp);
    }
    void signal(TurnLightState state) { window().OnLightStateChanged(state); }
    void handbrake(bool pulled) { window().OnHandBreakChanged(pulled); }

private:
    physics::Rigidbody* rigidbody() {
        auto* car = yard_.car();
        return car && car->controller() ? car->controller()->rigidbody() : nullptr;
    }
    void place(const planner::CarPose& pose, planner::Direction direction) {
        auto* car = yard_.car();
        const float yaw = glm::degrees(pose.heading);
        Vec2 p = pose.position + shift_;
        SpawnPoint at{env_->ToWorldPos({p.x, 0, p.y}), env_->ToWorldRot({0, yaw, 0})};
        at.position.y = car->object().position().y;
        car->Set(at);
        Vec2 f = pose.forward() * (direction == planner::Direction::Forward ? kGlideSpeed : -kGlideSpeed);
        if (auto* body = rigidbody()) body->body().setVelocity(env_->ToWorldDir({f.x, 0, f.y}));
        yard_.driver().step(1);
    }

    YardLesson yard_;
    const EnvData* env_ = nullptr;
    std::optional<planner::Plan> plan_;
    Vec2 shift_{0.0f};
};

}  // namespace vesk::testing
