#include "learner/pilot.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "vehicle/controls/steering_wheel_view.h"

namespace vesk::learner {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kPi = 3.14159265f;
constexpr float kSampleSpacing = 0.02f;  // m between the planned poses compared with the car
constexpr float kLeadIn = 3.0f;          // m before the first leg's start that the car may stand
constexpr float kLeadInLater = 0.5f;     // m before a later leg's start
constexpr float kRunOut = 1.5f;          // m past a leg's end
constexpr int kLookBack = 15;            // samples behind the last nearest one searched
constexpr int kLookAhead = 40;           // samples ahead
constexpr float kSettleDistance = 1.2f;  // 1/m: how briskly an offset is taken out, as a natural frequency
constexpr float kStillSpeed = 0.02f;     // m/s under which the car stands
constexpr float kStillSeconds = 0.1f;    // s under it before the car counts as standing
constexpr float kBrakeLead = 0.06f;      // s from the decision to brake to the brake acting
constexpr float kBrakeDecel = 2.5f;      // m/s² the brake takes off a creep
constexpr float kShortestStand = 0.3f;   // s at a stop the item does not time
constexpr float kControlsSettle = 0.3f;  // s of standing with everything set before moving off
// s to turn the wheel by one unit of steering
constexpr float kWheelSecondsPerUnit = SteeringWheelView::kMaxAngleCar / Hands::kWheelDegreesPerSecond;

constexpr float kHillStartSpeed = 0.4f;  // m/s at which the throttle comes off again after a hill start
constexpr float kHillStartLongest = 3;   // s the throttle is held at most for it

constexpr float kCreepGain = 6.0f;       // 1/m: how fast the clutch's bite follows a speed error, per m/s
constexpr float kCreepBrakeGain = 2.0f;  // s/m: brake for each m/s over the pace

float wrap(float a) {
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return a;
}

planner::Move moveOf(const planner::RouteLeg& leg) {
    return {leg.direction, leg.steering, leg.length};
}
}  // namespace

void Creep::start() {
    hold_ = 1;
    gas_ = false;
    slowFor_ = slowingFor_ = lastSpeed_ = 0;
    apply();
}

void Creep::update(float speed, float seconds) {
    float over = std::abs(speed) - speed_;
    // The idle alone does not climb a slope: a touch of the throttle, as a learner gives it, and at once when the
    // car keeps losing its pace.
    bool wasGas = gas_;
    const bool slow = hold_ >= 1 && std::abs(speed) < kGasBelow * speed_;
    slowFor_ = slow ? slowFor_ + seconds : 0;
    slowingFor_ = slow && std::abs(speed) < lastSpeed_ ? slowingFor_ + seconds : 0;
    lastSpeed_ = std::abs(speed);
    if (throttleWhenSlow && (slowFor_ > kGasAfter || slowingFor_ > kGasWhenSlowingAfter)) gas_ = true;
    if (std::abs(speed) > kGasUntil * speed_) gas_ = false;
    if (gas_ != wasGas) hands_.throttle(gas_);
    // The bite sets where the idle settles, so it is eased in; the brake acts at once, so it goes by the excess.
    if (hands_.hasClutch())
        hold_ = std::clamp(hold_ - kCreepGain * over * seconds, 0.0f, 1.0f);
    else
        hold_ = 1 - std::clamp(kCreepBrakeGain * over / kMostBrake, 0.0f, 1.0f);
    apply();
}

void Creep::apply() {
    if (hands_.hasClutch()) {
        hands_.brake(0);
        hands_.clutch(kLowestBite + (1 - kLowestBite) * hold_);
    } else {
        hands_.brake(kMostBrake * (1 - hold_));
    }
}

Pilot::Pilot(Hands& hands, planner::Plan plan, float carLockDegrees, float pace)
    : hands_(hands),
      creep_(hands, pace),
      plan_(std::move(plan)),
      route_(planner::writeRoute(plan_)),
      carLock_(carLockDegrees) {
    if (route_.legs.empty()) stage_ = Stage::Done;
    buildSamples();
    buildActions();
}

void Pilot::buildActions() {
    // A move is a leg of its own; a stand's line acts as the next leg begins.
    std::vector<int> legOfStep(plan_.steps.size());
    int legs = 0;
    for (std::size_t k = 0; k < plan_.steps.size(); ++k) {
        legOfStep[k] = legs;
        if (plan_.steps[k].kind == planner::Step::Kind::Move) ++legs;
    }
    for (const auto& cue : plan_.cues) {
        if (!cue.controls.any() || cue.step < 0 || static_cast<std::size_t>(cue.step) >= plan_.steps.size()) continue;
        Action a{legOfStep[static_cast<std::size_t>(cue.step)], 0, cue.controls};
        if (cue.event.kind == planner::CueEvent::Kind::PointCrosses)
            if (auto d = plan_.eventDistance(cue)) a.distance = *d;
        actions_.push_back(a);
    }
    // In the order the car reaches them; lines at one point keep the plan's order.
    for (std::size_t i = 1; i < actions_.size(); ++i)
        for (std::size_t k = i; k > 0; --k) {
            const Action &a = actions_[k - 1], &b = actions_[k];
            if (a.leg < b.leg || (a.leg == b.leg && a.distance <= b.distance)) break;
            std::swap(actions_[k - 1], actions_[k]);
        }
}

