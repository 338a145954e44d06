#include "learner/route_pilot.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace vesk::learner {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kLookAheadBase = 3.5f;              // m ahead of the rear axle that the learner steers for, at a stand
constexpr float kLookAheadPerSpeed = 0.6f;          // s: further ahead the faster
constexpr float kSpeedBand = 0.3f;                  // m/s either side of the pace where the learner lets the car roll
constexpr float kBrakeGain = 0.35f;                 // brake for each m/s too fast
constexpr float kLineStop = 1.2f;                   // m before the give-way line that the front stops
constexpr float kFrontFromMiddle = 2.25f;           // m
constexpr float kCorridor = 2.2f;                   // m either side of the way where a car counts as ahead
constexpr float kWatchAhead = 25;                   // m of the way ahead watched for cars
constexpr int kSearchBack = 10, kSearchAhead = 60;  // points round the last nearest one

Vec2 flat(Vec3 v) {
    return {v.x, v.z};
}
}  // namespace

RoutePilot::RoutePilot(Hands& hands, Way way, float wheelbase, float lockDegrees, std::function<bool()> clear)
    : hands_(hands), way_(std::move(way)), wheelbase_(wheelbase), lock_(lockDegrees), clear_(std::move(clear)) {
    distances_.push_back(0);
    for (std::size_t i = 1; i < way_.points.size(); ++i)
        distances_.push_back(distances_.back() + glm::length(flat(way_.points[i] - way_.points[i - 1])));
    length_ = distances_.empty() ? 0 : distances_.back();
    if (way_.giveWayAt < 0) entered_ = true;
}

Vec3 RoutePilot::pointAt(float s) const {
    if (way_.points.empty()) return Vec3(0);
    s = std::clamp(s, 0.0f, length_);
    auto it = std::lower_bound(distances_.begin(), distances_.end(), s);
    std::size_t i = static_cast<std::size_t>(std::distance(distances_.begin(), it));
    if (i == 0) return way_.points.front();
    if (i >= way_.points.size()) return way_.points.back();
    float span = distances_[i] - distances_[i - 1];
    float t = span > 0 ? (s - distances_[i - 1]) / span : 0;
    return glm::mix(way_.points[i - 1], way_.points[i], t);
}

float RoutePilot::paceAt(float s) const {
    if (way_.pace.empty()) return kCruise;
    auto it = std::lower_bound(distances_.begin(), distances_.end(), s);
    std::size_t i = std::min(way_.pace.size() - 1, static_cast<std::size_t>(std::distance(distances_.begin(), it)));
    return way_.pace[i];
}

void RoutePilot::locate(const OwnCar& car) {
    if (way_.points.empty()) return;
    std::size_t from = nearest_ > static_cast<std::size_t>(kSearchBack) ? nearest_ - kSearchBack : 0;
    std::size_t to = std::min(way_.points.size(), nearest_ + kSearchAhead);
    float best = 1e9f;
    for (std::size_t i = from; i < to; ++i) {
        float d = glm::length(flat(way_.points[i] - car.position));
        if (d < best) best = d, nearest_ = i;
    }
    along_ = distances_[nearest_];
}

void RoutePilot::update(const OwnCar& car, const std::vector<OtherCar>& others, float seconds) {
    hands_.update(seconds);
    locate(car);
    if (!prepared_) {
        // Foot on the brake, D in, handbrake off.
        hands_.brake(1);
        if (hands_.gear() != GearEnum::GearD) return hands_.shift(GearEnum::GearD);
        if (hands_.handbrakePulled()) return hands_.handbrake(false);
        prepared_ = true;
    }
    const float v = std::max(0.0f, car.speed);
    // Steer for a point ahead of the rear axle.
    Vec3 forward = glm::normalize(Vec3(car.forward.x, 0, car.forward.z));
    Vec3 right{forward.z, 0, -forward.x};
    Vec3 rear = car.position - forward * (wheelbase_ / 2);
    float ahead = kLookAheadBase + kLookAheadPerSpeed * v;
    Vec3 aim = pointAt(along_ + ahead);
    Vec3 to = aim - rear;
    to.y = 0;
    float distance = std::max(glm::length(to), 0.1f);
    float sine = glm::dot(to, right) / distance;
    float angle = std::atan(wheelbase_ * 2 * sine / distance) * kDegreesPerRadian;
    hands_.steer(std::clamp(angle / lock_, -1.0f, 1.0f));

    // Where the learner must be standing by: the give-way line while the ring is busy, behind the car in front.
    float front = along_ + kFrontFromMiddle;
    float stopIn = 1e9f;
    if (!entered_) {
        float line = way_.giveWayAt - kLineStop;
        bool clear = !clear_ || clear_();
        if (front > line - 0.5f && clear) entered_ = true;
        if (!entered_ && !clear) stopIn = line - front;
        if (front > way_.giveWayAt) entered_ = true;
    }
    for (const auto& other : others) {
        for (float s = 0; s <= kWatchAhead; s += 1) {
            Vec3 p = pointAt(along_ + s);
            if (glm::length(flat(other.position - p)) < kCorridor) {
                stopIn = std::min(stopIn, s - kGapAtStand);
                break;
            }
        }
    }
    float pace = paceAt(along_);
    // The pace that still stops in time.
    if (stopIn < 1e8f) pace = std::min(pace, std::sqrt(2 * kComfortBrake * std::max(0.0f, stopIn)));
    if (done()) pace = 0;
    doing_ = stopIn < 0.5f ? "waiting" : "driving";
    if (pace < 0.2f) {
        hands_.throttle(false);
        hands_.brake(1);
    } else if (v < pace - kSpeedBand) {
        hands_.brake(0);
        hands_.throttle(true);
    } else if (v > pace + kSpeedBand) {
        hands_.throttle(false);
        hands_.brake(std::clamp(kBrakeGain * (v - pace), 0.15f, 1.0f));
    } else {
        hands_.throttle(false);
        hands_.brake(0);
    }
}

std::string RoutePilot::where() const {
    return fmt::format("{} {:.1f} m of {:.1f} m along the way{}", doing_, along_, length_,
                       entered_ ? "" : ", before the give-way line");
}

}  // namespace vesk::learner
