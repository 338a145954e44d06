// A table of faulty reverse-parking exams on the real car and ground. Each run is carried along the demonstrator's
// own plan to the place of its fault (the car placed a little further each frame and given that speed), then the
// fault is driven with the controls of the driving screen's window: a stop, a gear, the wheel and the pedals. The
// examiner must name the rule, the score sheet hold its points and photo, and the examiner say its line.

#include <functional>
#include <optional>

#include "yard_lesson_fixture.h"

namespace vesk::testing {
namespace {

struct Fault {
    const char* name;
    C1C2KouFen code;
    std::function<void(PlannedDrive&)> drive;
};

bool inToStopForRPark(PlannedDrive& d, const GlidePoint& at, float frontZ) {
    return d.phase() == DaoChePhase::ToStopForRPark && at.front.y > frontZ;
}

const Fault kFaults[] = {
    {"a wheel on the lane's edge while driving up", C1C2KouFen::WheelOnRoadLine,
     [](PlannedDrive& d) {
         ASSERT_TRUE(d.glide([&](const GlidePoint& at) { return inToStopForRPark(d, at, 3); }));
         // Away from the garage, towards the lane's far edge, at full lock.
         d.steer(-1);
         d.readyToDrive(GearEnum::Gear1);
         d.yard().seconds(12);
     }},
    {"a stop of 2 s short of the control line", C1C2KouFen::Stay2Secends5,
     [](PlannedDrive& d) {
         ASSERT_TRUE(d.glide([&](const GlidePoint& at) { return inToStopForRPark(d, at, 4); }));
         d.stand(2.5f);
     }},
    {"a stop with the front wheels short of the control line", C1C2KouFen::FrontWheelNotOverLine,
     [](PlannedDrive& d) {
         float line = d.env().TopStopLineZ();
         ASSERT_TRUE(d.glide([&](const GlidePoint& at) { return inToStopForRPark(d, at, line + 0.3f); }));
         d.stand(0.5f);
     }},
    {"a right stop past the control line", C1C2KouFen::DaoCheStopRight,
     [](PlannedDrive& d) { ASSERT_TRUE(d.glide([](const GlidePoint& at) { return at.requiredStops == 1; })); }},
    {"reverse gear before the front wheels reach the control line", C1C2KouFen::WrongRounte,
     [](PlannedDrive& d) {
         ASSERT_TRUE(d.glide([&](const GlidePoint& at) {
             if (!inToStopForRPark(d, at, 4)) return false;
             d.gear(GearEnum::GearR);
             return true;
         }));
     }},
    {"a stop in the garage with the tail over the back line", C1C2KouFen::BodyOutLine100,
     [](PlannedDrive& d) {
         // Along the plan into the garage, and on past its own stop until the tail is over the back line.
         ASSERT_TRUE(d.glide(
             [&](const GlidePoint& at) {
                 if (d.phase() != DaoChePhase::ToParkStopR) return false;
                 Vec2 tail = at.pose.toArea({0, -2.3f});
                 return std::abs(tail.x) > d.env().parkLength + 0.2f;
             },
             2, 1.0f));
         d.stand(0.5f);
     }},
    {"210 s from the first reverse gear without finishing", C1C2KouFen::ExamOutTime210,
     [](PlannedDrive& d) {
         ASSERT_TRUE(d.glide([](const GlidePoint& at) { return at.requiredStops == 1; }));
         d.gear(GearEnum::GearR);
         ASSERT_TRUE(d.yard().lesson()->timmer() && d.yard().lesson()->timmer()->IsTiming());
         d.yard().seconds(DaoCheExamer::kItemTime + 1);
     }},
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class FaultyReverseParking : public ::testing::TestWithParam<Fault> {};

TEST_P(FaultyReverseParking, IsNamedChargedPhotographedAndSpoken) {
    const Fault& fault = GetParam();
    PlannedDrive drive({LessonMode::Exam, LicenseType::C1, 0});
    ASSERT_TRUE(drive.ready());
    drive.yard().spoken();
    ASSERT_NO_FATAL_FAILURE(fault.drive(drive));
    expectCharged(*drive.yard().lesson(), fault.code, spokenUntilQuiet(drive.yard()), fault.name, true);
}

INSTANTIATE_TEST_SUITE_P(EveryRule, FaultyReverseParking, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             return std::string(enumName(info.param.code));
                         });

}  // namespace
}  // namespace vesk::testing
