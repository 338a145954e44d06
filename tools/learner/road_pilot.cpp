#include "learner/road_pilot.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace vesk::learner {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kPi = 3.14159265f;
constexpr float kReady = 0.6f;       // s to put in the gear and let go of the handbrake
constexpr float kStandShort = 1.0f;  // m before the hold place the car comes to stand
constexpr float kSlack = 0.3f;       // m/s under the target before the throttle goes on
constexpr float kOver = 0.6f;        // m/s over the target before the brake goes on
constexpr float kBrakeGain = 0.4f;   // brake for each m/s over
constexpr float kStill = 0.05f;      // m/s under which the car stands

float wrap(float a) {
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return a;
}
}  // namespace

RoadPilot::RoadPilot(Hands& hands, RoadPlan plan, float lockDegrees, float wheelbase, std::function<bool()> mayGo)
    : hands_(hands), plan_(std::move(plan)), lock_(lockDegrees), wheelbase_(wheelbase), mayGo_(std::move(mayGo)) {
    buildSamples();
    if (samples_.size() < 2) stage_ = Stage::Done;
}

void RoadPilot::buildSamples() {
    samples_.clear();
    const auto& pts = plan_.points;
    if (pts.size() < 2) return;
    float s = 0;
    samples_.push_back({0, pts[0], plan_.cruise});
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const Vec3 a = pts[i - 1], b = pts[i];
        const float len = glm::distance(a, b);
        const int n = std::max(1, static_cast<int>(std::ceil(len / kStep)));
        for (int k = 1; k <= n; ++k)
            samples_.push_back({s + len * k / n, a + (b - a) * (static_cast<float>(k) / n), 0});
        s += len;
    }
    // The speed a bend allows, from the turn of the route over a few metres either side.
    constexpr int kSpan = 4;
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const std::size_t a = i >= kSpan ? i - kSpan : 0, b = std::min(samples_.size() - 1, i + kSpan);
        float v = plan_.cruise;
        if (a > 0 && b + 1 < samples_.size() && a + 1 < i && i + 1 < b) {
            Vec3 d1 = samples_[i].p - samples_[a].p, d2 = samples_[b].p - samples_[i].p;
            float turn = std::abs(wrap(std::atan2(d2.x, d2.z) - std::atan2(d1.x, d1.z)));
            float run = samples_[b].s - samples_[a].s;
            if (turn > 1e-3f) {
                float radius = run / turn;
                v = std::clamp(std::sqrt(kSideGrip * radius), kSlowest, plan_.cruise);
            }
        }
        samples_[i].vmax = v;
    }
    // Slow down in time for each bend.
    for (std::size_t i = samples_.size() - 1; i-- > 0;) {
        const float ds = samples_[i + 1].s - samples_[i].s;
        samples_[i].vmax =
            std::min(samples_[i].vmax, std::sqrt(samples_[i + 1].vmax * samples_[i + 1].vmax + 2 * kEasing * ds));
    }
}

Vec3 RoadPilot::pointAt(float s) const {
    if (samples_.empty()) return Vec3(0);
    if (s >= samples_.back().s) {
        const Vec3 d = glm::normalize(samples_.back().p - samples_[samples_.size() - 2].p);
        return samples_.back().p + d * (s - samples_.back().s);
    }
    auto it = std::lower_bound(samples_.begin(), samples_.end(), s, [](const Sample& a, float v) { return a.s < v; });
    if (it == samples_.begin()) return it->p;
    auto prev = it - 1;
    const float u = (s - prev->s) / std::max(1e-4f, it->s - prev->s);
    return prev->p + (it->p - prev->p) * u;
}

float RoadPilot::targetSpeed() const {
    if (samples_.empty()) return 0;
    const std::size_t i = std::min(nearest_, samples_.size() - 1);
    float v = samples_[i].vmax;
    auto standBefore = [&](float at) {
        const float gap = at - kStandShort - along_;
        v = std::min(v, gap <= 0 ? 0.0f : std::sqrt(2 * kEasing * gap));
    };
    if (plan_.holdAt && along_ < *plan_.holdAt && mayGo_ && !mayGo_()) standBefore(*plan_.holdAt);
    standBefore(length() + kStandShort);
    return v;
}

