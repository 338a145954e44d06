// The straight-road items driven whole in the real program. In the exam the model learner drives each item as its
// demonstration showed, for each gearbox, and scores 100 with every checklist step ticked; each demonstration
// stays on the road and ends in its finish view; and a table of faulty drives, each the learner's drive with one
// thing left out or done wrong, gets the code of its rule (the junction items' among them).

#include <algorithm>
#include <cmath>

#include "lessons/road/network/edu_path.h"
#include "road_lesson_fixture.h"

namespace vesk::testing {
namespace {

using L = LessonType;
using learner::RoadPlan;
using learner::RoadStep;

// Items run with both gearboxes except the light simulation and the gear stretch, which run with
// C1 only. Both the exam and the demonstration suite take their cases from this table, so a row
// added here adds a test to each.
const RoadRun kRuns[] = {
    {L::StartToGo, LicenseType::C1},       {L::StartToGo, LicenseType::C2},     {L::PrepareDrive, LicenseType::C1},
    {L::PrepareDrive, LicenseType::C2},    {L::LightSimulate, LicenseType::C1}, {L::StraightDriving, LicenseType::C1},
    {L::StraightDriving, LicenseType::C2}, {L::GearUpDown, LicenseType::C1},    {L::BusStation, LicenseType::C1},
    {L::BusStation, LicenseType::C2},      {L::MeetingCar, LicenseType::C1},    {L::MeetingCar, LicenseType::C2},
    {L::ChangeLanes, LicenseType::C1},     {L::ChangeLanes, LicenseType::C2},   {L::Overtake, LicenseType::C1},
    {L::Overtake, LicenseType::C2},        {L::PullOver, LicenseType::C1},      {L::PullOver, LicenseType::C2},
};

class RoadItemExam : public ::testing::TestWithParam<RoadRun> {};

// The plan is looked up by lesson alone, so one plan has to serve both gearboxes. A full score is
// not enough to pass: the code list must be empty and each checklist step must be marked right,
// which also catches a step that was passed over without costing points.
TEST_P(RoadItemExam, TheModelLearnerScores100WithEveryStepTicked) {
    RoadLesson road(GetParam(), LessonMode::Exam);
    ASSERT_TRUE(road.started() && road.lesson());
    auto plan = learner::roadPlanOf(GetParam().lesson);
    ASSERT_TRUE(plan);
    ASSERT_TRUE(road.drive(*plan)) << road.learner().where();
    EXPECT_EQ(road.lesson()->examData().currentPoint, 100);
    EXPECT_TRUE(road.codes().empty());
    for (const auto& [label, status] : road.steps()) EXPECT_EQ(status, K3StepItemView::Right) << label;
    auto errors = road.errors();
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(EveryItemAndGearbox, RoadItemExam, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return nameOf(info.param); });

class RoadItemDemonstration : public ::testing::TestWithParam<RoadRun> {};

TEST_P(RoadItemDemonstration, StaysOnTheRoadAndEndsInItsFinishView) {
    RoadLesson road(GetParam(), LessonMode::Education);
    ASSERT_TRUE(road.started() && road.lesson());
    auto* map = road.lesson()->roadData.get();
    ASSERT_NE(map, nullptr);
    // The learner's touch on the start tip lets the car go.
    ASSERT_TRUE(road.driver().run("tap 教学模式车辆自动行驶，点击任意位置继续").value("ok", false));
    int offRoad = 0;
    // The condition doubles as a probe: each time it is asked, it first checks the lane under the
    // car's front and counts a negative one as off the road, then looks for the finish view. The
    // wait gives up after 150 s of frames.
    bool finished = road.driver().stepUntil(
        [&] {
            auto* front = road.car()->front();
            if (front && map->GetLane(front->position(), GetParam().lesson) < 0) ++offRoad;
            return road.driver().findVisible({"LessonFinishEducation"}) != nullptr;
        },
        150 * kFramesASecond);
    EXPECT_TRUE(finished) << "the finish view";
    EXPECT_EQ(offRoad, 0) << "frames with the car front off its road";
    auto errors = road.errors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(EveryItemAndGearbox, RoadItemDemonstration, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return nameOf(info.param); });

// --- Faulty drives ---

void drop(RoadPlan& plan, RoadStep::Kind kind, int value) {
    // Both kind and value must match, and each step that does goes, not just the first. If none
    // matches, the plan stays as it was and the drive shows no fault.
    std::erase_if(plan.steps, [&](const RoadStep& s) { return s.kind == kind && s.value == value; });
}

/// Runs the path on straight for `metres` beyond its end.
void extend(RoadPlan& plan, float metres) {
    // Needs a path of at least two distinct points. The direction is taken once, before the path
    // grows, and has unit length, so each added point lies one metre on; a fraction of a metre is
    // dropped.
    Vec3 way = glm::normalize(plan.path.back() - plan.path[plan.path.size() - 2]);
    for (int i = 1; i <= static_cast<int>(metres); ++i) plan.path.push_back(plan.path.back() + way);
}

/// Moves the path `metres` to the right of its way from `from` m on, eased in over `ease` m.
void shift(RoadPlan& plan, float from, float metres, float ease = 10) {
    // Directions are read from this untouched copy; taken from the path being changed, they would
    // be bent by the points already moved.
    const std::vector<Vec3> original = plan.path;
    // The index serves as the distance in metres, which holds only while the points lie a metre
    // apart. The first point has no predecessor to give a direction, so it stays in place.
    for (std::size_t i = 1; i < plan.path.size(); ++i) {
        float along = static_cast<float>(i);
        float u = std::clamp((along - from) / ease, 0.0f, 1.0f);
        Vec3 way = original[i] - original[i - 1];
        Vec3 right = glm::normalize(glm::cross(kUp, Vec3(way.x, 0, way.z)));
        // A half cosine eases the offset in without a kink. With from 40, metres 1.2 and ease 10,
        // point 40 stays put, point 45 moves 0.6 m and those from 50 on move the full 1.2 m.
        // Negative metres move the path to the left.
        plan.path[i] += right * (metres * 0.5f * (1 - std::cos(3.14159265f * u)));
    }
}

// One row of the fault table: `fault` alters the test's own copy of the model plan, and `code` is
// the first code the exam must then give.
struct FaultyDrive {
    const char* name;
    RoadRun run;
    std::function<void(RoadPlan&)> fault;
    K3KouFen code;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in its
// messages instead of the object's raw bytes.
void PrintTo(const FaultyDrive& f, std::ostream* out) {
    *out << f.name;
}

using K = K3KouFen;
using Kind = RoadStep::Kind;
constexpr RoadRun kManual(L lesson) {
    return {lesson, LicenseType::C1};
}

// Each row spoils one rule and leaves the rest of the plan good, since only the first code is
// compared. The two rows for stopping too far out start from a model stop about 0.2 m from the
// edge: 0.25 m to the left gives 0.45 m, and 0.4 m gives 0.6 m.
const FaultyDrive kFaults[] = {
    {"starting off with no signal", kManual(L::StartToGo), [](RoadPlan& p) { drop(p, Kind::Signal, -1); },
     K::NotUseOrMisuseTurnLight},
    {"starting off with no look back", kManual(L::StartToGo), [](RoadPlan& p) { drop(p, Kind::Look, -1); },
     K::NotLookaroundBeforeStarting},
    {"a swerve on the straight", kManual(L::StraightDriving), [](RoadPlan& p) { shift(p, 40, 1.2f); },
     K::NotKeepVehicleStraight},
    {"no looks on the straight", kManual(L::StraightDriving),
     [](RoadPlan& p) {
         // A drop takes one value only, so leaving out the looks to both sides needs two.
         drop(p, Kind::Look, -1);
         drop(p, Kind::Look, 1);
     },
     K::NotLookTrafficThroughMirrors},
    {"no shift on the gear stretch", kManual(L::GearUpDown),
     [](RoadPlan& p) {
         // Shifts with value 2 stay in the plan; the rest go.
         std::erase_if(p.steps, [](const RoadStep& s) { return s.kind == Kind::Shift && s.value != 2; });
     },
     K::NotUpDownGearAsInstructed},
    {"a lane change with no look back", kManual(L::ChangeLanes), [](RoadPlan& p) { drop(p, Kind::Look, -1); },
     K::NotLookBeforeChangeLane},
    {"a lane change signalled too late", kManual(L::ChangeLanes),
     [](RoadPlan& p) {
         // The signal is moved, not removed, so that the rule on its duration is broken and not
         // the one on giving it at all.
         for (auto& s : p.steps)
             if (s.kind == Kind::Signal && s.value == -1) s.at = 40;
     },
     K::TurnLightLessThan3S},
    {"no lane change at all", kManual(L::ChangeLanes),
     [](RoadPlan& p) {
         // The shift to the right offsets the plan's own move to the left: half of 3.65 m is
         // reached at 41 m and all of it from 52 m on. Extending afterwards carries on from the
         // shifted end.
         shift(p, 30, 3.65f, 22);
         extend(p, 20);
     },
     K::NotFollowInstructionOfExaminer},
    {"passing the bus stop without braking", kManual(L::BusStation), [](RoadPlan& p) { drop(p, Kind::Brake, 1); },
     K::NotSlowDownAsRequired},
    {"passing the bus stop without looking",
     {L::BusStation, LicenseType::C2},
     [](RoadPlan& p) {
         drop(p, Kind::Look, -1);
         drop(p, Kind::Look, 1);
     },
     K::NoLookLeftRight},
    {"meeting without keeping right", kManual(L::MeetingCar), [](RoadPlan& p) { shift(p, 14, -1.5f); },
     K::NotSlowDownAndKeepRight},
    {"overtaking with no look back", kManual(L::Overtake), [](RoadPlan& p) { drop(p, Kind::Look, -1); },
     K::NoLookTrafficConditionBeforeOverTake},
    {"returning with no look back",
     {L::Overtake, LicenseType::C2},
     [](RoadPlan& p) { drop(p, Kind::Look, 1); },
     K::NoLookTrafficConditionAfterOverTake},
    {"turning right with no look to the right", kManual(L::StreetTurnRight),
     [](RoadPlan& p) { drop(p, Kind::Look, 1); }, K::NoLookLeftRightBeforeTurn},
    {"turning around with no signal", kManual(L::TurnAround), [](RoadPlan& p) { drop(p, Kind::Signal, -1); },
     K::NotLeftLightBeforeTurn},
    {"swinging across the centre line short of the turn-around's junction", kManual(L::TurnAround),
     [](RoadPlan& p) { shift(p, 20, -3.0f); }, K::NotChooseCorrectPlaceToTurn},
    {"turning around with no brake",
     {L::TurnAround, LicenseType::C2},
     [](RoadPlan& p) { std::erase_if(p.steps, [](const RoadStep& s) { return s.kind == Kind::Brake; }); },
     K::NoSlowDownOrStopLookup},
    {"pulling over with no look back", kManual(L::PullOver), [](RoadPlan& p) { drop(p, Kind::Look, 1); },
     K::NotLookAroundTrafficBeforeStop},
    {"pulling over 0.45 m from the edge", kManual(L::PullOver), [](RoadPlan& p) { shift(p, 38, -0.25f); },
     K::MoreThan30cmLess50cmAfterStopping},
    {"pulling over 0.6 m from the edge",
     {L::PullOver, LicenseType::C2},
     [](RoadPlan& p) { shift(p, 38, -0.4f); },
     K::MoreThan50cmAfterStopping},
    {"pulling over with no handbrake", kManual(L::PullOver), [](RoadPlan& p) { p.endsStanding = false; },
     K::NotHandbreakAfterParking},
    {"never pulling over", kManual(L::PullOver),
     [](RoadPlan& p) {
         // All three changes work together: the plan no longer ends standing, its path runs 60 m
         // further, and its speed list gets a further entry for the added stretch.
         p.endsStanding = false;
         extend(p, 60);
         p.speed.emplace_back(60, 3);
     },
     K::NotPullOverInPrescribedDistance},
};

class FaultyRoadDrive : public ::testing::TestWithParam<FaultyDrive> {};

TEST_P(FaultyRoadDrive, GetsTheCodeOfItsRule) {
    const auto& f = GetParam();
    RoadLesson road(f.run, LessonMode::Exam);
    ASSERT_TRUE(road.started() && road.lesson());
    auto plan = learner::roadPlanOf(f.run.lesson);
    ASSERT_TRUE(plan);
    // The fault goes in after the lookup and before the drive. The drive itself must still
    // succeed, so a plan the learner cannot carry out fails the test on its own account and is not
    // taken for the expected fault.
    f.fault(*plan);
    ASSERT_TRUE(road.drive(*plan)) << road.learner().where();
    auto codes = road.codes();
    // Stops the test before front() would be called on an empty list, which is undefined.
    ASSERT_FALSE(codes.empty()) << road.learner().where();
    EXPECT_EQ(codes.front(), static_cast<int>(f.code)) << "the exam ends at the first fault";
    EXPECT_EQ(road.lesson()->examData().currentPoint, 0);
}

// Test names allow no spaces, so the code's name stands in for the row's text. The index keeps
// names apart if two rows share a code; a row inserted in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(EveryCode, FaultyRoadDrive, ::testing::ValuesIn(kFaults), [](const auto& info) {
    std::string name(enumName(info.param.code));
    return name + std::to_string(info.index);
});

}  // namespace
}  // namespace vesk::testing
