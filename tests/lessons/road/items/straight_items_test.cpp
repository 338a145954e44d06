// The crosswalk, the school area and straight through an intersection, driven north in the outer lane of the
// town's street A: a clean drive and a table of faulty ones, each with the codes its examiner raises.

#include "lessons/road/crosswalk/cross_walk_examiner.h"
#include "lessons/road/intersection_straight/intersection_straight_examiner.h"
#include "lessons/road/school_area/school_area_examiner.h"
#include "slide_drive.h"

namespace vesk::testing {
namespace {

using Codes = std::vector<std::string>;
using S = TrafficLightState;
constexpr float kOuter = 5.65f;  // m east of A's centre line

/// North along A in the outer lane from z0 to z1.
std::vector<Vec3> north(float z0, float z1) {
    return {{kOuter, 0, z0}, {kOuter, 0, (z0 + z1) / 2}, {kOuter, 0, z1}};
}

struct Case {
    std::string name;
    float kmh;
    std::vector<Act> acts;
    Codes codes;
};

// --- Crosswalk: start z -395, stop line z -352, zebra before J3 at -340, end on A1 at -326 ---

using CrossWalkDrive = SlideDrive;

TEST_F(CrossWalkDrive, EachFaultAtTheStopLineRaisesItsCode) {
    // The route starts 8 m before the start; places are metres along it.
    const std::vector<Act> good{{18, Act::Brake}, {20, Act::LookLeft}, {22, Act::LookRight}, light(24, S::Green)};
    const Case cases[] = {
        {"brakes, looks both ways, green", 30, good, {}},
        {"yellow passes", 30, {{18, Act::Brake}, {20, Act::LookLeft}, {22, Act::LookRight}, light(24, S::Yellow)}, {}},
        {"red light run",
         30,
         {{18, Act::Brake}, {20, Act::LookLeft}, {22, Act::LookRight}, light(24, S::Red)},
         {"NotObeyTrafficSignalSignsLineMarking"}},
        {"no brake", 30, {{20, Act::LookLeft}, {22, Act::LookRight}}, {"NotSlowDownAsRequired"}},
        {"right look only", 30, {{18, Act::Brake}, {22, Act::LookRight}}, {"NoLookLeftRight"}},
        {"nothing, on red",
         30,
         {light(24, S::Red)},
         {"NotSlowDownAsRequired", "NoLookLeftRight", "NotObeyTrafficSignalSignsLineMarking"}},
        {"brake before the start does not count",
         30,
         {{2, Act::Brake}, {20, Act::LookLeft}, {22, Act::LookRight}},
         {"NotSlowDownAsRequired"}},
        {"fast: the speed step fails, no code", 60, good, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CrossWalkExaminer examiner(&car, &town.map, true);
        EXPECT_EQ(drive(examiner, north(-403, -300), c.kmh, c.acts), c.codes);
        EXPECT_TRUE(finished);
        EXPECT_TRUE(examiner.isChecked());
        examiner.Release();
    }
}

TEST_F(CrossWalkDrive, TheItemEndsAMetrePastTheEndZoneAndARestartStartsAgain) {
    CrossWalkExaminer examiner(&car, &town.map, false);
    drive(examiner, north(-403, -300), 30, {{18, Act::Brake}, {20, Act::LookLeft}, {22, Act::LookRight}});
    ASSERT_TRUE(finished);
    // The front just over a metre past z = -326.
    EXPECT_GT(car.frontPoint.position().z, -325.0f);
    EXPECT_LT(car.frontPoint.position().z, -324.0f);
    examiner.ReStart();
    EXPECT_FALSE(examiner.isStarted());
    EXPECT_EQ(drive(examiner, north(-403, -300), 30, {}), (Codes{"NotSlowDownAsRequired", "NoLookLeftRight"}));
    examiner.Release();
}

// --- School area: A2 from z -90 to -40 ---

using SchoolAreaDrive = SlideDrive;

TEST_F(SchoolAreaDrive, BrakeLooksAndTheSpeedLimitInsideTheZone) {
    const Case cases[] = {
        {"brakes and looks both ways", 30, {{12, Act::Brake}, {14, Act::LookLeft}, {16, Act::LookRight}}, {}},
        {"no brake", 30, {{14, Act::LookLeft}, {16, Act::LookRight}}, {"NotSlowDownAsRequired"}},
        {"left look only", 30, {{12, Act::Brake}, {14, Act::LookLeft}}, {"NoLookLeftRight"}},
        {"brakes, but above 40 km/h for seconds",
         50,
         {{12, Act::Brake}, {14, Act::LookLeft}, {16, Act::LookRight}},
         {"NotSlowDownAsRequired"}},
        {"fast only before the zone",
         60,
         {{6, Act::Speed, 30}, {12, Act::Brake}, {14, Act::LookLeft}, {16, Act::LookRight}},
         {}},
        {"neither", 30, {}, {"NotSlowDownAsRequired", "NoLookLeftRight"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SchoolAreaExaminer examiner(&car, &town.map, true);
        EXPECT_EQ(drive(examiner, north(-98, -20), c.kmh, c.acts), c.codes);
        EXPECT_TRUE(finished) << "the rear leaves the zone";
        examiner.Release();
    }
}

// --- Straight through J4: start z -290 on A1, stop line z -232, end on A2 at -199 ---

using IntersectionStraightDrive = SlideDrive;

TEST_F(IntersectionStraightDrive, EachFaultAtTheStopLineRaisesItsCode) {
    const Case cases[] = {
        {"brakes, looks both ways, green",
         30,
         {{10, Act::Brake}, {12, Act::LookLeft}, {14, Act::LookRight}, light(40, S::Green)},
         {}},
        {"waits at red, crosses on green",
         30,
         {{10, Act::Brake}, {12, Act::LookLeft}, {14, Act::LookRight}, light(40, S::Red), light(60, S::Green)},
         {}},
        {"red light run",
         30,
         {{10, Act::Brake}, {12, Act::LookLeft}, {14, Act::LookRight}, light(40, S::Red)},
         {"NotObeyTrafficSignalSignsLineMarking"}},
        {"red after the stop line does not matter",
         30,
         {{10, Act::Brake}, {12, Act::LookLeft}, {14, Act::LookRight}, light(40, S::Green), light(70, S::Red)},
         {}},
        {"no brake", 30, {{12, Act::LookLeft}, {14, Act::LookRight}}, {"NoSlowDownOrStopLookup"}},
        {"above 40 km/h for more than 2 s",
         55,
         {{10, Act::Brake}, {12, Act::LookLeft}, {14, Act::LookRight}},
         {"NoSlowDownOrStopLookup"}},
        {"right look only", 30, {{10, Act::Brake}, {14, Act::LookRight}}, {"NoLookLeftRight"}},
        {"no look", 30, {{10, Act::Brake}}, {"NoLookLeftRight"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IntersectionStraightExaminer examiner(&car, &town.map, true);
        EXPECT_EQ(drive(examiner, north(-296, -180), c.kmh, c.acts), c.codes);
        EXPECT_TRUE(finished);
        EXPECT_TRUE(examiner.isEnterInteraction());
        examiner.Release();
    }
}

}  // namespace
}  // namespace vesk::testing
