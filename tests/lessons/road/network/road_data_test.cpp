// The road map's questions on a small town: street A runs north along x = 0 from z = -100 into a junction at the
// origin, street B runs east from the junction along z = 0. Both have two 3.5 m lanes a direction (7.4 m from the
// centre to the edge); A's northbound stop line lies 12 m before the junction, B's entry line 12 m after it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "lessons/road/network/road_data.h"

namespace vesk {
namespace {

// Indices into both the spline container and `segmentData`. The constructor fills the two in this
// order, and they must stay in step.
constexpr int kStreetA = 0;
constexpr int kStreetB = 1;
constexpr float kNear = 1e-3f;  // m

// The town's two streets are straight and 100 m long, so t times 100 is the distance in metres
// from `from`: t 0.88 on street A is z = -12. The positions in the tables below are worked out
// this way.
animation::Spline street(Vec3 from, Vec3 to) {
    std::vector<Vec3> points{from, (from + to) * 0.5f, to};
    return animation::Spline::fromPoints(points, false);
}

/// Collects the error lines written while it lives.
struct ErrorLog {
    // The sink keeps a pointer to this object, so an ErrorLog must stay where it was made and not
    // be copied. `lines` is declared before `id` and therefore exists before the sink can be
    // called.
    ErrorLog() : id(log::addErrorSink([this](std::string_view line) { lines.emplace_back(line); })) {}
    ~ErrorLog() { log::removeErrorSink(id); }
    std::vector<std::string> lines;
    int id;
};

class RoadDataTest : public ::testing::Test {
protected:
    RoadDataTest() : map(object.addComponent<RoadData>()) {
        map.splineContainer = SplineContainer{{street({0, 0, -100}, {0, 0, 0}), street({0, 0, 0}, {100, 0, 0})}};
        SegmentData a;
        a.uplaneStopline = 0.88f;  // z = -12
        // z = -95. For a car going up, `uplaneStopline` is the line it leaves by and
        // `downlaneStopline` the one it enters past. On B, eastbound traffic thus enters at 0.12.
        a.downlaneStopline = 0.05f;
        SegmentData b;
        b.downlaneStopline = 0.12f;  // x = 12
        b.uplaneStopline = 0.95f;
        map.segmentData = {a, b};
        auto& items = map.startEndData;
        // Northbound on A, right into B: the rear must pass B's entry line.
        items.streetTurnRight.startSpline = kStreetA;
        items.streetTurnRight.startT = 0.5f;
        items.streetTurnRight.startDir = LaneDir::Uplane;
        items.streetTurnRight.endSpline = kStreetB;
        items.streetTurnRight.endT = 0.12f;
        items.streetTurnRight.endDir = LaneDir::Uplane;
        // Northbound on A from z = -80 to z = -40.
        items.straightDriving = {"StraightDriving", kStreetA, 0.2f, LaneDir::Uplane, kStreetA, 0.6f, LaneDir::Uplane};
        // Westbound on B from x = 80 to x = 30.
        items.meetingCar = {"MeetingCar", kStreetB, 0.8f, LaneDir::Downlane, kStreetB, 0.3f, LaneDir::Downlane};
        items.pullOver = {"PullOver", kStreetA, 0.3f, LaneDir::Uplane, kStreetA, 0.7f, LaneDir::Uplane};
    }
    // `map` refers to a component of `object`, so `object` must be declared first: members are
    // built in the order of declaration, whatever the initialiser list says.
    scene::SceneObject object{"RoadData"};
    RoadData& map;
};

// Bounds are half open: 0.1 m and 3.75 m already belong to the lane that begins there, and 7.4 m
// is off the road. A lane of -1 still comes with a road and a direction, both on the centre
// marking and at the edge.
TEST_F(RoadDataTest, LanesCountOutwardsFromTheCentreLineOnEitherSide) {
    struct Case {
        float x;  // m from A's centre line, east positive
        int lane;
        LaneDir dir;
    };
    const Case cases[] = {
        {0.05f, -1, LaneDir::Uplane}, {0.1f, 0, LaneDir::Uplane},    {2.0f, 0, LaneDir::Uplane},
        {3.74f, 0, LaneDir::Uplane},  {3.75f, 1, LaneDir::Uplane},   {7.39f, 1, LaneDir::Uplane},
        {7.4f, -1, LaneDir::Uplane},  {-2.0f, 0, LaneDir::Downlane}, {-5.0f, 1, LaneDir::Downlane},
    };
    for (const Case& c : cases) {
        // Both outputs start at values no case expects, so a call that left them unwritten would
        // be caught.
        int spline = -9;
        LaneDir dir = LaneDir::Invalid;
        EXPECT_EQ(map.GetLane({c.x, 0, -50}, LessonType::StraightDriving, spline, dir), c.lane) << c.x;
        EXPECT_EQ(dir, c.dir) << c.x;
        EXPECT_EQ(spline, kStreetA) << c.x;
    }
}

// The start road is asked first, and B when the point is off A. The first point is 50 m from A's
// end but 5 m south of B, in the outer lane of eastbound traffic.
TEST_F(RoadDataTest, ALaneOffTheStartRoadIsLookedUpOnTheEndRoad) {
    int spline = -1;
    Vec3 nearest{0};
    float t = 0;
    EXPECT_EQ(map.GetLane({50, 0, -5}, LessonType::StreetTurnRight, spline, nearest, t), 1);
    EXPECT_EQ(spline, kStreetB);
    EXPECT_NEAR(t, 0.5f, kNear);
    EXPECT_NEAR(glm::distance(nearest, Vec3(50, 0, 0)), 0.0f, kNear);
    // Still on A near the junction: A answers.
    EXPECT_EQ(map.GetLane({2, 0, -10}, LessonType::StreetTurnRight, spline, nearest, t), 0);
    EXPECT_EQ(spline, kStreetA);
}

// Past means further along the direction of travel, so downlane it is a smaller t: the start at
// 0.8 on B, x = 80, is passed at x = 70 and not at x = 90. The centre line itself counts as
// uplane, hence inside for the northbound item and outside for the westbound one.
TEST_F(RoadDataTest, StartAndEndZonesLieOnTheCarriagewayOfTheDirectionOfTravel) {
    struct Case {
        const char* what;
        LessonType lesson;
        Vec3 position;
        bool in;
        bool start;  // PointIn, else IsOutEnd
    };
    const Case cases[] = {
        {"northbound past the start", LessonType::StraightDriving, {2, 0, -70}, true, true},
        {"northbound on the centre line", LessonType::StraightDriving, {0, 0, -70}, true, true},
        {"before the start", LessonType::StraightDriving, {2, 0, -90}, false, true},
        {"on the southbound carriageway", LessonType::StraightDriving, {-2, 0, -70}, false, true},
        {"beyond the road edge", LessonType::StraightDriving, {8, 0, -70}, false, true},
        {"northbound past the end", LessonType::StraightDriving, {5, 0, -30}, true, false},
        {"northbound short of the end", LessonType::StraightDriving, {5, 0, -50}, false, false},
        {"westbound past the start", LessonType::MeetingCar, {70, 0, 2}, true, true},
        {"westbound on the centre line", LessonType::MeetingCar, {70, 0, 0}, false, true},
        {"eastbound carriageway", LessonType::MeetingCar, {70, 0, -2}, false, true},
        {"westbound before the start", LessonType::MeetingCar, {90, 0, 2}, false, true},
        {"westbound past the end", LessonType::MeetingCar, {20, 0, 2}, true, false},
        {"turned right, past B's entry line", LessonType::StreetTurnRight, {20, 0, -2}, true, false},
        {"turned right, short of B's entry line", LessonType::StreetTurnRight, {5, 0, -2}, false, false},
    };
    for (const Case& c : cases) {
        bool in = c.start ? map.PointIn(c.position, c.lesson) : map.IsOutEnd(c.position, c.lesson);
        EXPECT_EQ(in, c.in) << c.what;
    }
}

// Being beyond the line is not enough, the heading must be close to the road's: 20 degrees askew
// is accepted and 40 is not. `road` chooses the item's start or end road, `line` whether the car
// leaves by the line or enters past it.
TEST_F(RoadDataTest, StopLinesCountOnlyForACarHeadingAlongTheRoad) {
    auto heading = [](float degrees, Vec3 along) { return angleAxis(degrees, kUp) * along; };
    const Vec3 north = kForward, east = kRight;
    struct Case {
        const char* what;
        Vec3 position, forward;
        SegmentType road;
        StoplineType line;
        bool over;
    };
    const Case cases[] = {
        {"past its own line", {2, 0, -11.5f}, north, SegmentType::Start, StoplineType::LeaveStopline, true},
        {"short of its own line", {2, 0, -12.5f}, north, SegmentType::Start, StoplineType::LeaveStopline, false},
        {"past it, 20 degrees askew",
         {2, 0, -11.5f},
         heading(20, north),
         SegmentType::Start,
         StoplineType::LeaveStopline,
         true},
        {"short of it, 20 degrees askew",
         {2, 0, -12.5f},
         heading(-20, north),
         SegmentType::Start,
         StoplineType::LeaveStopline,
         false},
        {"past it, 40 degrees askew",
         {2, 0, -11.5f},
         heading(40, north),
         SegmentType::Start,
         StoplineType::LeaveStopline,
         false},
        {"past the entry line", {2, 0, -50}, north, SegmentType::Start, StoplineType::EnterStopline, true},
        {"southbound, not yet at its own line",
         {-2, 0, -11.5f},
         -north,
         SegmentType::Start,
         StoplineType::LeaveStopline,
         false},
        {"southbound past the northbound line",
         {-2, 0, -50},
         -north,
         SegmentType::Start,
         StoplineType::EnterStopline,
         true},
        {"into B past its entry line", {13, 0, -2}, east, SegmentType::End, StoplineType::EnterStopline, true},
        {"into B short of its entry line", {11, 0, -2}, east, SegmentType::End, StoplineType::EnterStopline, false},
        {"off the start road", {30, 0, -50}, north, SegmentType::Start, StoplineType::LeaveStopline, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.IsOverStopline(c.position, c.forward, LessonType::StreetTurnRight, c.road, c.line), c.over)
            << c.what;

    // Created after the table has run, so the list holds just what the next query logs.
    // SegmentType::Middle is neither the start nor the end road and is answered with false and an
    // error line.
    ErrorLog errors;
    EXPECT_FALSE(map.IsOverStopline({2, 0, -11}, north, LessonType::StreetTurnRight, SegmentType::Middle,
                                    StoplineType::LeaveStopline));
    // A car off the road is an everyday answer, told at information level only.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"Not processed."}));
}

TEST_F(RoadDataTest, AStopLineLeftUnsetIsPassedAtOnceUplaneAndNeverDownlane) {
    // Since t runs from 0 to 1, -1 lies before the whole road. Going up, even t 0.1 (z = -90) is
    // past it; going down, a car would have to get below -1, which no position on the road does.
    map.segmentData[kStreetA].uplaneStopline = -1;
    map.segmentData[kStreetA].downlaneStopline = -1;
    EXPECT_TRUE(map.IsOverStopline({2, 0, -90}, kForward, LessonType::StreetTurnRight, SegmentType::Start,
                                   StoplineType::LeaveStopline));
    EXPECT_FALSE(map.IsOverStopline({-2, 0, -5}, -kForward, LessonType::StreetTurnRight, SegmentType::Start,
                                    StoplineType::LeaveStopline));
}

TEST_F(RoadDataTest, TheCentreLineIsStraddledOnlyAwayFromTheJunctions) {
    const LessonType lesson = LessonType::StraightDriving;
    // The two points lie on either side of x = 0 around z = -50, well between the stop lines; with
    // both on the right there is no overlap. Around z = -8 the same crossing is at about t 0.92,
    // past the line at 0.88, and is ignored.
    EXPECT_TRUE(map.IsOverlapMidline({-0.5f, 0, -48}, {0.5f, 0, -52}, lesson));
    EXPECT_FALSE(map.IsOverlapMidline({1.5f, 0, -48}, {0.5f, 0, -52}, lesson));
    EXPECT_FALSE(map.IsOverlapMidline({-0.5f, 0, -6}, {0.5f, 0, -10}, lesson));  // beyond the stop line
    EXPECT_FALSE(map.IsOverlapMidline({-0.5f, 0, -48}, {0.5f, 0, -52}, LessonType::DaoChe));
}

TEST_F(RoadDataTest, LaneCentresAndTheRoadEdge) {
    const LessonType lesson = LessonType::PullOver;
    auto expectNear = [](Vec3 got, Vec3 want, const char* what) {
        EXPECT_LT(glm::distance(got, want), kNear) << what << " got " << got.x << ", " << got.z;
    };
    // Without a lane number the lane is taken from the position, and the answer is the point on
    // its centre level with the car. With one, a car in the inner lane can ask for the outer.
    expectNear(map.GetLaneCenter({1, 0, -50}, lesson), {2.0f, 0, -50}, "inner lane");
    expectNear(map.GetLaneCenter({5, 0, -50}, lesson), {5.65f, 0, -50}, "outer lane");
    expectNear(map.GetLaneCenter({-1, 0, -50}, lesson), {-2.0f, 0, -50}, "inner lane, other side");
    expectNear(map.GetLaneCenter(1, {1, 0, -50}, lesson), {5.65f, 0, -50}, "outer lane asked for");
    expectNear(map.GetLaneCenter(1, {9, 0, -50}, lesson), {0, 0, 0}, "off the road");
    expectNear(map.GetLaneCenter(-1, {1, 0, -50}, lesson), {0, 0, 0}, "no lane");

    // 7.4 - 6.9 = 0.5. The distance is signed and turns negative beyond the edge: 7.4 - 8.0 =
    // -0.6.
    EXPECT_NEAR(map.DistanceToRoadEdge({6.9f, 0, -50}, lesson), 0.5f, kNear);
    EXPECT_NEAR(map.DistanceToRoadEdge({8.0f, 0, -50}, lesson), -0.6f, kNear);
    EXPECT_EQ(map.DistanceToRoadEdge({6.9f, 0, -50}, LessonType::DaoChe), -1);
}

// Behind is against the direction of travel: northbound, 3 m back from z = -50 is -53; westbound,
// from x = 80 it is 83. The item without a record is put at A's very beginning, with no 3 m taken
// off.
TEST_F(RoadDataTest, TheCarSpawnsBehindTheStartInItsLaneFacingTheTraffic) {
    struct Case {
        const char* what;
        LessonType lesson;
        InnerOrOuterLane lane;
        Vec3 position;
        float yaw;  // degrees
    };
    const Case cases[] = {
        {"northbound outer", LessonType::StreetTurnRight, InnerOrOuterLane::Outer, {5.65f, 0, -53}, 0},
        {"northbound inner", LessonType::StreetTurnRight, InnerOrOuterLane::Inner, {2.0f, 0, -53}, 0},
        {"westbound outer", LessonType::MeetingCar, InnerOrOuterLane::Outer, {83, 0, 5.65f}, 270},
        {"no record: A's start", LessonType::DaoChe, InnerOrOuterLane::Inner, {2.0f, 0, -100}, 0},
    };
    for (const Case& c : cases) {
        SpawnPoint spawn = map.GetSpawnPoint(c.lesson, c.lane, 3);
        EXPECT_LT(glm::distance(spawn.position, c.position), kNear) << c.what;
        EXPECT_NEAR(deltaAngle(spawn.rotation.y, c.yaw), 0.0f, 0.01f) << c.what;
    }
}

// A record left at its defaults points at no road; each question answers as for an item without a record.
TEST_F(RoadDataTest, AnItemWithoutARoadAnswersAsOneWithoutARecord) {
    ErrorLog errors;
    const LessonType unset = LessonType::CrossWalk;
    EXPECT_FALSE(map.PointIn({2, 0, -50}, unset));
    EXPECT_FALSE(map.IsOutEnd({2, 0, -50}, unset));
    EXPECT_FALSE(map.IsOverStopline({2, 0, -11}, kForward, unset, SegmentType::Start, StoplineType::LeaveStopline));
    // Set to values that look like a valid answer, so that the reset to -1 and Invalid shows. The
    // returned lane is 0, which is also the inner lane's number, so a caller has to look at the
    // road index to know that there was no answer.
    int spline = 7;
    LaneDir dir = LaneDir::Uplane;
    EXPECT_EQ(map.GetLane({2, 0, -50}, unset, spline, dir), 0);
    EXPECT_EQ(spline, -1);
    EXPECT_EQ(dir, LaneDir::Invalid);
    EXPECT_EQ(map.DistanceToRoadEdge({2, 0, -50}, unset), -1);
    SpawnPoint spawn = map.GetSpawnPoint(unset, InnerOrOuterLane::Outer, 3);
    EXPECT_EQ(spawn.position, Vec3(0));
    // The queries above write two error lines between them, in this order; a further error from
    // any of them breaks the comparison.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"CrossWalk's segment data is null.", "Evaluate failed."}));
}

TEST_F(RoadDataTest, AnEndRoadWithoutASegmentHasNoEdge) {
    // The spline of B stays, so the position still lies along a road; what is gone is its lane
    // layout and stop lines.
    map.segmentData.resize(1);  // street B loses its layout
    ErrorLog errors;
    EXPECT_EQ(map.DistanceToRoadEdge({50, 0, -2}, LessonType::StreetTurnRight), -1);
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"Not find segment."}));
    EXPECT_FALSE(map.IsOutEnd({50, 0, -2}, LessonType::StreetTurnRight));
}

