// A table of faulty drives of the lorry's own items on the real lorry and ground, each driven by the model learner
// along a route that a test lays: a real gate post struck, a real wheel off a deck, a missed stop. The examiner must
// name each rule with its points; the lesson must hold the record.

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "foundation/data/kou_fen.h"
#include "foundation/data/yard_env_data.h"
#include "lessons/yard/emergencystop/emergency_stop.h"
#include "lorry_lesson_fixture.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk::testing {
namespace {

using learner::RouteBuilder;
using planner::CarPoint;
using planner::Direction;

struct Fault {
    const char* name;
    LessonType lesson;
    LessonMode mode;
    /// Codes with their points, in the order they are raised.
    std::vector<std::pair<C1C2KouFen, int>> codes;
    LorryLesson::Lay lay;
    std::vector<learner::ButtonPress> presses = {};
};

void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.name;
}

/// Straight on along +z until the back is `past` m beyond `z`.
void onPast(RouteBuilder& r, float z, float past = 1.5f) {
    r.drive(Direction::Forward, z + past - r.point(CarPoint::Back).y);
}

const Fault kFaults[] = {
    {"no stop when the obstacle is announced",
     LessonType::EmergencyStop,
     LessonMode::Exam,
     {{C1C2KouFen::WrongRounte, 100}},
     [](RouteBuilder& r, const EnvData& e) { onPast(r, static_cast<const EmergencyStopEnvData&>(e).roadLength); }},
    {"a stop without the hazard lights",
     LessonType::EmergencyStop,
     LessonMode::Exam,
     {{C1C2KouFen::NotActiveHazardLightsAfterAtopping, 100}},
     [](RouteBuilder& r, const EnvData& e) {
         const auto& road = static_cast<const EmergencyStopEnvData&>(e);
         r.drive(Direction::Forward, 0.4f * road.roadLength + 1.5f - r.point(CarPoint::Front).y);
         r.stop({}, 6);
         onPast(r, road.roadLength);
     }},
    {"a stand of 2 s on the highway",
     LessonType::Highway,
     LessonMode::Exam,
     {{C1C2KouFen::Stay2Secends5, 5}},
     [](RouteBuilder& r, const EnvData& e) {
         const auto& road = static_cast<const HighwayEnvData&>(e);
         r.drive(Direction::Forward, road.roadLength / 3 - r.point(CarPoint::Front).y);
         r.stop({}, 2.5f);
         onPast(r, road.roadLength);
     }},
    {"into the rain without the four lights and the wiper",
     LessonType::RainFog,
     LessonMode::Exercise,
     {{C1C2KouFen::WipersNotUsedCorrectly, 100}, {C1C2KouFen::FourLightsNotCorrectly, 100}},
     [](RouteBuilder& r, const EnvData& e) { onPast(r, static_cast<const RainFogEnvData&>(e).roadLength); }},
    {"the switch pressed only in the rain",
     LessonType::RainFog,
     LessonMode::Exercise,
     {{C1C2KouFen::WipersNotUsedCorrectly, 100}, {C1C2KouFen::FourLightsNotCorrectly, 100}},
     [](RouteBuilder& r, const EnvData& e) { onPast(r, static_cast<const RainFogEnvData&>(e).roadLength); },
     {{CarPoint::Front, false, 4, "ShiDengYiGua"}}},
    {"straight along the right half through every gate",
     LessonType::NarrowGate,
     LessonMode::Exam,
     {{C1C2KouFen::WrongRounte, 100}},
     [](RouteBuilder& r, const EnvData& e) { onPast(r, static_cast<const NarrowGateEnvData&>(e).Length()); }},
    {"the body against the first gate's post",
     LessonType::NarrowGate,
     LessonMode::Exam,
     {{C1C2KouFen::CollideWithPoles, 100}},
     [](RouteBuilder& r, const EnvData& e) {
         // Onto the centre line, which the front may keep, but the lorry's right side meets the post.
         const auto& g = static_cast<const NarrowGateEnvData&>(e);
         r.sideStep(-r.rear().x, g.gateStartEndDistance - 2 - r.point(CarPoint::Front).y);
         onPast(r, g.Length());
     }},
    {"straight on past the second deck",
     LessonType::SingleSideBridge,
     LessonMode::Exam,
     {{C1C2KouFen::WheelNotOnBridge, 10}},
     [](RouteBuilder& r, const EnvData& e) {
         const auto& b = static_cast<const SingleSideBridgeEnvData&>(e);
         onPast(r, b.secondBridgeEndZ() + 2 * b.slopLength);
     }},
    {"the left wheels off the first deck half-way",
     LessonType::SingleSideBridge,
     LessonMode::Exam,
     {{C1C2KouFen::WheelDropFromBridge, 10}, {C1C2KouFen::WheelNotOnBridge, 10}},
     [](RouteBuilder& r, const EnvData& e) {
         const auto& b = static_cast<const SingleSideBridgeEnvData&>(e);
         const float frontAxle = r.car().wheelbase;
         r.drive(Direction::Forward, b.firstBridgeStartZ() + 2 - frontAxle - r.rear().y);
         r.sideStep(1, 4);
         onPast(r, b.secondBridgeEndZ() + 2 * b.slopLength);
     }},
    {"straight on into the first bend",
     LessonType::SharpBend,
     LessonMode::Exam,
     {{C1C2KouFen::WheelOnRoadLine, 100}},
     [](RouteBuilder& r, const EnvData& e) {
         const auto& b = static_cast<const SharpBendEnvData&>(e);
         r.drive(Direction::Forward, b.straightRoadLength + b.roadRadius - r.rear().x);
     }},
};

