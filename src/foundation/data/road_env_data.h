#pragma once
/// The area records of the road items, the narration of a road demonstration, the map from traffic-light trigger
/// zones to their lights, and the base of the road items' phase detectors. A road record's zone is its nominal road
/// section, x from -roadWidth to 0 (the kerb on the right) and z from 0 to length; the road lessons judge places on
/// the road network itself.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "foundation/data/asset_ref.h"
#include "foundation/data/env_data.h"

namespace vesk {

class VeskVehicle;
class RoadData;

/// Preparing: no zone.
class PrepareDriveEnvData : public EnvData {};
/// The night lighting item: no zone.
class SimulateNightLightingEnvData : public EnvData {};

/// A road section.
class RoadSectionEnvData : public EnvData {
public:
    float roadWidth = 0;  ///< m
    float length = 0;     ///< m

    bool PointIn(Vec3 pos) const override;
};

class StartToGoEnvData : public RoadSectionEnvData {};
class MeetingCarEnvData : public RoadSectionEnvData {};
class BusStationEnvData : public RoadSectionEnvData {};
class SchoolAreaEnvData : public RoadSectionEnvData {};
class StraightDrivingEnvData : public RoadSectionEnvData {};
class GearUpDownEnvData : public RoadSectionEnvData {};
class PullOverEnvData : public RoadSectionEnvData {};

class ChangeLanesEnvData : public RoadSectionEnvData {
public:
    float laneWidth = 0;  ///< m
};
class OvertakeEnvData : public RoadSectionEnvData {
public:
    float laneWidth = 0;  ///< m
};
class TurnAroundEnvData : public RoadSectionEnvData {
public:
    float stopLine = 0;  ///< m
};
class CrossWalkEnvData : public RoadSectionEnvData {
public:
    float stopLine = 0;  ///< m
};

/// A road section that ends at an intersection; the intersection is not part of the zone.
class IntersectionEnvData : public RoadSectionEnvData {
public:
    float intersectionWidth = 0;   ///< m
    float intersectionHeight = 0;  ///< m
};
class StreetTurnRightEnvData : public IntersectionEnvData {};
class IntersectionStraightEnvData : public IntersectionEnvData {};
/// The left turn also holds the intersection, x from -intersectionWidth to 0 beyond the section's end.
class StreetTurnLeftEnvData : public IntersectionEnvData {
public:
    bool PointIn(Vec3 pos) const override;
};

/// The areas of a road scene, one record an item.
struct K3EnvData {
    ChangeLanesEnvData changeLanes;
    SimulateNightLightingEnvData simulateNightLighting;
    GearUpDownEnvData gearUpDown;
    OvertakeEnvData overtake;
    PrepareDriveEnvData PrepareDrive;
    StartToGoEnvData startToGo;
    MeetingCarEnvData meetingCar;
    BusStationEnvData busStation;
    SchoolAreaEnvData shoolArea;
    StreetTurnRightEnvData streetTurnRight;
    TurnAroundEnvData turnAround;
    StreetTurnLeftEnvData streetTurnLeft;
    StraightDrivingEnvData straightDriving;
    CrossWalkEnvData crossWalk;
    IntersectionStraightEnvData intersectionStraight;
    PullOverEnvData pullOver;

    /// The record of a road item (250 to 265); none for the whole road exam, and a logged none for the rest.
    const EnvData* GetEnvData(LessonType lesson) const;
};

/// The narration of a road demonstration, step by step.
class K3EduData {
public:
    struct DataItem {
        std::string text;
        AssetRef audio;
    };

    explicit K3EduData(std::vector<DataItem> steps = {}) : data_(std::move(steps)) {}
    std::size_t count() const { return data_.size(); }
    /// Callers check `count` first.
    const DataItem& Item(std::size_t index) const { return data_.at(index); }

private:
    std::vector<DataItem> data_;
};

/// Which traffic light a trigger zone of the road scene belongs to, both by their scene paths. It is stored as two
/// parallel lists.
class K3ColliderToTrafficLight {
public:
    /// Each collider once; a second pair for the same collider is refused (false).
    bool Add(const std::string& collider, const std::string& trafficLight);
    /// The light, or empty for a collider never added.
    std::string Get(const std::string& collider) const;

    /// Fills the stored lists from the map, and rebuilds the map from them as far as the shorter list goes.
    void beforeSave();
    void afterLoad();

    std::vector<std::string> keys;
    std::vector<std::string> values;

private:
    std::map<std::string, std::string> map_;
};

/// Base of a road item's phase detector: it watches the car on the road network and reports each new phase.
template <class T>
class PhaseDetection {
public:
    PhaseDetection(Handle<VeskVehicle> vehicle, Handle<RoadData> envData)
        : vehicle(std::move(vehicle)), envData(std::move(envData)) {}
    virtual ~PhaseDetection() = default;

    /// Once a frame, from the owner.
    virtual void Update() = 0;
    virtual void Release() {
        vehicle.reset();
        envData.reset();
        phaseChangedCallback = nullptr;
    }

    Handle<VeskVehicle> vehicle;
    Handle<RoadData> envData;
    T phase{};
    std::function<void(T)> phaseChangedCallback;
};

}  // namespace vesk
