#include "learner/road_pilot.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "vehicle/input/car_utils.h"

namespace vesk::learner {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kSampleStep = 1.0f;      // m between the path's points
constexpr int kLookBack = 5;             // points behind the last nearest one searched
constexpr int kLookAhead = 20;           // points ahead
constexpr float kAimLeast = 4.0f;        // m ahead of the rear axle the learner aims at, at a crawl
constexpr float kAimPerSpeed = 0.9f;     // s: further at speed
constexpr float kAimMost = 9.0f;         // m
constexpr float kPaceBelow = 0.25f;      // m/s under the pace before the throttle goes down
constexpr float kPaceAbove = 1.2f;       // m/s over it before the brake is touched
constexpr float kTouch = 0.4f;           // s of a brake touch the item asks for
constexpr float kCheckTouch = 0.15f;     // s of a touch that only checks the pace
constexpr float kAutomaticTouch = 0.3f;  // of the automatic car's brake slider
constexpr float kStopDecel = 2.0f;       // m/s² the learner brakes for when stopping at a place
constexpr float kStillSpeed = 0.02f;     // m/s under which the car stands
constexpr float kStillSeconds = 0.3f;    // s standing before the car counts as stood
constexpr float kSignalHold = 3.3f;      // s a signal is on before the car moves off
constexpr float kSettle = 0.25f;         // s between the steps of moving off
constexpr float kCreepPace = 0.6f;       // m/s the car is let go at, to the first metres
constexpr float kSettleIn = 0.5f;        // s in the seat before the first control is touched
constexpr float kStopShort = 1.5f;       // m before a stop line the car front stands at a red light
constexpr float kInside = 0.6f;          // m past an item's start where the learner does what the item asks

float evaluate(const std::vector<std::pair<float, float>>& keys, float at) {
    if (keys.empty()) return 0;
    if (at <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (at > keys[i].first) continue;
        auto [a0, v0] = keys[i - 1];
        auto [a1, v1] = keys[i];
        float u = a1 > a0 ? (at - a0) / (a1 - a0) : 1.0f;
        return v0 + (v1 - v0) * u;
    }
    return keys.back().second;
}
}  // namespace

RoadPlan RoadPlan::of(const EduPathData& demonstration, float startAt, bool endsStanding) {
    RoadPlan plan;
    plan.endsStanding = endsStanding;
    const SplinePath* path = demonstration.splineContainer.get();
    if (!path) return plan;
    const float length = path->length();
    const int n = std::max(2, static_cast<int>(std::ceil(length / kSampleStep)) + 1);
    for (int i = 0; i < n; ++i) plan.path.push_back(path->position(static_cast<float>(i) / static_cast<float>(n - 1)));
    // The demonstration moves at 2v m/s.
    for (auto [t, v] : demonstration.speed.points) plan.speed.emplace_back(t * length, 2 * v);
    K3SplineUIData last = K3SplineUIData::Default();
    using Kind = RoadStep::Kind;
    for (auto [t, packed] : demonstration.ui.points) {
        K3SplineUIData cue{packed};
        float at = std::max(t * length, startAt + kInside);
        if (cue.LookLeftRight() == -1 || cue.LookLeftRight() == 1)
            plan.steps.push_back({at, Kind::Look, cue.LookLeftRight()});
        if (cue.TurnLight() != last.TurnLight()) plan.steps.push_back({at, Kind::Signal, cue.TurnLight()});
        if (cue.Gear() != last.Gear()) plan.steps.push_back({at, Kind::Shift, cue.Gear()});
        if (cue.CarBreak() == 1 && last.CarBreak() != 1) plan.steps.push_back({at, Kind::Brake, 1});
        if (cue.HandBreak() != last.HandBreak() && cue.HandBreak() == 1) plan.steps.push_back({at, Kind::Handbrake, 1});
        last = cue;
    }
    return plan;
}

RoadPilot::RoadPilot(Hands& hands, RoadPlan plan, float lockDegrees)
    : hands_(hands), plan_(std::move(plan)), lock_(lockDegrees) {
    if (plan_.path.size() < 2) stage_ = Stage::Done;
}

float RoadPilot::progress(const RoadCarSeen& car) {
    const Vec3 front = car.position + car.forward * kFrontOffset;
    std::size_t from = nearest_ > kLookBack ? nearest_ - kLookBack : 0;
    std::size_t to = std::min(plan_.path.size(), nearest_ + kLookAhead);
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = from; i < to; ++i) {
        Vec3 d = plan_.path[i] - front;
        float dd = d.x * d.x + d.z * d.z;
        if (dd < best) best = dd, nearest_ = i;
    }
    // Along the segment from the nearest point, so that progress runs smoothly between points.
    std::size_t i = std::min(nearest_, plan_.path.size() - 2);
    Vec3 a = plan_.path[i], b = plan_.path[i + 1];
    Vec3 seg = b - a;
    seg.y = 0;
    float len = glm::length(seg);
    Vec3 rel = front - a;
    rel.y = 0;
    float u = len > 0 ? glm::dot(rel, seg) / (len * len) : 0;
    Vec3 right = len > 0 ? glm::cross(kUp, seg / len) : Vec3(0);
    offset_ = glm::dot(rel, right);
    along_ = (static_cast<float>(i) + u) * kSampleStep;
    return along_;
}

