// The turns at the town's junctions, slid along their routes: left from A's inner lane into B westbound at J1,
// right from B eastbound into A southbound at J1, and the turn-around at J2 back east along B. A clean drive and a
// table of faulty ones each; a red light run in one, waited for in another.

#include "lessons/road/street_turn_left/street_turn_left_examiner.h"
#include "lessons/road/street_turn_right/street_turn_right_examiner.h"
#include "lessons/road/turn_around/turn_around_examiner.h"
#include "slide_drive.h"

namespace vesk::testing {
namespace {

using Codes = std::vector<std::string>;
using S = TrafficLightState;

struct Case {
    std::string name;
    float kmh;
    std::vector<Act> acts;
    Codes codes;
};

/// North in A's inner lane from z 152 to the stop line at 202.6, left round J1 into B's westbound inner lane.
std::vector<Vec3> leftRoute() {
    std::vector<Vec3> r{{2, 0, 152}, {2, 0, 180}, {2, 0, 203.6f}};
    for (auto p : arc({2, 0, 203.6f}, kForward, -1, 13)) r.push_back(p);
    r.push_back({-40, 0, 216.6f});
    return r;
}

using StreetTurnLeftDrive = SlideDrive;

TEST_F(StreetTurnLeftDrive, SignalLookBrakeAndTheLightAtTheStopLine) {
    // The rear enters the start zone (z 160) at about 10.3 m; the front meets the stop line at about 48 m.
    const std::vector<Act> good{{14, Act::SignalLeft}, {18, Act::LookLeft}, {20, Act::Brake}, light(30, S::Green)};
    const Case cases[] = {
        {"signals 4 s, looks, brakes, green", 30, good, {}},
        {"waits at red, turns on green",
         30,
         {{14, Act::SignalLeft}, {18, Act::LookLeft}, {20, Act::Brake}, light(30, S::Red), light(44, S::Green)},
         {}},
        {"red light run",
         30,
         {{14, Act::SignalLeft}, {18, Act::LookLeft}, {20, Act::Brake}, light(30, S::Red)},
         {"NotObeyTrafficSignalSignsLineMarking"}},
        {"no signal", 30, {{18, Act::LookLeft}, {20, Act::Brake}}, {"NotUseOrMisuseTurnLight"}},
        {"signal 2 s before the line",
         30,
         {{18, Act::LookLeft}, {20, Act::Brake}, {31, Act::SignalLeft}},
         {"TurnLightLessThan3S"}},
        {"signal off and on again late",
         30,
         {{14, Act::SignalLeft}, {18, Act::LookLeft}, {20, Act::Brake}, {20, Act::SignalOff}, {31, Act::SignalLeft}},
         {"TurnLightLessThan3S"}},
        {"signal on and off before the start",
         30,
         {{2, Act::SignalLeft}, {5, Act::SignalOff}, {18, Act::LookLeft}, {20, Act::Brake}},
         {"NotUseOrMisuseTurnLight"}},
        {"signal already on at the start", 30, {{0, Act::SignalLeft}, {18, Act::LookLeft}, {20, Act::Brake}}, {}},
        {"no look", 30, {{14, Act::SignalLeft}, {20, Act::Brake}}, {"NoLookLeftRightBeforeTurn"}},
        {"no brake", 30, {{14, Act::SignalLeft}, {18, Act::LookLeft}}, {"NoSlowDownOrStopLookup"}},
        {"too fast for 3 s of signal",
         50,
         {{0, Act::SignalLeft}, {18, Act::LookLeft}, {20, Act::Brake}},
         {"NoSlowDownOrStopLookup", "TurnLightLessThan3S"}},
        {"above 40 km/h for more than 2 s, with the brake",
         44,
         {{0, Act::SignalLeft}, {18, Act::LookLeft}, {20, Act::Brake}},
         {"NoSlowDownOrStopLookup"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StreetTurnLeftExaminer examiner(&car, &town.map, true);
        EXPECT_EQ(drive(examiner, leftRoute(), c.kmh, c.acts), c.codes);
        EXPECT_TRUE(examiner.isEnterInteraction());
        EXPECT_TRUE(examiner.isTurned());
        EXPECT_TRUE(finished) << "the rear crossed B's entry line";
        examiner.Release();
        VehicleStateShadow::Instance().lightState(TurnLightState::Off);
    }
}

TEST_F(StreetTurnLeftDrive, ACarNeverSeenAtTheStopLineIsJudgedBeforeItsFinish) {
    // Across the stop line 40 degrees askew, on red, without a signal.
    std::vector<Vec3> askew{{2, 0, 152}, {2, 0, 190}, {2.2f, 0, 197}, {-2.8f, 0, 203}, {-8, 0, 209}};
    for (auto p : arc({-8, 0, 209}, {-1, 0, 1}, -1, 8, 45, 5)) askew.push_back(p);
    askew.push_back({-40, 0, 216.6f});
    StreetTurnLeftExaminer examiner(&car, &town.map, true);
    auto codes = drive(examiner, askew, 20, {{18, Act::LookLeft}, {20, Act::Brake}, light(30, S::Red)});
    EXPECT_FALSE(examiner.isEnterInteraction());
    EXPECT_TRUE(finished);
    EXPECT_EQ(codes, (Codes{"NotUseOrMisuseTurnLight", "NotObeyTrafficSignalSignsLineMarking"}));
    examiner.Release();
}

/// East in B's outer lane from x -88 to the stop line at -12, right round J1 into A's southbound outer lane.
std::vector<Vec3> rightRoute() {
    std::vector<Vec3> r{{-88, 0, 208.95f}, {-50, 0, 208.95f}, {-12, 0, 208.95f}};
    for (auto p : arc({-12, 0, 208.95f}, kRight, 1, 6.35f)) r.push_back(p);
    r.push_back({-5.65f, 0, 170});
    return r;
}

using StreetTurnRightDrive = SlideDrive;

TEST_F(StreetTurnRightDrive, SignalLookAndBrakeButNeverTheLight) {
    // The rear enters the start zone (x -80) at about 10.3 m; the front meets the stop line at about 74 m.
    const Case cases[] = {
        {"signals, looks right, brakes", 30, {{14, Act::SignalRight}, {30, Act::LookRight}, {40, Act::Brake}}, {}},
        {"red does not matter",
         30,
         {{14, Act::SignalRight}, {30, Act::LookRight}, {40, Act::Brake}, light(50, S::Red)},
         {}},
        {"left signal instead",
         30,
         {{14, Act::SignalLeft}, {30, Act::LookRight}, {40, Act::Brake}},
         {"NotUseOrMisuseTurnLight"}},
        {"right signal 2 s before the line",
         30,
         {{30, Act::LookRight}, {40, Act::Brake}, {57, Act::SignalRight}},
         {"TurnLightLessThan3S"}},
        {"looks left instead of right",
         30,
         {{14, Act::SignalRight}, {30, Act::LookLeft}, {40, Act::Brake}},
         {"NoLookLeftRightBeforeTurn"}},
        {"fast and no brake",
         55,
         {{14, Act::SignalRight}, {30, Act::LookRight}},
         {"NoSlowDownOrStopLookup", "NoSlowDownOrStopLookup"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StreetTurnRightExaminer examiner(&car, &town.map, true);
        EXPECT_EQ(drive(examiner, rightRoute(), c.kmh, c.acts), c.codes);
        EXPECT_TRUE(examiner.isTurned());
        EXPECT_TRUE(finished);
        examiner.Release();
        VehicleStateShadow::Instance().lightState(TurnLightState::Off);
    }
}

/// West in B's inner lane from x -192 past the stop line at -260 into J2, round to the left and back east in B's
/// outer lane.
std::vector<Vec3> turnAroundRoute(float turnAt = -266) {
    std::vector<Vec3> r{{-192, 0, 216.6f}, {(turnAt - 192) / 2, 0, 216.6f}, {turnAt, 0, 216.6f}};
    for (auto p : arc({turnAt, 0, 216.6f}, -kRight, -1, 3.825f, 180, 12)) r.push_back(p);
    r.push_back({turnAt + 10, 0, 208.95f});
    r.push_back({-200, 0, 208.95f});
    return r;
}

using TurnAroundDrive = SlideDrive;

TEST_F(TurnAroundDrive, LookSignalAndBrakeBeforeTheLineAndAPlaceBeyondIt) {
    // The front enters the start zone (x -200) at about 5.7 m; it meets the stop line at about 68 m.
    const std::vector<Act> good{{10, Act::SignalLeft}, {20, Act::LookLeft}, {30, Act::Brake}};
    const Case cases[] = {
        {"looks, signals, brakes, turns in the junction", 20, good, {}},
        {"no look", 20, {{10, Act::SignalLeft}, {30, Act::Brake}}, {"NoLookLeftRight"}},
        {"no signal", 20, {{20, Act::LookLeft}, {30, Act::Brake}}, {"NotLeftLightBeforeTurn"}},
        {"signal late", 20, {{20, Act::LookLeft}, {30, Act::Brake}, {62, Act::SignalLeft}}, {"TurnLightLessThan3S"}},
        {"no brake", 20, {{10, Act::SignalLeft}, {20, Act::LookLeft}}, {"NoSlowDownOrStopLookup"}},
        {"red and speed do not matter",
         45,
         {{10, Act::SignalLeft}, {20, Act::LookLeft}, {30, Act::Brake}, light(40, S::Red)},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TurnAroundExaminer examiner(&car, &town.map, true);
        EXPECT_EQ(drive(examiner, turnAroundRoute(), c.kmh, c.acts), c.codes);
        EXPECT_TRUE(examiner.isTurnAround());
        EXPECT_TRUE(finished) << "the rear back past the line, heading east";
        examiner.Release();
        VehicleStateShadow::Instance().lightState(TurnLightState::Off);
    }
}

TEST_F(TurnAroundDrive, TurningAcrossTheCentreLineBetweenTheStopLinesIsRaisedOnce) {
    TurnAroundExaminer examiner(&car, &town.map, true);
    // Round in the street at x -230, well before the junction: it straddles the centre line and never crosses the
    // junction's stop line along the road, so it is judged as it comes round, and its item still ends.
    auto codes = drive(examiner, turnAroundRoute(-230), 20, {{10, Act::SignalLeft}, {20, Act::LookLeft}});
    EXPECT_EQ(codes, (Codes{"NotChooseCorrectPlaceToTurn", "NoSlowDownOrStopLookup"}));
    EXPECT_TRUE(examiner.overlapMidLaneChecked());
    EXPECT_TRUE(examiner.isChecked());
    EXPECT_TRUE(examiner.isTurnAround());
    EXPECT_TRUE(finished);
    examiner.Release();
}

}  // namespace
}  // namespace vesk::testing