void RoadPilot::prepare(float seconds) {
    prepareFor_ += seconds;
    hands_.throttle(false);
    hands_.brake(1);
    if (hands_.hasClutch()) {
        hands_.clutch(0);
        if (hands_.gear() != GearEnum::Gear2) hands_.shift(GearEnum::Gear2);
    } else if (hands_.gear() != GearEnum::GearD) {
        hands_.shift(GearEnum::GearD);
    }
    if (hands_.handbrakePulled()) hands_.handbrake(false);
    if (prepareFor_ < kReady) return;
    if (hands_.hasClutch()) hands_.clutch(1);
    hands_.brake(0);
    stage_ = Stage::Drive;
}

void RoadPilot::act(const RoadAct& a) {
    switch (a.kind) {
        case RoadAct::LookLeft: hands_.look(true); break;
        case RoadAct::LookRight: hands_.look(false); break;
        case RoadAct::SignalLeft: hands_.signal(TurnLightState::Left); break;
        case RoadAct::SignalRight: hands_.signal(TurnLightState::Right); break;
        case RoadAct::SignalOff: hands_.signal(TurnLightState::Off); break;
        case RoadAct::Brake: brakeFor_ = kBrakeTouch; break;
    }
}

void RoadPilot::update(Vec3 position, Vec3 forward, float speed, float seconds) {
    hands_.update(seconds);
    speed_ = speed;
    if (stage_ == Stage::Done || samples_.size() < 2) {
        hands_.throttle(false);
        hands_.brake(1);
        return;
    }
    // Where on the route the car's middle is: the nearest sample a little either side of the last.
    const std::size_t from = nearest_ > 8 ? nearest_ - 8 : 0, to = std::min(samples_.size(), nearest_ + 40);
    float best = 1e9f;
    for (std::size_t i = from; i < to; ++i) {
        const Vec3 d = samples_[i].p - position;
        const float dist = d.x * d.x + d.z * d.z;
        if (dist < best) best = dist, nearest_ = i;
    }
    along_ = samples_[nearest_].s;
    offset_ = std::sqrt(best);
    worstOffset_ = std::max(worstOffset_, offset_);

    if (stage_ == Stage::Prepare) {
        prepare(seconds);
        return;
    }
    for (; nextAct_ < plan_.acts.size() && plan_.acts[nextAct_].at <= along_; ++nextAct_) act(plan_.acts[nextAct_]);

    // Steering for a point ahead, further the faster the car goes.
    const float ahead = std::max(3.5f, 1.0f * std::abs(speed) + 2.5f);
    const Vec3 target = pointAt(along_ + ahead);
    const Vec3 to3 = target - position;
    const float bearing = std::atan2(to3.x, to3.z), heading = std::atan2(forward.x, forward.z);
    const float alpha = wrap(bearing - heading);
    const float dist = std::max(1.0f, std::sqrt(to3.x * to3.x + to3.z * to3.z));
    const float curvature = 2 * std::sin(alpha) / dist;
    const float wheelDegrees = std::atan(wheelbase_ * curvature) * kDegreesPerRadian;
    hands_.steer(std::clamp(wheelDegrees / lock_, -1.0f, 1.0f));

    // Speed by throttle and brake; the item's brake press on top.
    const float v = targetSpeed();
    bool throttle = speed < v - kSlack && v > 0;
    float brake = 0;
    if (speed > v + kOver) brake = std::clamp(0.3f + kBrakeGain * (speed - v), 0.0f, 1.0f);
    if (v <= 0 && speed < 1.0f) brake = 1;
    if (brakeFor_ > 0) {
        brakeFor_ -= seconds;
        brake = std::max(brake, 0.6f);
        throttle = false;
    }
    hands_.throttle(throttle);
    hands_.brake(brake);
    if (along_ >= length() - 0.2f && std::abs(speed) < kStill) stage_ = Stage::Done;
}

std::string RoadPilot::where() const {
    return fmt::format("{:.1f} of {:.1f} m along the route, {:.2f} m off it (worst {:.2f}), at {:.1f} km/h", along_,
                       length(), offset_, worstOffset_, speed_ * 3.6f);
}

}  // namespace vesk::learner
