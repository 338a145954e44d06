#pragma once
/// The road traffic of advanced practice, as numbers: cars that follow the lanes of a small network, keep their
/// distance from the car ahead, give way where their lane joins another, brake for the learner's car, appear at the
/// open ends of the network out of the learner's way and vanish where they leave it. It knows nothing of scene
/// objects; `TrafficManager` puts it on the ground.
///
/// A car's place is the middle of its body, `s` metres along its lane; a lane's path is a world spline.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/animation/spline.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace vesk {

/// A stretch of a lane that must be clear before a car crosses its lane's give-way line.
struct GiveWayZone {
    int lane = -1;
    float from = 0;  ///< m along that lane
    float to = 0;    ///< m
};

struct TrafficLane {
    animation::Spline path;
    std::vector<int> next;  ///< the lanes a car may go on to at the end; none: the car leaves the network
    float speedLimit = 8;   ///< m/s
    bool entry = false;     ///< cars appear at its start
    /// Where a car waits, m before the lane's end, when a zone is not clear; nothing is given way to without zones.
    float giveWayLine = 1.5f;
    std::vector<GiveWayZone> giveWay;
    /// How likely a car is to go on to each of `next`, in the same order; empty: all alike.
    std::vector<float> choice = {};
};

struct TrafficNetwork {
    std::vector<TrafficLane> lanes;
};

struct TrafficSettings {
    int vehicleCount = 10;
    float addDistance = 60;         ///< m: a car appears only this far or further from the learner
    float removeDistance = 60;      ///< m: a car leaving the network vanishes only this far or further from the learner
    float halfLength = 2.25f;       ///< m of a traffic car
    float halfWidth = 0.9f;         ///< m
    float acceleration = 1.6f;      ///< m/s², the most a car speeds up
    float comfortableBrake = 2.5f;  ///< m/s²
    float hardestBrake = 8;         ///< m/s²
    float standingGap = 2.5f;       ///< m between bumpers at a stand
    float headway = 1.3f;           ///< s to the car ahead
    float spawnInterval = 1.5f;     ///< s between two cars appearing
    float lookAhead = 45;           ///< m along the way ahead that a driver watches
};

/// The learner's car as the traffic sees it: a box on the ground.
struct TrafficObstacle {
    Vec3 position{0};
    Vec3 forward{0, 0, 1};
    float halfLength = 2.3f;  ///< m
    float halfWidth = 0.9f;   ///< m
};

struct TrafficCar {
    int id = 0;
    int lane = 0;
    float s = 0;      ///< m along the lane, of the middle of the car
    float speed = 0;  ///< m/s
    int nextLane = -1;
    bool committed = false;  ///< past the give-way decision of its lane
    int lanesDriven = 0;
};

class TrafficSimulation {
public:
    TrafficSimulation(TrafficNetwork network, TrafficSettings settings, std::uint64_t seed);

    /// Fills the network with up to the car count, away from `focus` by the add distance.
    void populate(Vec3 focus);
    /// Moves every car on by `seconds`; `learner` is where the learner's car stands, when it is on the ground.
    void step(float seconds, Vec3 focus, std::optional<TrafficObstacle> learner);
    /// Puts a car on `lane`, its middle `s` m along, at `speed` m/s; its id.
    int add(int lane, float s, float speed);
    /// Takes away every car whose middle lies within `radius` of `centre`, seen from above.
    void clearCircle(Vec3 centre, float radius);

    const std::vector<TrafficCar>& cars() const { return cars_; }
    const TrafficNetwork& network() const { return network_; }
    const TrafficSettings& settings() const { return settings_; }
    /// The car's middle on the ground and the way it faces.
    Vec3 position(const TrafficCar& car) const;
    Vec3 forward(const TrafficCar& car) const;
    /// Where the car's middle will be `metres` further along its lane, held at the lane's end.
    Vec3 positionAhead(const TrafficCar& car, float metres) const;
    /// Ids of cars that have vanished since the last call.
    std::vector<int> takeRemoved();

private:
    float laneLength(int lane) const { return network_.lanes[static_cast<std::size_t>(lane)].path.length(); }
    int chooseNext(int lane);
    /// m of free way before the car's front, and the speed of what is there.
    struct Gap {
        float distance = 1e9f;
        float speed = 0;
    };
    Gap gapAhead(const TrafficCar& car, const std::optional<TrafficObstacle>& learner) const;
    bool zoneClear(const TrafficCar& car, const std::optional<TrafficObstacle>& learner) const;
    float accelerationFor(const TrafficCar& car, Gap gap) const;
    bool roomAt(int lane, float s, float clearance) const;
    void spawn(Vec3 focus);

    TrafficNetwork network_;
    TrafficSettings settings_;
    Random random_;
    std::vector<TrafficCar> cars_;
    std::vector<int> removed_;
    std::vector<std::vector<int>> before_;                    ///< per lane, the lanes that lead into it
    std::vector<std::vector<std::vector<Vec3>>> zonePoints_;  ///< per lane, per give-way zone, points along it
    float sinceSpawn_ = 0;
    int nextId_ = 0;
};

}  // namespace vesk
