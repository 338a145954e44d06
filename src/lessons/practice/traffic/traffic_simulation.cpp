#include "lessons/practice/traffic/traffic_simulation.h"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {
constexpr float kSampleStep = 1.0f;       // m between the points of the way ahead tested against the learner
constexpr float kSideMargin = 0.45f;      // m beside a car's body that it keeps clear of the learner's
constexpr float kDivergeWatch = 12;       // m into a lane that branches off the same end, still watched
constexpr float kCommitReach = 6;         // m before the give-way line where a clear way is taken
constexpr float kLearnerNearZone = 3.5f;  // m from a give-way zone at which the learner counts as in it
constexpr float kSpawnRoom = 28;          // m clear round a place where a car appears
constexpr float kPopulateRoom = 14;       // m between cars put down at the start
constexpr int kPopulateTries = 200;
constexpr float kStartSpeedShare = 0.7f;  // of the limit, at which a car appears
constexpr float kSpeedExponent = 4;       // of the free-road term: how late a car eases off near its limit

float flatDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}
}  // namespace

TrafficSimulation::TrafficSimulation(TrafficNetwork network, TrafficSettings settings, std::uint64_t seed)
    : network_(std::move(network)), settings_(settings) {
    random_.seed(seed);
    before_.resize(network_.lanes.size());
    // The points of each give-way zone, where the learner's car is looked for.
    zonePoints_.resize(network_.lanes.size());
    for (std::size_t i = 0; i < network_.lanes.size(); ++i)
        for (const auto& zone : network_.lanes[i].giveWay) {
            auto& points = zonePoints_[i].emplace_back();
            if (zone.lane < 0 || static_cast<std::size_t>(zone.lane) >= network_.lanes.size()) continue;
            const auto& path = network_.lanes[static_cast<std::size_t>(zone.lane)].path;
            if (path.length() <= 0) continue;
            for (float at = zone.from; at <= zone.to + kSampleStep / 2; at += kSampleStep)
                points.push_back(path.position(std::clamp(at / path.length(), 0.0f, 1.0f)));
        }
    for (std::size_t i = 0; i < network_.lanes.size(); ++i)
        for (int n : network_.lanes[i].next)
            if (n >= 0 && static_cast<std::size_t>(n) < before_.size())
                before_[static_cast<std::size_t>(n)].push_back(static_cast<int>(i));
}

Vec3 TrafficSimulation::position(const TrafficCar& car) const {
    const auto& path = network_.lanes[static_cast<std::size_t>(car.lane)].path;
    return path.length() > 0 ? path.position(std::clamp(car.s / path.length(), 0.0f, 1.0f)) : Vec3(0);
}

Vec3 TrafficSimulation::positionAhead(const TrafficCar& car, float metres) const {
    TrafficCar ahead = car;
    ahead.s = std::min(car.s + metres, laneLength(car.lane));
    return position(ahead);
}

Vec3 TrafficSimulation::forward(const TrafficCar& car) const {
    const auto& path = network_.lanes[static_cast<std::size_t>(car.lane)].path;
    return path.length() > 0 ? path.tangent(std::clamp(car.s / path.length(), 0.0f, 1.0f)) : kForward;
}

std::vector<int> TrafficSimulation::takeRemoved() {
    std::vector<int> out;
    out.swap(removed_);
    return out;
}

int TrafficSimulation::chooseNext(int lane) {
    const auto& l = network_.lanes[static_cast<std::size_t>(lane)];
    if (l.next.empty()) return -1;
    if (l.choice.size() != l.next.size())
        return l.next[static_cast<std::size_t>(random_.range(0, static_cast<int>(l.next.size()) - 1))];
    float total = 0;
    for (float w : l.choice) total += w;
    float pick = random_.range(0.0f, total);
    for (std::size_t i = 0; i < l.next.size(); ++i) {
        pick -= l.choice[i];
        if (pick < 0) return l.next[i];
    }
    return l.next.back();
}

bool TrafficSimulation::roomAt(int lane, float s, float clearance) const {
    TrafficCar probe;
    probe.lane = lane;
    probe.s = s;
    Vec3 at = position(probe);
    for (const auto& c : cars_)
        if (flatDistance(position(c), at) < clearance) return false;
    return true;
}

int TrafficSimulation::add(int lane, float s, float speed) {
    TrafficCar car;
    car.id = nextId_++;
    car.lane = lane;
    car.s = s;
    car.speed = speed;
    car.nextLane = chooseNext(lane);
    cars_.push_back(car);
    return car.id;
}

