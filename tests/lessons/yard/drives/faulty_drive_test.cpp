// A table of faulty reverse-parking exams on the real car and ground. Each run is carried along the demonstrator's
// own plan to the place of its fault (the car placed a little further each frame and given that speed), then the
// fault is driven with the controls of the driving screen's window: a stop, a gear, the wheel and the pedals. The
// examiner must name the rule, the score sheet hold its points and photo, and the examiner say its line.

#include <functional>
#include <optional>

#include "content/cars/car_rig.h"
#include "content/planner/reverse_parking.h"
#include "engine/physics/scene/rigidbody.h"
#include "foundation/audio/start_end_audio.h"
#include "foundation/data/kou_fen_tables.h"
#include "vehicle/physics/vehicle_controller.h"
#include "yard_lesson_fixture.h"

namespace vesk::testing {
namespace {

constexpr float kGlideSpeed = 1.2f;  // m/s, a demonstrator's creep
constexpr float kGlideStep = kGlideSpeed / kFramesASecond;

/// Where the glide is: the required stops stood so far, and the car's pose in the garage's frame.
struct GlidePoint {
    int requiredStops = 0;
    planner::CarPose pose;
    Vec2 front{0.0f};
};

class ExamDrive {
public:
    explicit ExamDrive(int route = 0) : yard_({LessonMode::Exam, LicenseType::C1, route}) {
        if (!yard_.started()) return;
        env_ = dynamic_cast<const DaoCheEnvData*>(yard_.lesson()->curEnv);
        if (env_) plan_ = planner::planReverseParking(*env_, planner::CarShape::of(content::CarDimensions::saloon()));
        // The part is made in the lesson's first frame.
        yard_.seconds(0.1f);
    }

    bool ready() { return env_ && plan_ && yard_.part<DaoCheExam>(); }
    YardLesson& yard() { return yard_; }
    const DaoCheEnvData& env() const { return *env_; }
    DaoCheExam* exam() { return yard_.part<DaoCheExam>(); }
    DaoChePhase phase() { return exam() ? exam()->phaseDetection()->phase() : DaoChePhase::Invalid; }
    LessonMainWindow& window() { return *yard_.window(); }

    /// Carries the car along the plan until `until` holds, then lets it stand with no speed; false when the plan
    /// ends first. The move that ends at required stop `overrunStop` (1 is the first) runs on `overrun` metres.
    bool glide(const std::function<bool(const GlidePoint&)>& until, int overrunStop = 0, float overrun = 0) {
        GlidePoint at;
        at.pose = plan_->start;
        for (std::size_t i = 0; i < plan_->steps.size(); ++i) {
            const auto& step = plan_->steps[i];
            if (step.kind == planner::Step::Kind::Hold) {
                stand(std::max(step.hold.seconds, 0.7f));
                if (step.hold.required) ++at.requiredStops;
                if (until(at)) return true;
                continue;
            }
            const auto& move = step.move;
            bool beforeStop = i + 1 < plan_->steps.size() && plan_->steps[i + 1].kind == planner::Step::Kind::Hold &&
                              plan_->steps[i + 1].hold.required;
            float length = move.length + (beforeStop && at.requiredStops + 1 == overrunStop ? overrun : 0);
            planner::CarPose from = at.pose;
            for (float s = 0; s < length; s += kGlideStep) {
                at.pose = plan_->advance(from, move, s);
                at.front = at.pose.toArea({0, plan_->car.frontZ});
                place(at.pose, move.direction);
                if (until(at)) {
                    stand(0);
                    return true;
                }
            }
            at.pose = plan_->advance(from, move, move.length);
        }
        return false;
    }
    void stand(float seconds) {
        if (auto* body = rigidbody()) body->body().setVelocity(Vec3(0));
        yard_.seconds(seconds);
    }

    // The learner's fingers, through the window as the screen would report them.
    void gear(GearEnum g) { window().OnGearChanged(g); }
    void readyToDrive(GearEnum g) {
        window().OnHandBreakChanged(false);
        window().OnBreakChanged(0);
        gear(g);
        window().OnClutchChanged(1);
    }
    void steer(float value) { window().OnSteerWheelChanged(EventType::Drag, value); }
    void brake() {
        window().OnClutchChanged(0);
        window().OnBreakChanged(1);
    }

private:
    physics::Rigidbody* rigidbody() {
        auto* car = yard_.car();
        return car && car->controller() ? car->controller()->rigidbody() : nullptr;
    }
    void place(const planner::CarPose& pose, planner::Direction direction) {
        auto* car = yard_.car();
        const float yaw = glm::degrees(pose.heading);
        SpawnPoint at{env_->ToWorldPos({pose.position.x, 0, pose.position.y}), env_->ToWorldRot({0, yaw, 0})};
        at.position.y = car->object().position().y;
        car->Set(at);
        Vec2 f = pose.forward() * (direction == planner::Direction::Forward ? kGlideSpeed : -kGlideSpeed);
        if (auto* body = rigidbody()) body->body().setVelocity(env_->ToWorldDir({f.x, 0, f.y}));
        yard_.driver().step(1);
    }

