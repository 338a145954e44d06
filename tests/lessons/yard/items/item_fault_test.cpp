// A table of faulty drives of the right-angle turn, the narrow road and the tunnel, in the exam on the real car and
// ground. The model learner drives the instructor's route with one thing wrong (a switch left out or mistaken, a
// stop, a reverse), or a short route of its own, with fingers on the controls; the examiner must name each rule it
// breaks, and the score sheet hold the table's points and a photo for each.

#include <algorithm>
#include <cctype>
#include <functional>

#include "foundation/audio/start_end_audio.h"
#include "foundation/data/kou_fen_tables.h"
#include "item_lesson.h"
#include "vehicle/input/car_utils.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk::testing {
namespace {

using namespace planner;

/// The instructor's route with every change of the switches it makes passed through `edit`.
Plan withControls(Plan plan, const std::function<void(Controls&)>& edit) {
    for (auto& cue : plan.cues) edit(cue.controls);
    return plan;
}

/// A stand the item asks for, inserted after step `after`.
Plan withStop(Plan plan, std::size_t after, float seconds) {
    float wheel = plan.steps[after].kind == Step::Kind::Hold ? plan.steps[after].hold.steeringTo
                                                             : plan.steps[after].move.steering;
    plan.steps.insert(plan.steps.begin() + static_cast<long>(after) + 1, Step::stand({seconds, wheel, {}, true}));
    for (auto& cue : plan.cues)
        if (cue.step > static_cast<int>(after)) ++cue.step;
    return plan;
}

/// A route of straight moves from `from`, each `metres` long (negative back), with a stop between.
Plan straights(const Plan& like, std::initializer_list<float> moves, float lastStand = 1) {
    Plan plan;
    plan.car = like.car;
    plan.start = like.start;
    plan.add(Step::stand({1, 0, {}, true}));
    bool back = false;
    for (float m : moves) {
        bool reverse = m < 0;
        if (reverse != back) plan.steps.back().hold.gear = reverse ? GearIntent::Reverse : GearIntent::Forward;
        back = reverse;
        plan.add(Step::drive({reverse ? Direction::Backward : Direction::Forward, 0, std::abs(m)}));
        plan.add(Step::stand({1, 0, {}, true}));
    }
    plan.steps.back().hold.seconds = lastStand;
    return plan;
}

/// The stand where the wheel goes to full lock for the turn itself: before the longest arc at full lock.
std::size_t lockForTheTurn(const Plan& plan) {
    std::size_t best = 0;
    float longest = 0;
    for (std::size_t i = 1; i < plan.steps.size(); ++i) {
        const auto& m = plan.steps[i].move;
        if (plan.steps[i].kind == Step::Kind::Move && std::abs(m.steering) == 1 && m.length > longest)
            longest = m.length, best = i - 1;
    }
    return best;
}

struct Fault {
    const char* name;
    ItemRun run;
    std::function<Plan(const Plan&)> drive;
    std::vector<C1C2KouFen> codes;  ///< every code raised, in order
    float seconds = 150;
    bool throttleOnMoveOff = true;  ///< false: each move starts on the creep alone
};

const Fault kFaults[] = {
    {"right-angle turn with no signal",
     {LessonType::ZhiJiao, 0},
     [](const Plan& p) { return withControls(p, [](Controls& c) { c.turnSignal.reset(); }); },
     {C1C2KouFen::SteerLightNo}},
    {"left turn with the right signal",
     {LessonType::ZhiJiao, 0},
     [](const Plan& p) {
         return withControls(p, [](Controls& c) {
             if (c.turnSignal && *c.turnSignal != 0) c.turnSignal = 1;
         });
     },
     {C1C2KouFen::SteerLightWrong}},
    {"right turn with the left signal",
     {LessonType::ZhiJiao, 1},
     [](const Plan& p) {
         return withControls(p, [](Controls& c) {
             if (c.turnSignal && *c.turnSignal != 0) c.turnSignal = -1;
         });
     },
     {C1C2KouFen::SteerLightWrong}},
    {"a stop of 2 s in the corner",
     {LessonType::ZhiJiao, 0},
     [](const Plan& p) { return withStop(p, lockForTheTurn(p), 2.5f); },
     {C1C2KouFen::Stay2Secends100}},
    {"straight on across the corner's far edge",
     {LessonType::ZhiJiao, 1},
     [](const Plan& p) { return straights(p, {22}); },
     {C1C2KouFen::WheelOnRoadLine}},
    {"reversing before the narrow road's turn line",
     {LessonType::NarrowRoad, 0},
     [](const Plan& p) { return straights(p, {3, -1}); },
     {C1C2KouFen::WrongRounte}},
    {"reversing on the creep alone before the turn line",
     {LessonType::NarrowRoad, 0, LicenseType::C2},
     [](const Plan& p) { return straights(p, {3, -1}); },
     {C1C2KouFen::WrongRounte},
     150,
     false},
    {"three reverses in the turn",
     {LessonType::NarrowRoad, 0},
     [](const Plan& p) { return straights(p, {12, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f}); },
     {C1C2KouFen::NotFinishedIn3Forward2Backwards}},
    {"three reverses in the turn on the creep alone",
     {LessonType::NarrowRoad, 0, LicenseType::C2},
     [](const Plan& p) { return straights(p, {12, -1, 1, -1, 1, -1}); },
     {C1C2KouFen::NotFinishedIn3Forward2Backwards},
     150,
     false},
    {"two minutes past the turn line",
     {LessonType::NarrowRoad, 0},
     [](const Plan& p) { return straights(p, {12}, 125); },
     {C1C2KouFen::NotFinishedIn2Minutes},
     170},
    {"through the tunnel without the horn",
     {LessonType::TunnelDriving, 0},
     [](const Plan& p) { return withControls(p, [](Controls& c) { c.horn = false; }); },
     {C1C2KouFen::NotHornWhenEnterTunnel, C1C2KouFen::NotHornWhenLeaveTunnel}},
    {"into the tunnel without the headlight",
     {LessonType::TunnelDriving, 0},
     [](const Plan& p) { return withControls(p, [](Controls& c) { c.headlight.reset(); }); },
     {C1C2KouFen::NotOpenHeadlightWhenEnterTunnel}},
    {"out of the tunnel with the headlight on",
     {LessonType::TunnelDriving, 0},
     [](const Plan& p) {
         return withControls(p, [](Controls& c) {
             if (c.headlight == false) c.headlight.reset();
         });
     },
     {C1C2KouFen::NotCloseHeadlightWhenLeaveTunnel}},
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class FaultyItemDrive : public ::testing::TestWithParam<Fault> {};

TEST_P(FaultyItemDrive, NamesEachRuleWithItsPointsAndPhoto) {
    const Fault& fault = GetParam();
    ItemLesson item(fault.run, LessonMode::Exam);
    ASSERT_TRUE(item.started()) << item.failure();
    int reverseThrottles = 0;
    auto throttle = VehicleStateShadow::Instance().throttlePresseCallback.connect([&](bool pressed) {
        if (pressed && CarUtils::IsBackwardGear(VehicleStateShadow::Instance().gear())) ++reverseThrottles;
    });
    item.follow(fault.drive(item.plan()), fault.seconds, fault.throttleOnMoveOff);
    if (!fault.throttleOnMoveOff) EXPECT_EQ(reverseThrottles, 0) << "every reverse was on the creep alone";
    // The examiner's lines wait behind any announcement being spoken.
    item.driver().stepUntil(
        [] {
            auto* audio = StartEndAudio::Instance();
            return audio && !audio->IsPlaying() && audio->WaitingCount() == 0;
        },
        10 * kFramesASecond);

    auto* lesson = item.lesson();
    const auto* table = lesson->k2ExamTextAudio();
    ASSERT_NE(table, nullptr);
    const auto& sheet = lesson->examData();
    const auto& records = sheet.kouFenRecord().records();
    std::vector<C1C2KouFen> raised;
    int lost = 0;
    for (const auto& r : records) {
        auto code = static_cast<C1C2KouFen>(r.id);
        raised.push_back(code);
        EXPECT_EQ(r.point, table->GetPoint(code)) << enumName(code);
        EXPECT_EQ(r.reason, table->GetText(code)) << enumName(code);
        ASSERT_FALSE(r.photos.empty()) << enumName(code);
        EXPECT_NE(r.photos.front(), nullptr) << enumName(code);
        lost += r.point * r.times;
    }
    EXPECT_EQ(raised, fault.codes);
    EXPECT_EQ(sheet.currentPoint, std::max(0, ExamData::kFullPoints - lost));
    // Each ends: below the pass mark at once, and otherwise at the end of the item.
    EXPECT_TRUE(lesson->isFinished);
}

INSTANTIATE_TEST_SUITE_P(EveryRule, FaultyItemDrive, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             std::string name;
                             for (char c : std::string(info.param.name)) name += std::isalnum(c) ? c : '_';
                             return name;
                         });

}  // namespace
}  // namespace vesk::testing
