#pragma once
/// The area records of the yard items. Each knows its zone (to notice that the car has entered the item), its top-view
/// framing and the lines and corners derived from its dimensions; the guide marks, paint and edges follow from them.
/// All lengths are in metres.

#include <array>
#include <cstdint>

#include "foundation/data/env_data.h"

namespace vesk {

enum class DaoCheType : std::uint8_t { Left = 0, Right = 1 };
enum class QuXianType : std::uint8_t { Left = 0, Right = 1 };
enum class ZhiJiaoType : std::uint8_t { Left = 0, Right = 1 };
enum class ParkCorner : std::uint8_t { FrontLeft = 0, FrontRight = 1, BackLeft = 2, BackRight = 3 };

/// Side parking (207): the bay lies at x 0 to parkWidth, beside the lane at x -laneWidth to 0.
class CheFangEnvData : public EnvData {
public:
    float parkLength = 0;
    float parkWidth = 0;
    float laneWidth = 0;
    float startLline = 0;  ///< z where the zone begins
    float stopLine = 0;    ///< z of the stop line

    bool PointIn(Vec3 pos) const override;
    TopCameraData GetTopCameraData() const override;
    std::array<Vec3, 4> GetWorldParkRect() const;
    /// A corner mark of the bay for lines `lineWidth` wide, in the world.
    data::Transform GetCorner(ParkCorner corner, float lineWidth) const;
};

/// Reverse parking (206, 216): the garage mouth is the line x = 0, the garage lies on the side its type says.
class DaoCheEnvData : public EnvData {
public:
    float parkLength = 0;
    float parkWidth = 0;
    float laneWidht = 0;
    float controlLineH = 0;  ///< from the garage's side lines to each control line
    bool enterOverQimiLine = false;
    DaoCheType type = DaoCheType::Right;

    float TopStopLineZ() const { return parkWidth / 2 + controlLineH; }
    float BottomStopLineZ() const { return -(parkWidth / 2 + controlLineH); }

    bool PointIn(Vec3 pos) const override;
    TopCameraData GetTopCameraData() const override;
    std::array<Vec3, 4> GetWorldParkRect() const;
    data::Transform GetCorner(ParkCorner corner, float lineWidth) const;
};

/// Stop and start on the slope (209).
class PoDaoEnvData : public EnvData {
public:
    float laneWidth = 0;
    float laneLength = 0;
    float stopDistance = 0;

    float LocalStopZ() const { return stopDistance; }
    bool PointIn(Vec3 pos) const override;
    TopCameraData GetTopCameraData() const override;
};

/// The curve (205): two arcs of 135 degrees.
class QuXianEnvData : public EnvData {
public:
    float radius = 7.5f;
    float laneWidth = 3.5f;
    QuXianType type = QuXianType::Left;

    float width() const;
    float height() const;
    bool PointIn(Vec3 pos) const override;
    TopCameraData GetTopCameraData() const override;
};

/// The right-angle turn (208).
class ZhiJiaoEnvData : public EnvData {
public:
    float laneWidth = 0;
    float roadHeight = 0;
    ZhiJiaoType type = ZhiJiaoType::Left;

    bool PointIn(Vec3 pos) const override;
    TopCameraData GetTopCameraData() const override;
};

/// The narrow-road turn-around (213).
class NarrowRoadTurnAroundEnvData : public EnvData {
public:
    float roadWidth = 0;
    float roadHeight = 0;
    float toTurnLine = 0;

    /// The world direction of the area's +z axis.
    Vec3 direction() const { return ToWorldDir(kForward); }
    bool PointIn(Vec3 pos) const override;
    TopCameraData GetTopCameraData() const override;
};

/// The tunnel (211).
class TunnelDrivingEnvData : public EnvData {
public:
    float roadWidth = 0;
    float enterTunnelZ = 0;
    float leaveTunnelZ = 0;

    bool PointIn(Vec3 pos) const override;
    TopCameraData GetTopCameraData() const override;
};

/// A straight road centred on x = 0: the base of the emergency stop, the highway and rain and fog.
class StraightRoadEnvData : public EnvData {
public:
    float roadWidth = 0;
    float roadLength = 0;

    bool PointIn(Vec3 pos) const override;
};

/// The emergency stop (214).
class EmergencyStopEnvData : public StraightRoadEnvData {
public:
    TopCameraData GetTopCameraData() const override;
};

/// The highway (219).
class HighwayEnvData : public StraightRoadEnvData {
public:
    TopCameraData GetTopCameraData() const override;
};

/// Rain and fog (220).
class RainFogEnvData : public StraightRoadEnvData {
public:
    TopCameraData GetTopCameraData() const override;
};

/// The sharp bend (217). Its extents are worked out once, on first use, and kept.
class SharpBendEnvData : public EnvData {
public:
    float straightRoadLength = 0;
    float straightRoadWidth = 0;
    float roadRadius = 0;
    float distanceBetweenCurves = 0;
    float gradientDegree = 0;  ///< degrees

    float width() const;
    float height() const;
    bool PointIn(Vec3 pos) const override;
    TopCameraData GetTopCameraData() const override;

private:
    float _width() const;
    float _height() const;
    mutable float widthCache_ = -1;
    mutable float heightCache_ = -1;
};

/// The single-side bridge (218): two decks one after the other, each between two ramps.
class SingleSideBridgeEnvData : public EnvData {
public:
    float roadWidth = 0;
    float slopLength = 0;
    float bridgeLength = 0;
    float bridgeWidth = 0;
    float bridgeHeight = 0;
    float verticalSpacing = 0;
    float horizontalSpacing = 0;
    float startEndDistance = 0;

    float firstBridgeStartZ() const { return startEndDistance + slopLength; }
    float firstBridgeEndZ() const { return firstBridgeStartZ() + bridgeLength; }
    float secondBridgeStartZ() const { return startEndDistance + 2 * slopLength + bridgeLength + verticalSpacing; }
    float secondBridgeEndZ() const { return secondBridgeStartZ() + bridgeLength; }
    float totalLength() const { return 2 * startEndDistance + 2 * bridgeLength + 4 * slopLength + verticalSpacing; }
    bool PointIn(Vec3 pos) const override;
    TopCameraData GetTopCameraData() const override;
};

/// The pole test (221).
class PoleTestEnvData : public EnvData {
public:
    float garageWidth = 0;
    float garageLength = 0;
    float garageStartEndDistance = 0;
    float laneWidth = 0;

    bool PointIn(Vec3 pos) const override;
    TopCameraData GetTopCameraData() const override;
};

/// The narrow gate (222).
class NarrowGateEnvData : public EnvData {
public:
    float roadWidth = 0;
    float gateWidth = 0;
    float distanceBetweenGate = 0;
    float gateStartEndDistance = 0;

    float Length() const { return 2 * distanceBetweenGate + 2 * gateStartEndDistance; }
    bool PointIn(Vec3 pos) const override;
    TopCameraData GetTopCameraData() const override;
};

}  // namespace vesk
