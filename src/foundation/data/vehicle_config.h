#pragma once
/// The tuning of the physics car, one set per chapter (lobby, basic practice, yard, road).

#include <functional>
#include <optional>

#include "foundation/data/asset_ref.h"
#include "foundation/data/vehicle_enums.h"

namespace vesk {

struct VehicleConfig {
    DriveType driveType = DriveType::FourWheelDrive;
    float Mass = 1000;  ///< kg
    bool UseGravity = true;
    float MaxMotorForce = 350;  ///< N m at full throttle
    float MaxBreakForce = 350;  ///< N m at full brake
    float MaxSteerAngle = 40;   ///< degrees of the front wheels at full steering
    float SteerHelper = 1;      ///< share of the heading change applied to the velocity
    float DownForce = 1200;     ///< N per unit of (speed + 1)
    float MaxSpeed = 120;       ///< km/h; top of the revs scale
    float LimitedSpeed = -1;    ///< km/h; 0 or less means no limit
    int NumOfGears = 5;         ///< gear bands of the revs model
    float RevRangeBoundary = 1;
    float IdleGas = 0.01f;  ///< throttle added to the pedal by the idling engine
    float IdleSpeed = 3;    ///< km/h the car creeps at without pedals
    bool EngineInitStart = false;
    float MaxSteeringWheelAngle = 520;  ///< degrees the in-car steering wheel turns at full steering
    float AudioVolume = 0.6f;
    AssetRef EngineStartAudio;
    AssetRef EngineRunAudio;  ///< the engine loop
};

/// The four chapters' configurations by reference, and once loaded.
struct VehicleConfigList {
    AssetRef LobbyConfig, BasicPracticeConfig, K2Config, K3Config;
    std::optional<VehicleConfig> Lobby, BasicPractice, K2, K3;

    /// Loads the four one after another; a failure ends it with that error.
    void Init(const std::function<VehicleConfig(const AssetRef&)>& load) {
        Lobby = load(LobbyConfig);
        BasicPractice = load(BasicPracticeConfig);
        K2 = load(K2Config);
        K3 = load(K3Config);
    }
};

}  // namespace vesk
