#pragma once
/// The records of the road map: the widths of the road markings, the lane layout and stop lines of each road
/// segment, and where each road item starts and ends. Traffic drives on the right; on a segment's centre spline,
/// uplane traffic drives towards t = 1 and downlane traffic towards t = 0.

#include <cstdint>
#include <string>

namespace vesk {

/// Widths of the road markings, in metres.
struct RoadConfig {
    static constexpr float whiteLineWidth = 0.15f;         ///< m, between two lanes of one direction
    static constexpr float DottedYellowLineWidth = 0.15f;  ///< m

    struct DoubleYellowLine {
        static constexpr float lineWidth = 0.15f;  ///< m, each of the two lines
        static constexpr float interval = 0.2f;    ///< m between them
        /// m from the centre of the road to the outer edge of the marking.
        static constexpr float HalfWidth() { return 0.25f; }
    };
    struct IsolationStrip {
        static constexpr float HalfWidth() { return 1.5f; }  ///< m
    };
};

enum class MidLineType : std::int32_t { DoubleYellowLine = 0, DottedYellowLine = 1, IsolationStrip = 2 };
/// Direction of travel on a segment: uplane towards t = 1, downlane towards t = 0.
enum class LaneDir : std::int32_t { Uplane = 0, Downlane = 1, Invalid = 2 };
enum class InnerOrOuterLane : std::int32_t { Inner = 0, Middle = 1, Outer = 2 };
/// Which road of an item a stop-line question is about.
enum class SegmentType : std::int32_t { Start = 0, Middle = 1, End = 2 };
/// The stop line at the entry of a road (the opposite traffic's), or the one at its end (the car's own).
enum class StoplineType : std::int32_t { EnterStopline = 0, LeaveStopline = 1 };
enum class LaneType : std::int32_t { InnerLane = 0, MidLane = 1, OuterLane = 2 };

/// The layout of one road segment, kept at the index of its spline.
struct SegmentData {
    std::int32_t laneCount = 2;   ///< per direction
    float laneWidth = 3.5f;       ///< m
    float uplaneStopline = -1;    ///< t of the uplane traffic's stop line, near t = 1; -1 none
    float downlaneStopline = -1;  ///< t of the downlane traffic's stop line, near t = 0; -1 none
    std::int32_t topUplaneAdd = 0;
    std::int32_t topDownlaneAdd = 0;
    std::int32_t bottomUplaneAdd = 0;
    std::int32_t bottomDownlaneAdd = 0;
    bool hasTrafficLight = true;
    bool hasStreetlamp = true;
    bool hasCrossing = true;
    MidLineType midLineType = MidLineType::DoubleYellowLine;
};

/// Where a road item starts and ends on the road map. A start zone runs from `startT` on towards the end of the
/// spline in the direction of travel; an end is passed once the car lies beyond `endT`.
struct StartEnd {
    std::string name;
    std::int32_t startSpline = -1;  ///< -1 unset
    float startT = -1;
    LaneDir startDir = LaneDir::Invalid;
    std::int32_t endSpline = -1;
    float endT = -1;
    LaneDir endDir = LaneDir::Invalid;

    bool IsStartDataValid() const { return startSpline >= 0 || startT >= 0; }
    bool IsEndDataValid() const { return endSpline >= 0 || endT >= 0; }
};

/// One `StartEnd` for each road item.
struct StartEndData {
    StartEnd changeLanes{"ChangeLanes"};
    StartEnd simulateNightLighting{"SimulateNightLighting"};
    StartEnd gearUpDown{"GearUpDown"};
    StartEnd overtake{"Overtake"};
    StartEnd PrepareDrive{"PrepareDrive"};
    StartEnd startToGo{"StartToGo"};
    StartEnd meetingCar{"MeetingCar"};
    StartEnd busStation{"BusStation"};
    StartEnd shoolArea{"ShoolArea"};
    StartEnd streetTurnRight{"StreetTurnRight"};
    StartEnd turnAround{"TurnAround"};
    StartEnd streetTurnLeft{"StreetTurnLeft"};
    StartEnd straightDriving{"StraightDriving"};
    StartEnd crossWalk{"CrossWalk"};
    StartEnd intersectionStraight{"IntersectionStraight"};
    StartEnd pullOver{"PullOver"};
};

}  // namespace vesk