void Pilot::act() {
    while (nextAction_ < actions_.size()) {
        const Action& a = actions_[nextAction_];
        bool reached =
            leg_ > a.leg || (leg_ == a.leg && (a.distance <= 0 || (stage_ != Stage::Prepare && along_ >= a.distance)));
        if (!reached) return;
        if (a.controls.headlight) hands_.headlight(*a.controls.headlight);
        if (a.controls.horn) hands_.horn();
        ++nextAction_;
    }
}

void Pilot::buildSamples() {
    samples_.clear();
    nearest_ = 0;
    if (leg_ >= legs()) return;
    const auto& leg = route_.legs[static_cast<std::size_t>(leg_)];
    auto move = moveOf(leg);
    float before = leg_ == 0 ? kLeadIn : kLeadInLater;
    for (float s = -before; s <= leg.length + kRunOut; s += kSampleSpacing) {
        auto pose = plan_.advance(leg.from, move, s);
        samples_.push_back({s, pose.toArea({0, plan_.car.rearAxleZ()}), pose.heading});
        if (s <= 0) nearest_ = samples_.size() - 1;
    }
}

float Pilot::progress(const CarSeen& car) {
    if (samples_.empty()) return 0;
    Vec2 rear = car.pose.toArea({0, plan_.car.rearAxleZ()});
    std::size_t from = nearest_ > kLookBack ? nearest_ - kLookBack : 0;
    std::size_t to = std::min(samples_.size(), nearest_ + kLookAhead);
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = from; i < to; ++i) {
        float d = glm::distance(rear, samples_[i].rear);
        if (d < best) best = d, nearest_ = i;
    }
    const auto& at = samples_[nearest_];
    planner::CarPose ref{at.rear, at.heading};
    offset_ = glm::dot(rear - at.rear, ref.right());
    worstOffset_ = std::max(worstOffset_, std::abs(offset_));
    headingError_ = wrap(car.pose.heading - at.heading);
    along_ = at.s;
    return along_;
}

bool Pilot::stopsAfter(int leg) const {
    if (leg + 1 >= legs()) return true;
    const auto& here = route_.legs[static_cast<std::size_t>(leg)];
    const auto& next = route_.legs[static_cast<std::size_t>(leg + 1)];
    return here.stopAfter || here.direction != next.direction || here.gear != next.gear;
}

GearEnum Pilot::gearFor(const planner::RouteLeg& leg) {
    bool automatic = hands_.automatic();
    switch (leg.gear) {
        case planner::GearIntent::Reverse: return GearEnum::GearR;
        case planner::GearIntent::Neutral: return GearEnum::GearN;
        case planner::GearIntent::Forward: break;
    }
    return automatic ? GearEnum::GearD : GearEnum::Gear1;
}

float Pilot::steering(const planner::RouteLeg& leg, float headingError) const {
    float wheelbase = plan_.car.wheelbase;
    float lock = route_.lockDegrees / kDegreesPerRadian;
    float planned = leg.steering == 0 ? 0.0f : std::copysign(std::tan(std::abs(leg.steering) * lock), leg.steering);
    float sign = leg.direction == planner::Direction::Forward ? 1.0f : -1.0f;
    // In the distance gone, the offset obeys e'' = (curvature - planned curvature): damp it critically.
    // A longer wheelbase needs the wheel turned further for the same curvature, so the hands lag behind more: it
    // takes an offset out more gently than the saloon, or it weaves.
    const float k = kSettleDistance * std::min(1.0f, planner::CarShape{}.wheelbase / wheelbase);
    float correction = -(k * k * offset_ + 2 * k * sign * headingError);
    float curvature = planned / wheelbase + correction;
    float angle = std::atan(wheelbase * curvature) * kDegreesPerRadian;
    return std::clamp(angle / carLock_, -1.0f, 1.0f);
}

void Pilot::brakeHard() {
    hands_.throttle(false);
    hands_.brake(1);
    if (hands_.hasClutch()) hands_.clutch(0);
}

void Pilot::signal(int leg, float distance) {
    if (leg < 0 || leg >= legs()) return;
    int wanted = planner::switchesAt(plan_, route_.legs[static_cast<std::size_t>(leg)].step, distance).turnSignal;
    if (wanted == signalWanted_) return;
    signalWanted_ = wanted;
    hands_.turnSignal(wanted);
}

void Pilot::hillStart(const CarSeen& car, float seconds) {
    if (!hillStart_) return;
    throttleFor_ += seconds;
    bool forward = route_.legs[static_cast<std::size_t>(leg_)].direction == planner::Direction::Forward;
    bool going = (forward ? car.speed : -car.speed) > kHillStartSpeed;
    if (going || throttleFor_ > kHillStartLongest) {
        // The creep takes the throttle over: it may want it still, up a slope.
        hillStart_ = false;
        hands_.throttle(creep_.throttling());
        return;
    }
    hands_.throttle(true);
}