TEST(RoadUtilsTest, LaneCentreOffsetsFollowTheCentreMarking) {
    struct Case {
        MidLineType mid;
        int laneCount;
        LaneType lane;
        float offset;  // m
    };
    const Case cases[] = {
        {MidLineType::DoubleYellowLine, 2, LaneType::InnerLane, 2.0f},
        {MidLineType::DoubleYellowLine, 2, LaneType::OuterLane, 5.65f},
        {MidLineType::DoubleYellowLine, 3, LaneType::MidLane, 5.65f},
        {MidLineType::DoubleYellowLine, 3, LaneType::OuterLane, 9.3f},
        {MidLineType::DottedYellowLine, 2, LaneType::InnerLane, 1.825f},
        {MidLineType::IsolationStrip, 2, LaneType::OuterLane, 6.9f},
    };
    for (const Case& c : cases) {
        SegmentData segment;
        segment.midLineType = c.mid;
        segment.laneCount = c.laneCount;
        EXPECT_NEAR(getLaneCenterOffset(segment, c.lane), c.offset, 1e-5f) << int(c.mid) << " " << int(c.lane);
    }
    // 5 m of a 200 m road is 5 / 200 = 0.025.
    EXPECT_NEAR(getDeltaT(street({0, 0, 0}, {0, 0, 200}), 5), 0.025f, 1e-5f);
    EXPECT_LT(glm::distance(getNormal({0, 0, 2}, kUp), kRight), 1e-6f);
}

