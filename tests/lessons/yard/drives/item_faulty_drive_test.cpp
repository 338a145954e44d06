// A table of faulty side-parking, slope and curve exams on the real car and ground. Each run is carried along the
// demonstrator's own plan to the place of its fault, then the fault is driven with the controls of the driving
// screen's window: a stop, a gear, the signal, the handbrake, the wheel and the pedals. The examiner must name the
// rule, the score sheet hold its points and photo, and the examiner say its line.

#include <functional>

#include "item_drive_fixture.h"

namespace vesk::testing {
namespace {

using P = planner::CarPoint;

struct Fault {
    const char* name;
    LessonType lesson;
    C1C2KouFen code;
    std::function<void(ItemDrive&)> drive;
    int route = 0;
};

// --- Side parking ---

bool parked(ItemDrive& d) {
    return d.glide([&](const GlidePoint&) { return d.in(CheFangPhase::ParkStopAndToOut); });
}

/// Out of the bay in `gear` with the stalk at `signal`: the first touch of the throttle is judged.
void leave(ItemDrive& d, GearEnum gear, TurnLightState signal) {
    ASSERT_TRUE(parked(d));
    d.signal(signal);
    d.readyToDrive(gear);
    d.throttle(true);
    d.yard().seconds(0.3f);
    d.throttle(false);
    d.brake();
    d.stand(0.5f);
}

/// Stops in the bay with every wheel in but a point of the body over a line of it.
bool wheelsInBodyOut(ItemDrive& d, const GlidePoint& at) {
    if (!d.in(CheFangPhase::ToParkStop)) return false;
    const auto& bay = d.env<CheFangEnvData>();
    auto inside = [&](Vec2 p, float margin) {
        return p.x >= margin && p.x <= bay.parkWidth - margin && std::abs(p.y) <= bay.parkLength / 2 - margin;
    };
    for (auto w : {P::FrontLeftWheel, P::FrontRightWheel, P::BackLeftWheel, P::BackRightWheel})
        if (!inside(d.point(at, w), 0.05f)) return false;
    for (auto b : {P::Front, P::Back, P::Left, P::Right})
        if (!inside(d.point(at, b), -0.05f)) return true;
    return false;
}

// --- Slope ---
// Driven by the model learner's fingers on a plan that goes wrong in one way: the climb is real, as the examiner
// judges the stop where the car comes to rest on the ramp.

struct SlopeFault {
    float short_ = 0;       ///< m the bumper stops short of the line
    float sideGap = 0;      ///< m the right side keeps further from the edge than it should
    bool handbrake = true;  ///< whether the handbrake goes on at the stop
};

planner::Plan slopePlan(ItemDrive& d, SlopeFault fault) {
    PoDaoEnvData slope = d.env<PoDaoEnvData>();
    slope.stopDistance -= fault.short_;
    // A car planned wider stands further off the edge line; narrower, closer.
    auto car = d.plan().car;
    car.halfWidth += fault.sideGap;
    auto plan = planner::planSlope(slope, car);
    plan.car = d.plan().car;
    if (!fault.handbrake)
        for (auto& cue : plan.cues) cue.controls.handbrake.reset();
    return plan;
}

std::function<bool()> atTheLine(ItemDrive& d) {
    return [&d] { return d.in(PoDaoPhase::StopAndToStart); };
}

/// Up the slope until `until` holds, then held where the car stands: by the brake, and by the handbrake when the
/// plan pulls it.
bool climb(ItemDrive& d, const planner::Plan& plan, const std::function<bool()>& until) {
    if (!d.learn(plan, until)) return false;
    d.brake();
    if (std::any_of(plan.cues.begin(), plan.cues.end(), [](const planner::Cue& c) { return c.controls.handbrake; }))
        d.handbrake(true);
    return true;
}

const Fault kFaults[] = {
    {"side parking: a wheel over the lane's far edge", LessonType::CheFang, C1C2KouFen::WheelOutLine10,
     [](ItemDrive& d) {
         ASSERT_TRUE(d.glide([&](const GlidePoint& at) { return d.in(CheFangPhase::In) && at.front.y > -5; }));
         d.steer(-1);
         d.readyToDrive(GearEnum::Gear1);
         d.yard().seconds(12);
     }},
    {"side parking: a stop of 2 s on the way along", LessonType::CheFang, C1C2KouFen::Stay2Secends5,
     [](ItemDrive& d) {
         ASSERT_TRUE(d.glide([&](const GlidePoint& at) { return d.in(CheFangPhase::In) && at.front.y > -4; }));
         d.stand(2.5f);
     }},
    {"side parking: a stop with the front wheels short of the stop line", LessonType::CheFang,
     C1C2KouFen::FrontWheelNotEntryControllLine,
     [](ItemDrive& d) {
         float line = d.env<CheFangEnvData>().stopLine;
         ASSERT_TRUE(d.glide(
             [&](const GlidePoint& at) { return d.in(CheFangPhase::ToStopForBack) && at.front.y > line + 0.3f; }));
         d.stand(0.5f);
     }},
    {"side parking: the right stop past the stop line", LessonType::CheFang, C1C2KouFen::DaoCheStopRight,
     [](ItemDrive& d) { ASSERT_TRUE(d.glide([&](const GlidePoint&) { return d.in(CheFangPhase::StopAndToBack); })); }},
    {"side parking: a stop with the body over the bay's line", LessonType::CheFang, C1C2KouFen::BodyOutLine100,
     [](ItemDrive& d) {
         ASSERT_TRUE(d.glide([&](const GlidePoint& at) { return wheelsInBodyOut(d, at); }, 3, 1.5f));
         d.stand(0.5f);
     }},
    {"side parking: out of the bay in reverse", LessonType::CheFang, C1C2KouFen::WrongRounte,
     [](ItemDrive& d) { leave(d, GearEnum::GearR, TurnLightState::Left); }},
    {"side parking: out of the bay with the right signal", LessonType::CheFang, C1C2KouFen::SteerLightWrong,
     [](ItemDrive& d) { leave(d, GearEnum::Gear1, TurnLightState::Right); }},
    {"side parking: out of the bay with no signal", LessonType::CheFang, C1C2KouFen::SteerLightNo,
     [](ItemDrive& d) { leave(d, GearEnum::Gear1, TurnLightState::Off); }},
    {"side parking: 90 s from the reverse gear without finishing", LessonType::CheFang, C1C2KouFen::ExamOutTime90,
     [](ItemDrive& d) {
         ASSERT_TRUE(d.glide([&](const GlidePoint&) { return d.in(CheFangPhase::StopAndToBack); }));
         d.gear(GearEnum::GearR);
         ASSERT_TRUE(d.lesson().timmer() && d.lesson().timmer()->IsTiming());
         d.yard().seconds(CheFangExamer::kItemTime + 1);
     }},

    {"slope: a wheel on the right edge line", LessonType::PoDao, C1C2KouFen::WheelOnRoadLine,
     [](ItemDrive& d) {
         ASSERT_TRUE(climb(d, slopePlan(d, {.sideGap = -0.45f}), [&d] { return d.lesson().isFinished; }));
     }},
    {"slope: the bumper on the stop line", LessonType::PoDao, C1C2KouFen::DaoCheStopRight,
     [](ItemDrive& d) { ASSERT_TRUE(climb(d, slopePlan(d, {}), atTheLine(d))); }},
    {"slope: the bumper 40 cm short of the line", LessonType::PoDao, C1C2KouFen::BumperParkingLineLess50,
     [](ItemDrive& d) { ASSERT_TRUE(climb(d, slopePlan(d, {.short_ = 0.4f}), atTheLine(d))); }},
    {"slope: the bumper 70 cm short of the line", LessonType::PoDao, C1C2KouFen::BumperParkingLineMore50,
     [](ItemDrive& d) { ASSERT_TRUE(climb(d, slopePlan(d, {.short_ = 0.7f}), atTheLine(d))); }},
    {"slope: the right side half a metre off the edge", LessonType::PoDao, C1C2KouFen::BodySidelineMore30Less50,
     [](ItemDrive& d) { ASSERT_TRUE(climb(d, slopePlan(d, {.sideGap = 0.2f}), atTheLine(d))); }},
    {"slope: the right side 70 cm off the edge", LessonType::PoDao, C1C2KouFen::BodySidelineMore50,
     [](ItemDrive& d) { ASSERT_TRUE(climb(d, slopePlan(d, {.sideGap = 0.4f}), atTheLine(d))); }},
    {"slope: no handbrake within 3 s of the stop", LessonType::PoDao, C1C2KouFen::NotBreakWhenStopped,
     [](ItemDrive& d) {
         ASSERT_TRUE(climb(d, slopePlan(d, {.handbrake = false}), atTheLine(d)));
         d.stand(PoDaoExamer::kHandbreakTime + 0.5f);
     }},
    {"slope: off again before the handbrake", LessonType::PoDao, C1C2KouFen::NotBreakWhenStopped,
     [](ItemDrive& d) {
         ASSERT_TRUE(climb(d, slopePlan(d, {.handbrake = false}), atTheLine(d)));
         d.throttle(true);
         d.yard().seconds(0.2f);
         d.throttle(false);
         ASSERT_TRUE(d.in(PoDaoPhase::ToFinish));
     }},
    {"slope: 30 s on the line without moving off", LessonType::PoDao, C1C2KouFen::StartMoreThan30S,
     [](ItemDrive& d) {
         ASSERT_TRUE(climb(d, slopePlan(d, {}), atTheLine(d)));
         d.handbrake(true);
         ASSERT_TRUE(d.lesson().timmer() && d.lesson().timmer()->IsTiming());
         d.yard().seconds(PoDaoExamer::kStartTime + 1);
     }},

    {"curve: a wheel over the outer line", LessonType::QuXian, C1C2KouFen::WheelOnRoadLine,
     [](ItemDrive& d) {
         ASSERT_TRUE(d.glide([&](const GlidePoint&) { return d.in(QuXianPhase::ToAndTurnLeft); }));
         d.steer(0);
         d.readyToDrive(GearEnum::Gear1);
         d.yard().seconds(10);
     }},
    {"curve: a stop of 2 s in the bend", LessonType::QuXian, C1C2KouFen::Stay2Secends100,
     [](ItemDrive& d) {
         ASSERT_TRUE(d.glide([&](const GlidePoint&) { return d.in(QuXianPhase::ToAndTurnBack); }));
         d.stand(2.5f);
     }},
    {"right curve: a stop of 2 s in the bend", LessonType::QuXian, C1C2KouFen::Stay2Secends100,
     [](ItemDrive& d) {
         ASSERT_TRUE(d.glide([&](const GlidePoint&) { return d.in(QuXianPhase::ToAndTurnRight); }));
         d.stand(2.5f);
     },
     1},
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class FaultyYardItem : public ::testing::TestWithParam<Fault> {};

TEST_P(FaultyYardItem, IsNamedChargedPhotographedAndSpoken) {
    const Fault& fault = GetParam();
    ItemDrive drive({LessonMode::Exam, LicenseType::C1, fault.route, fault.lesson});
    ASSERT_TRUE(drive.ready()) << fault.name;
    drive.yard().spoken();
    ASSERT_NO_FATAL_FAILURE(fault.drive(drive));
    expectCharged(drive.lesson(), fault.code, spokenUntilQuiet(drive.yard()), fault.name, false);
}

INSTANTIATE_TEST_SUITE_P(EveryRule, FaultyYardItem, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             std::string name = std::string(enumName(info.param.lesson)) +
                                                std::string(enumName(info.param.code)) + std::to_string(info.index);
                             return name;
                         });

}  // namespace
}  // namespace vesk::testing