void TrafficSimulation::populate(Vec3 focus) {
    const int lanes = static_cast<int>(network_.lanes.size());
    if (lanes == 0) return;
    for (int tries = 0; tries < kPopulateTries && static_cast<int>(cars_.size()) < settings_.vehicleCount; ++tries) {
        int lane = random_.range(0, lanes - 1);
        const auto& l = network_.lanes[static_cast<std::size_t>(lane)];
        // Not on a way out, where a car far from the learner would vanish at once.
        if (l.next.empty()) continue;
        float length = l.path.length();
        // Not on the last stretch of a lane that gives way: a car put there would stand over its line.
        float last = l.giveWay.empty() ? settings_.halfLength : settings_.halfLength + l.giveWayLine + kCommitReach;
        if (length < settings_.halfLength + last) continue;
        float s = random_.range(settings_.halfLength, length - last);
        TrafficCar probe;
        probe.lane = lane;
        probe.s = s;
        if (flatDistance(position(probe), focus) < settings_.addDistance) continue;
        if (!roomAt(lane, s, kPopulateRoom)) continue;
        add(lane, s, l.speedLimit * kStartSpeedShare);
    }
}

void TrafficSimulation::spawn(Vec3 focus) {
    if (static_cast<int>(cars_.size()) >= settings_.vehicleCount || sinceSpawn_ < settings_.spawnInterval) return;
    std::vector<int> open;
    for (std::size_t i = 0; i < network_.lanes.size(); ++i) {
        const auto& l = network_.lanes[i];
        if (!l.entry || l.path.length() <= settings_.halfLength) continue;
        // Where the car's middle will be.
        if (flatDistance(l.path.positionAtDistance(settings_.halfLength), focus) < settings_.addDistance) continue;
        if (!roomAt(static_cast<int>(i), settings_.halfLength, kSpawnRoom)) continue;
        open.push_back(static_cast<int>(i));
    }
    if (open.empty()) return;
    int lane = open[static_cast<std::size_t>(random_.range(0, static_cast<int>(open.size()) - 1))];
    add(lane, settings_.halfLength, network_.lanes[static_cast<std::size_t>(lane)].speedLimit * kStartSpeedShare);
    sinceSpawn_ = 0;
}

bool TrafficSimulation::zoneClear(const TrafficCar& car, const std::optional<TrafficObstacle>& learner) const {
    const auto& lane = network_.lanes[static_cast<std::size_t>(car.lane)];
    for (const auto& zone : lane.giveWay) {
        if (zone.lane < 0 || static_cast<std::size_t>(zone.lane) >= network_.lanes.size()) continue;
        for (const auto& other : cars_) {
            if (other.id == car.id || other.lane != zone.lane) continue;
            if (other.s + settings_.halfLength >= zone.from && other.s - settings_.halfLength <= zone.to) return false;
        }
        if (!learner) continue;
        for (Vec3 p :
             zonePoints_[static_cast<std::size_t>(car.lane)][static_cast<std::size_t>(&zone - lane.giveWay.data())])
            if (flatDistance(p, learner->position) < learner->halfLength + kLearnerNearZone) return false;
    }
    return true;
}

TrafficSimulation::Gap TrafficSimulation::gapAhead(const TrafficCar& car,
                                                   const std::optional<TrafficObstacle>& learner) const {
    Gap gap;
    auto closer = [&](float distance, float speed) {
        if (distance < gap.distance) gap = {distance, speed};
    };
    const float half = settings_.halfLength;
    const float front = car.s + half;
    // The way ahead, lane by lane: where on each it starts and how far that is from the front.
    // The way ahead is never shorter than the straight line: no point of it nearer than this can reach the learner.
    const float toLearner = learner ? flatDistance(position(car), learner->position) : 1e9f;
    const float learnerReach = learner ? learner->halfLength + settings_.halfWidth + kSideMargin + half : 0;
    const bool nearLearner = learner && toLearner < settings_.lookAhead + learnerReach;
    int lane = car.lane;
    int previous = -1;
    float from = front;
    float reach = 0;  // m from the front to `from`
    for (int hop = 0; lane >= 0 && reach < settings_.lookAhead; ++hop) {
        const auto& l = network_.lanes[static_cast<std::size_t>(lane)];
        const float length = l.path.length();
        for (const auto& other : cars_) {
            if (other.id == car.id || other.lane != lane) continue;
            if (hop == 0 && other.s <= car.s) continue;
            closer(reach + (other.s - half) - from, other.speed);
        }
        if (hop > 0) {
            // Cars joining from another lane that are nearer the join than this front, unless they still wait.
            for (int join : before_[static_cast<std::size_t>(lane)]) {
                if (join == previous) continue;
                const auto& j = network_.lanes[static_cast<std::size_t>(join)];
                for (const auto& other : cars_) {
                    if (other.lane != join || other.id == car.id) continue;
                    if (!j.giveWay.empty() && !other.committed) continue;
                    float toJoin = j.path.length() - other.s;
                    if (toJoin < reach) closer(reach - toJoin - half, other.speed);
                }
            }
            // Cars just gone off into a lane that branches from the same end.
            if (previous >= 0)
                for (int branch : network_.lanes[static_cast<std::size_t>(previous)].next) {
                    if (branch == lane) continue;
                    for (const auto& other : cars_)
                        if (other.lane == branch && other.s < kDivergeWatch)
                            closer(reach + other.s - half, other.speed);
                }
        }
        // The learner's car, where it stands across this lane's way; only worth a look when it is within reach.
        if (learner && nearLearner) {
            float first = from + std::max(0.0f, toLearner - learnerReach - half - reach);
            for (float s = first; s <= length && reach + (s - from) < settings_.lookAhead; s += kSampleStep) {
                float t = std::clamp(s / length, 0.0f, 1.0f);
                Vec3 p = l.path.position(t), along = l.path.tangent(t);
                Vec3 side = glm::normalize(Vec3(along.z, 0, -along.x));
                Vec3 d = learner->position - p;
                Vec3 f = learner->forward, r = glm::normalize(Vec3(f.z, 0, -f.x));
                float acrossReach = std::abs(learner->halfLength * glm::dot(f, side)) +
                                    std::abs(learner->halfWidth * glm::dot(r, side)) + settings_.halfWidth +
                                    kSideMargin;
                float alongReach = std::abs(learner->halfLength * glm::dot(f, along)) +
                                   std::abs(learner->halfWidth * glm::dot(r, along));
                float ahead = glm::dot(d, along);
                if (std::abs(glm::dot(d, side)) < acrossReach && ahead > -alongReach &&
                    ahead < alongReach + kSampleStep) {
                    closer(reach + (s - from) + ahead - alongReach, 0);
                    break;
                }
            }
        }
        // The give-way line of the car's own lane.
        if (hop == 0 && !l.giveWay.empty() && !car.committed && !zoneClear(car, learner))
            closer(length - l.giveWayLine - front, 0);
        reach += length - from;
        previous = lane;
        lane = hop == 0 ? car.nextLane : (l.next.empty() ? -1 : l.next.front());
        from = 0;
    }
    return gap;
}