float RoadPilot::targetSpeed(float at) const {
    return evaluate(plan_.speed, at - kFrontOffset);
}

void RoadPilot::steer(const RoadCarSeen& car) {
    const Vec3 rear = car.position - car.forward * kHalfWheelbase;
    const float speed = std::abs(car.speed);
    const float aim = std::clamp(kAimLeast + kAimPerSpeed * speed, kAimLeast, kAimMost);
    // The point of the path `aim` m from the rear axle, searched forward from the nearest one.
    Vec3 target = plan_.path.back();
    for (std::size_t i = nearest_; i < plan_.path.size(); ++i) {
        Vec3 d = plan_.path[i] - rear;
        if (d.x * d.x + d.z * d.z >= aim * aim) {
            target = plan_.path[i];
            break;
        }
    }
    Vec3 to = target - rear;
    to.y = 0;
    float distance = glm::length(to);
    if (distance < 0.5f) return;
    Vec3 f{car.forward.x, 0, car.forward.z};
    f = glm::normalize(f);
    // Positive when the target lies to the right, as the wheel's positive turn is.
    float sine = glm::dot(glm::cross(f, to / distance), kUp);
    float angle = std::atan(2 * kWheelbase * sine / distance) * kDegreesPerRadian;
    hands_.steer(std::clamp(angle / lock_, -1.0f, 1.0f));
}

GearEnum RoadPilot::gearOf(int number) {
    if (hands_.automatic()) return number == 0 ? GearEnum::GearN : GearEnum::GearD;
    GearEnum g = CarUtils::GetGear(number);
    return g == GearEnum::Count ? GearEnum::Gear1 : g;
}

void RoadPilot::startShift(GearEnum gear) {
    if (hands_.gear() == gear) return;
    shiftTo_ = gear;
    shifting_ = hands_.hasClutch() ? Shifting::ClutchDown : Shifting::Lever;
}

void RoadPilot::shiftWork() {
    switch (shifting_) {
        case Shifting::ClutchDown:
            hands_.throttle(false);
            hands_.clutch(0);
            shifting_ = Shifting::Lever;
            break;
        case Shifting::Lever:
            hands_.shift(shiftTo_);
            if (hands_.gear() == shiftTo_) shifting_ = hands_.hasClutch() ? Shifting::ClutchUp : Shifting::None;
            break;
        case Shifting::ClutchUp:
            hands_.clutch(1);
            shifting_ = Shifting::None;
            break;
        case Shifting::None: break;
    }
}

void RoadPilot::doStep(const RoadStep& step) {
    using Kind = RoadStep::Kind;
    switch (step.kind) {
        case Kind::Look: hands_.look(step.value < 0); break;
        case Kind::Signal: wantSignal_ = static_cast<TurnLightState>(step.value); break;
        case Kind::Shift:
            if (stage_ != Stage::Prepare) startShift(gearOf(step.value));
            break;
        case Kind::Brake: brakeFor_ = kTouch; break;
        case Kind::Handbrake: break;  // the learner pulls it once it stands
    }
}

void RoadPilot::holdPace(const RoadCarSeen& car, float target, float seconds) {
    const bool manual = hands_.hasClutch();
    if (brakeFor_ > 0) {
        brakeFor_ -= seconds;
        hands_.throttle(false);
        hands_.brake(manual ? 1.0f : kAutomaticTouch);
        if (brakeFor_ <= 0) hands_.brake(0);
        return;
    }
    if (car.speed > target + kPaceAbove) {
        brakeFor_ = kCheckTouch;
        return;
    }
    hands_.throttle(car.speed < target - kPaceBelow);
}

bool RoadPilot::holdAtLight(const RoadCarSeen& car) {
    if (!plan_.stopLine || !lightSeen_ || ignoreLight_ || along_ >= *plan_.stopLine) return false;
    const auto light = lightSeen_();
    const float gap = *plan_.stopLine - kStopShort - along_;
    const float v = std::max(car.speed, 0.0f);
    const float stopping = v * v / (2 * kStopDecel);
    // Green, or no light in sight, lets it on; so does a yellow too close to stop for.
    bool against = light == TrafficLightState::Red || light == TrafficLightState::Yellow;
    if (light == TrafficLightState::Yellow && !holding_ && gap < stopping) against = false;
    if (!against || gap > stopping + 2.0f) {
        if (holding_) hands_.brake(0);
        holding_ = false;
        return false;
    }
    holding_ = true;
    if (v < kStillSpeed * 10) waitedAtLight_ = true;
    hands_.throttle(false);
    hands_.brake(gap < 1.0f || v < 1.0f || gap < stopping ? 1.0f : 0.6f);
    return true;
}