TEST(RoadDataPlacementTest, TheMapIsAskedInTheWorldWhereItsObjectPutsIt) {
    scene::SceneObject object("RoadData");
    // World (150, 0, -2) is 50 m from the object along its local +z and 2 m to the right, hence
    // local (2, 0, 50). Taken without the object's pose, the point would be far off the road.
    object.setPose({100, 0, 0}, angleAxis(90, kUp));  // local +z runs along world +x
    auto& map = object.addComponent<RoadData>();
    EXPECT_FALSE(map.PointIn({150, 0, -2}, LessonType::StraightDriving));  // asked before the map is filled
    map.splineContainer = SplineContainer{{street({0, 0, 0}, {0, 0, 100})}};
    map.segmentData = {SegmentData{}};
    map.startEndData.straightDriving = {"StraightDriving", 0, 0.1f, LaneDir::Uplane, 0, 0.9f, LaneDir::Uplane};
    ASSERT_EQ(map.splineCount(), 1);
    // Eastbound traffic keeps to the south, world -z.
    EXPECT_TRUE(map.PointIn({150, 0, -2}, LessonType::StraightDriving));
    EXPECT_FALSE(map.PointIn({150, 0, 2}, LessonType::StraightDriving));
    EXPECT_EQ(map.GetLane({150, 0, -5}, LessonType::StraightDriving), 1);
}

}  // namespace
}  // namespace vesk