float TrafficSimulation::accelerationFor(const TrafficCar& car, Gap gap) const {
    const auto& l = network_.lanes[static_cast<std::size_t>(car.lane)];
    const float v = car.speed, limit = std::max(l.speedLimit, 0.1f);
    float a = settings_.acceleration, b = settings_.comfortableBrake;
    float freeRoad = 1 - std::pow(v / limit, kSpeedExponent);
    if (gap.distance <= 0) return -settings_.hardestBrake;
    float wanted = settings_.standingGap + v * settings_.headway + v * (v - gap.speed) / (2 * std::sqrt(a * b));
    wanted = std::max(wanted, settings_.standingGap);
    float interaction = gap.distance < 1e8f ? (wanted / gap.distance) * (wanted / gap.distance) : 0;
    return std::clamp(a * (freeRoad - interaction), -settings_.hardestBrake, a);
}

void TrafficSimulation::step(float seconds, Vec3 focus, std::optional<TrafficObstacle> learner) {
    if (seconds <= 0) return;
    sinceSpawn_ += seconds;
    spawn(focus);
    // Every driver decides on what stands now, then all move.
    std::vector<float> acceleration(cars_.size());
    for (std::size_t i = 0; i < cars_.size(); ++i) {
        auto& car = cars_[i];
        const auto& l = network_.lanes[static_cast<std::size_t>(car.lane)];
        if (!l.giveWay.empty() && !car.committed) {
            float toLine = l.path.length() - l.giveWayLine - (car.s + settings_.halfLength);
            if (toLine < kCommitReach && zoneClear(car, learner)) car.committed = true;
        }
        acceleration[i] = accelerationFor(car, gapAhead(car, learner));
    }
    for (std::size_t i = 0; i < cars_.size(); ++i) {
        auto& car = cars_[i];
        float v = std::max(0.0f, car.speed + acceleration[i] * seconds);
        car.s += (car.speed + v) / 2 * seconds;
        car.speed = v;
    }
    // Lane changes at the ends, and the cars that leave.
    std::vector<TrafficCar> staying;
    staying.reserve(cars_.size());
    for (auto car : cars_) {
        bool gone = false;
        while (car.s > laneLength(car.lane)) {
            if (car.nextLane < 0) {
                gone = true;
                break;
            }
            car.s -= laneLength(car.lane);
            car.lane = car.nextLane;
            car.nextLane = chooseNext(car.lane);
            car.committed = false;
            ++car.lanesDriven;
        }
        // On its way out and out of the learner's sight, a car may go at once.
        if (!gone && network_.lanes[static_cast<std::size_t>(car.lane)].next.empty() &&
            flatDistance(position(car), focus) >= settings_.removeDistance && car.s > laneLength(car.lane) / 2)
            gone = true;
        if (gone)
            removed_.push_back(car.id);
        else
            staying.push_back(car);
    }
    cars_ = std::move(staying);
}

void TrafficSimulation::clearCircle(Vec3 centre, float radius) {
    std::erase_if(cars_, [&](const TrafficCar& car) {
        if (flatDistance(position(car), centre) > radius) return false;
        removed_.push_back(car.id);
        return true;
    });
}

}  // namespace vesk