    YardLesson yard_;
    const DaoCheEnvData* env_ = nullptr;
    std::optional<planner::Plan> plan_;
};

struct Fault {
    const char* name;
    C1C2KouFen code;
    std::function<void(ExamDrive&)> drive;
};

bool inToStopForRPark(ExamDrive& d, const GlidePoint& at, float frontZ) {
    return d.phase() == DaoChePhase::ToStopForRPark && at.front.y > frontZ;
}

const Fault kFaults[] = {
    {"a wheel on the lane's edge while driving up", C1C2KouFen::WheelOnRoadLine,
     [](ExamDrive& d) {
         ASSERT_TRUE(d.glide([&](const GlidePoint& at) { return inToStopForRPark(d, at, 3); }));
         // Away from the garage, towards the lane's far edge, at full lock.
         d.steer(-1);
         d.readyToDrive(GearEnum::Gear1);
         d.yard().seconds(12);
     }},
    {"a stop of 2 s short of the control line", C1C2KouFen::Stay2Secends5,
     [](ExamDrive& d) {
         ASSERT_TRUE(d.glide([&](const GlidePoint& at) { return inToStopForRPark(d, at, 4); }));
         d.stand(2.5f);
     }},
    {"a stop with the front wheels short of the control line", C1C2KouFen::FrontWheelNotOverLine,
     [](ExamDrive& d) {
         float line = d.env().TopStopLineZ();
         ASSERT_TRUE(d.glide([&](const GlidePoint& at) { return inToStopForRPark(d, at, line + 0.3f); }));
         d.stand(0.5f);
     }},
    {"a right stop past the control line", C1C2KouFen::DaoCheStopRight,
     [](ExamDrive& d) { ASSERT_TRUE(d.glide([](const GlidePoint& at) { return at.requiredStops == 1; })); }},
    {"reverse gear before the front wheels reach the control line", C1C2KouFen::WrongRounte,
     [](ExamDrive& d) {
         ASSERT_TRUE(d.glide([&](const GlidePoint& at) {
             if (!inToStopForRPark(d, at, 4)) return false;
             d.gear(GearEnum::GearR);
             return true;
         }));
     }},
    {"a stop in the garage with the tail over the back line", C1C2KouFen::BodyOutLine100,
     [](ExamDrive& d) {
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
     [](ExamDrive& d) {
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
    ExamDrive drive;
    ASSERT_TRUE(drive.ready());
    drive.yard().spoken();
    ASSERT_NO_FATAL_FAILURE(fault.drive(drive));
    // The examiner's line waits behind any announcement being spoken.
    std::vector<std::string> spoken;
    drive.yard().driver().stepUntil(
        [&] {
            for (auto& line : drive.yard().spoken()) spoken.push_back(line);
            auto* audio = StartEndAudio::Instance();
            return audio && !audio->IsPlaying() && audio->WaitingCount() == 0;
        },
        10 * kFramesASecond);

    auto* lesson = drive.yard().lesson();
    const auto* table = lesson->k2ExamTextAudio();
    ASSERT_NE(table, nullptr);
    const int points = table->GetPoint(fault.code);
    const auto& sheet = lesson->examData();
    const auto& records = sheet.kouFenRecord().records();
    if (points > 0) {
        ASSERT_FALSE(records.empty()) << fault.name;
        EXPECT_EQ(records.front().id, static_cast<int>(fault.code)) << fault.name;
        EXPECT_EQ(records.front().point, points) << fault.name;
        EXPECT_EQ(records.front().reason, table->GetText(fault.code)) << fault.name;
        ASSERT_FALSE(records.front().photos.empty()) << fault.name;
        EXPECT_NE(records.front().photos.front(), nullptr) << fault.name;
        EXPECT_EQ(sheet.currentPoint, ExamData::kFullPoints - points) << fault.name;
    } else {
        EXPECT_TRUE(records.empty()) << fault.name;
        EXPECT_EQ(sheet.currentPoint, ExamData::kFullPoints) << fault.name;
    }
    // An exam ends as soon as the score is below the pass mark.
    EXPECT_EQ(lesson->isFinished, sheet.currentPoint < kPassMark) << fault.name;
    EXPECT_NE(std::find(spoken.begin(), spoken.end(), table->GetAudio(fault.code).key), spoken.end())
        << fault.name << ": " << ::testing::PrintToString(spoken);
}

INSTANTIATE_TEST_SUITE_P(EveryRule, FaultyReverseParking, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             return std::string(enumName(info.param.code));
                         });

}  // namespace
}  // namespace vesk::testing