class LorryFaultyDrive : public ::testing::TestWithParam<Fault> {};

TEST_P(LorryFaultyDrive, TheExaminerNamesTheRuleWithItsPoints) {
    const Fault& f = GetParam();
    LorryLesson l(f.lesson, f.mode);
    ASSERT_TRUE(l.started());
    ASSERT_TRUE(l.drive(f.lay, f.presses));
    auto after = l.state();
    const auto& deductions = after["deductions"];
    ASSERT_EQ(deductions.size(), f.codes.size()) << deductions.dump();
    int total = 0;
    for (std::size_t i = 0; i < f.codes.size(); ++i) {
        EXPECT_EQ(deductions[i]["code"], static_cast<int>(f.codes[i].first)) << deductions.dump();
        EXPECT_EQ(deductions[i]["points"], f.codes[i].second) << deductions.dump();
        total += f.codes[i].second * deductions[i]["count"].get<int>();
    }
    EXPECT_EQ(after["score"], std::max(0, 100 - total));
    // An exam ends at once below the pass mark.
    if (f.mode == LessonMode::Exam && total > 20) EXPECT_EQ(after["finished"], true);
    EXPECT_TRUE(after["errors"].empty()) << after["errors"].dump();
}

INSTANTIATE_TEST_SUITE_P(LorryFaults, LorryFaultyDrive, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

/// The emergency stop's route: on to just past the announcement, a stand of `stand` s, and on to the end.
LorryLesson::Lay stopAfterTheObstacle(float stand) {
    return [stand](RouteBuilder& r, const EnvData& e) {
        const auto& road = static_cast<const EmergencyStopEnvData&>(e);
        r.drive(Direction::Forward, 0.4f * road.roadLength + 1.5f - r.point(CarPoint::Front).y);
        r.stop({}, stand);
        onPast(r, road.roadLength);
    };
}

TEST(EmergencyStop, HazardLightsAlreadyOnWhenTheExaminerIsMadeCountAsOn) {
    LorryLesson l(LessonType::EmergencyStop, LessonMode::Exam);
    ASSERT_TRUE(l.started());
    auto tapped = l.driver().run("tap #EmergencyLight");
    ASSERT_TRUE(tapped.value("ok", false)) << tapped.dump();
    // A switch of mode makes the run's examiner afresh, with the lights already on; nobody touches them again.
    l.lesson()->SwitchToExercise();
    l.seconds(0.5f);
    ASSERT_NE(l.part<EmergencyStopExercise>(), nullptr);
    ASSERT_TRUE(VehicleStateShadow::Instance().emergencyLightState());
    ASSERT_TRUE(l.drive(stopAfterTheObstacle(1)));
    auto after = l.state();
    EXPECT_EQ(after["finished"], true);
    EXPECT_TRUE(after["deductions"].empty()) << after["deductions"].dump();
}

TEST(EmergencyStop, APauseStopsTheFiveSecondChecks) {
    LorryLesson l(LessonType::EmergencyStop, LessonMode::Exam);
    ASSERT_TRUE(l.started());
    bool paused = false;
    auto pauseOnce = [&] {
        auto* part = l.part<EmergencyStopExam>();
        if (paused || !part || !part->examer()->checkingStop()) return;
        paused = true;
        // Longer than the checks wait; the lesson's own pause, as the pause menu calls it.
        l.lesson()->Pause();
        l.seconds(EmergencyStopExaminer::TimeForCheck + 2);
        EXPECT_TRUE(l.state()["deductions"].empty());
        l.lesson()->Resume();
    };
    ASSERT_TRUE(l.drive(stopAfterTheObstacle(1), {{CarPoint::Front, false, 21, "EmergencyLight"}}, 300, pauseOnce));
    EXPECT_TRUE(paused);
    auto after = l.state();
    EXPECT_EQ(after["finished"], true);
    EXPECT_EQ(after["score"], 100) << after["deductions"].dump();
}

}  // namespace
}  // namespace vesk::testing