void Pilot::prepare(const CarSeen& car, float seconds) {
    const auto& leg = route_.legs[static_cast<std::size_t>(leg_)];
    brakeHard();
    signal(leg_, 0);
    progress(car);
    hands_.steer(steering(leg, headingError_));
    GearEnum gear = gearFor(leg);
    if (hands_.gear() != gear) {
        hands_.shift(gear);
        settle_ = 0;
        return;
    }
    if (hands_.handbrakePulled()) {
        hands_.handbrake(false);
        fromHandbrake_ = true;
        settle_ = 0;
        return;
    }
    if (!hands_.wheelThere()) {
        settle_ = 0;
        return;
    }
    settle_ += seconds;
    if (settle_ < kControlsSettle) return;
    creep_.throttleWhenSlow = !creepAlone;
    creep_.start();
    if (throttleOnMoveOff) {
        hands_.throttle(true);
        throttleTouched_ = true;
    }
    // From a stand held on the handbrake (a stop the instructor pulls it at, or where the last route left the car),
    // as from a hill.
    hillStart_ = fromHandbrake_ || (leg_ > 0 && route_.legs[static_cast<std::size_t>(leg_ - 1)].handbrakeAtStop);
    fromHandbrake_ = false;
    throttleFor_ = 0;
    stage_ = Stage::Go;
}

void Pilot::go(const CarSeen& car, float seconds) {
    if (throttleTouched_) {
        hands_.throttle(false);
        throttleTouched_ = false;
    }
    creep_.update(car.speed, seconds);
    hillStart(car, seconds);
    const auto& leg = route_.legs[static_cast<std::size_t>(leg_)];
    float remaining = leg.length - progress(car);
    signal(leg_, std::max(0.0f, along_));
    float wheel = steering(leg, headingError_);
    bool stops = stopsAfter(leg_);
    if (!stops) {
        // Turn for the next leg on the move, half the turn before its start and half after.
        const auto& next = route_.legs[static_cast<std::size_t>(leg_ + 1)];
        float turning = std::abs(next.steering - leg.steering) * route_.lockDegrees / carLock_ * kWheelSecondsPerUnit;
        if (remaining < std::abs(car.speed) * turning / 2) wheel = steering(next, headingError_);
        if (remaining <= 0) {
            ++leg_;
            buildSamples();
            return;
        }
    }
    hands_.steer(wheel);
    if (!stops) return;
    float v = std::abs(car.speed);
    if (remaining <= v * kBrakeLead + v * v / (2 * kBrakeDecel)) {
        hillStart_ = false;
        hands_.throttle(false);
        brakeHard();
        stage_ = Stage::Braking;
        stillFor_ = 0;
    }
}

void Pilot::update(const CarSeen& car, float seconds) {
    hands_.update(seconds);
    if (stage_ == Stage::Done || leg_ >= legs()) {
        stage_ = Stage::Done;
        brakeHard();
        return;
    }
    act();
    switch (stage_) {
        case Stage::Prepare: prepare(car, seconds); break;
        case Stage::Go: go(car, seconds); break;
        case Stage::Braking:
            brakeHard();
            progress(car);
            stillFor_ = std::abs(car.speed) < kStillSpeed ? stillFor_ + seconds : 0;
            if (stillFor_ >= kStillSeconds) {
                const auto& leg = route_.legs[static_cast<std::size_t>(leg_)];
                standFor_ = std::max(kShortestStand, leg.standSeconds);
                stage_ = Stage::Stand;
            }
            break;
        case Stage::Stand:
            brakeHard();
            if (route_.legs[static_cast<std::size_t>(leg_)].handbrakeAtStop) hands_.handbrake(true);
            signal(leg_ + 1, 0);
            standFor_ -= seconds;
            if (standFor_ > 0) break;
            ++leg_;
            buildSamples();
            settle_ = 0;
            stage_ = leg_ >= legs() ? Stage::Done : Stage::Prepare;
            break;
        case Stage::Done: break;
    }
}

bool Pilot::park(const CarSeen& car, float seconds) {
    hands_.update(seconds);
    brakeHard();
    stillFor_ = std::abs(car.speed) < kStillSpeed ? stillFor_ + seconds : 0;
    if (stillFor_ < kStillSeconds) return false;
    hands_.handbrake(true);
    return hands_.handbrakePulled();
}

std::string Pilot::where() const {
    if (stage_ == Stage::Done) return "at the end of the route";
    if (leg_ >= legs()) return "past the route";
    const auto& leg = route_.legs[static_cast<std::size_t>(leg_)];
    const char* doing = stage_ == Stage::Prepare   ? "getting ready for"
                        : stage_ == Stage::Go      ? "driving"
                        : stage_ == Stage::Braking ? "stopping at the end of"
                                                   : "standing at the end of";
    return fmt::format("{} leg {} of {} ({} {:.2f} m, {:.2f} m gone, {:.2f} m off the line)", doing, leg_ + 1, legs(),
                       leg.direction == planner::Direction::Forward ? "forward" : "backward", leg.length, along_,
                       offset_);
}

}  // namespace vesk::learner