void RoadPilot::update(const RoadCarSeen& car, float seconds) {
    hands_.update(seconds);
    if (stage_ == Stage::Done) return;
    progress(car);
    steer(car);
    const bool manual = hands_.hasClutch();
    // The stalk is set again until it shows what the learner wants.
    if (hands_.turnSignalState() != static_cast<int>(wantSignal_)) hands_.turnSignal(static_cast<int>(wantSignal_));
    if (stage_ == Stage::Prepare) {
        waited_ += seconds;
        signalWait_ -= seconds;
        switch (prepareStage_) {
            case -1:
                // Settling in behind the wheel before anything is touched.
                if (waited_ >= kSettleIn) prepareStage_ = 0;
                break;
            case 0:
                // What the first cue asks for while the car still stands: the look and the signal.
                // Moving off itself puts in the gear and lets the handbrake off.
                while (nextStep_ < plan_.steps.size() && plan_.steps[nextStep_].at <= along_ + 0.5f) {
                    const auto& s = plan_.steps[nextStep_++];
                    if (s.kind == RoadStep::Kind::Signal && s.value != 0) signalWait_ = kSignalHold;
                    if (s.kind == RoadStep::Kind::Look || s.kind == RoadStep::Kind::Signal) doStep(s);
                }
                if (manual)
                    hands_.clutch(0);
                else
                    hands_.brake(1);
                prepareStage_ = 1, waited_ = 0;
                break;
            case 1:
                if (waited_ < kSettle) break;
                hands_.shift(manual ? GearEnum::Gear1 : GearEnum::GearD);
                if (hands_.gear() == (manual ? GearEnum::Gear1 : GearEnum::GearD)) prepareStage_ = 2, waited_ = 0;
                break;
            case 2:
                if (waited_ < kSettle) break;
                hands_.handbrake(false);
                if (!hands_.handbrakePulled() && signalWait_ <= 0) prepareStage_ = 3, waited_ = 0;
                break;
            default:
                if (manual)
                    hands_.clutch(1);
                else
                    hands_.brake(0);
                stage_ = Stage::Go;
                break;
        }
        return;
    }
    if (shifting_ != Shifting::None) {
        shiftWork();
        return;
    }
    const float length = static_cast<float>(plan_.path.size() - 1) * kSampleStep;
    while (nextStep_ < plan_.steps.size() && plan_.steps[nextStep_].at <= along_) doStep(plan_.steps[nextStep_++]);
    if (stage_ == Stage::Go) {
        const float remaining = length - along_;
        const float v = std::max(car.speed, 0.0f);
        const bool stopNow = plan_.endsStanding ? remaining < std::max(0.4f, v * v / (2 * kStopDecel)) : remaining < 0;
        if (stopNow) {
            stage_ = Stage::Stopping;
        } else if (holdAtLight(car)) {
            // Standing at the stop line until the light lets it on.
        } else {
            float target = std::max(targetSpeed(along_), along_ < kFrontOffset + 3 ? kCreepPace : 0.0f);
            holdPace(car, target, seconds);
        }
    }
    if (stage_ == Stage::Stopping) {
        hands_.throttle(false);
        hands_.brake(1);
        stillFor_ = std::abs(car.speed) < kStillSpeed ? stillFor_ + seconds : 0;
        if (stillFor_ > kStillSeconds) {
            if (plan_.endsStanding) hands_.handbrake(true);
            if (!plan_.endsStanding || hands_.handbrakePulled()) stage_ = Stage::Done;
        }
    }
}

bool RoadPilot::park(const RoadCarSeen& car, float seconds) {
    hands_.update(seconds);
    hands_.throttle(false);
    hands_.brake(1);
    stillFor_ = std::abs(car.speed) < kStillSpeed ? stillFor_ + seconds : 0;
    if (stillFor_ < kStillSeconds) return false;
    hands_.handbrake(true);
    return hands_.handbrakePulled();
}

std::string RoadPilot::where() const {
    const char* stage = stage_ == Stage::Prepare    ? "moving off"
                        : stage_ == Stage::Go       ? "driving"
                        : stage_ == Stage::Stopping ? "stopping"
                                                    : "done";
    return fmt::format("{} at {:.1f} m of the {:.0f} m path, {:.2f} m off it", stage, along_,
                       static_cast<float>(plan_.path.size() - 1) * kSampleStep, offset_);
}

}  // namespace vesk::learner
