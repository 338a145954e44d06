// The road lesson base in the real program: its demonstration waits for the learner's touch and for its
// preparation, a restart or a mode switch leaves nothing of the old run going, an exam ends once, and the kept
// car forgets the lesson when it goes.

#include "foundation/audio/start_end_audio.h"
#include "lessons/road/base/k3_mode_parts.h"
#include "lessons/road/pullover/pull_over.h"
#include "lessons/road/startgo/start_to_go.h"
#include "road_lesson_fixture.h"

namespace vesk::testing {
namespace {

// A command for the driver's `run`: "tap", then the text the start tip shows. The text has to
// match the tip's own. The tests read "ok" from the reply with false as default, so a reply
// without it counts as a failed tap.
constexpr const char* kStartTip = "tap 教学模式车辆自动行驶，点击任意位置继续";

// The tests take +z as forward, so they suit items whose drive begins by raising z. The car is
// used without a null check; call this only once `started()` has been asserted.
float carZ(RoadLesson& road) {
    return road.car()->object().position().z;
}

// The pause and resume come before the tap, so a resume that started the drive by itself would
// show as movement in the 120 frames that follow. The second pause falls two seconds into the
// drive.
TEST(RoadLessonBase, APauseBeforeTheStartTipStartsNothingAndAResumeGoesOnWithADriveUnderWay) {
    RoadLesson road({LessonType::StraightDriving, LicenseType::C1}, LessonMode::Education);
    ASSERT_TRUE(road.started() && road.lesson());
    const float spawn = carZ(road);
    road.lesson()->Pause();
    road.lesson()->Resume();
    road.driver().step(2 * kFramesASecond);
    EXPECT_NEAR(carZ(road), spawn, 0.05f) << "the drive waits for the learner's touch";
    ASSERT_TRUE(road.driver().run(kStartTip).value("ok", false));
    road.driver().step(2 * kFramesASecond);
    road.lesson()->Pause();
    const float paused = carZ(road);
    road.driver().step(kFramesASecond);
    EXPECT_NEAR(carZ(road), paused, 0.01f);
    road.lesson()->Resume();
    road.driver().step(kFramesASecond);
    EXPECT_GT(carZ(road), paused + 1) << "a resumed drive goes on";
}

// The restart check looks after 3 s, inside a preparation that the first check has shown to last
// at least 5 s. A car that skipped it could already have left the 5 cm tolerance.
TEST(RoadLessonBase, StartingOffWatchedAgainWaitsForItsPreparationBeforeMovingOff) {
    RoadLesson road({LessonType::StartToGo, LicenseType::C1}, LessonMode::Education);
    ASSERT_TRUE(road.started() && road.lesson());
    ASSERT_TRUE(road.driver().run(kStartTip).value("ok", false));
    const float spawn = carZ(road);
    road.driver().step(5 * kFramesASecond);
    EXPECT_NEAR(carZ(road), spawn, 0.05f) << "parked while the preparation plays";
    road.driver().step(15 * kFramesASecond);
    EXPECT_GT(carZ(road), spawn + 5) << "then it drives off";
    road.lesson()->ReStart();
    road.driver().step(3 * kFramesASecond);
    EXPECT_NEAR(carZ(road), spawn, 0.05f) << "after a restart it waits for the preparation again";
    // Fetched after the restart, so the flag is read from the mode part now in use and not through
    // a pointer kept from the first run.
    auto* part = dynamic_cast<StartToGoEducation*>(road.lesson()->subLesson.get());
    ASSERT_NE(part, nullptr);
    EXPECT_FALSE(part->prepareFinished);
}

// The restart has to come right after `ended()` turns true, while the closing step is still
// pending. The next 240 frames give a leftover step time to show its finish panel.
TEST(RoadLessonBase, ARestartDuringThePullOversClosingStepStopsIt) {
    RoadLesson road({LessonType::PullOver, LicenseType::C1}, LessonMode::Education);
    ASSERT_TRUE(road.started() && road.lesson());
    ASSERT_TRUE(road.driver().run(kStartTip).value("ok", false));
    auto* part = dynamic_cast<PullOverEducation*>(road.lesson()->subLesson.get());
    ASSERT_NE(part, nullptr);
    ASSERT_TRUE(road.driver().stepUntil([&] { return part->ended(); }, 120 * kFramesASecond));
    road.lesson()->ReStart();
    road.driver().step(4 * kFramesASecond);
    EXPECT_EQ(road.driver().findVisible({"LessonFinishEducation"}), nullptr)
        << "the old run's closing step must not end the new one";
}

// Beginning in exercise mode means the demonstration part is made by the switch and not by the
// scene's opening. The ten frames let it be built before its type and tip are checked.
TEST(RoadLessonBase, SwitchingToTheDemonstrationOffersItsStartTip) {
    RoadLesson road({LessonType::BusStation, LicenseType::C1}, LessonMode::Exercise);
    ASSERT_TRUE(road.started() && road.lesson());
    road.lesson()->SwitchToEducation();
    road.driver().step(10);
    ASSERT_NE(dynamic_cast<K3Education*>(road.lesson()->subLesson.get()), nullptr);
    EXPECT_TRUE(road.driver().run(kStartTip).value("ok", false)) << "the start tip shows";
    const float spawn = carZ(road);
    road.driver().step(3 * kFramesASecond);
    EXPECT_GT(carZ(road), spawn + 3) << "and its dismissal starts the drive";
}

TEST(RoadLessonBase, AnExamEndedByAFaultInTheFrameOfTheItemsEndIsAnnouncedOnce) {
    RoadLesson road({LessonType::PullOver, LicenseType::C1}, LessonMode::Exam);
    ASSERT_TRUE(road.started() && road.lesson());
    auto plan = learner::roadPlanOf(LessonType::PullOver);
    ASSERT_TRUE(plan);
    // Past the end without a stop: the check raises its faults and ends the item in one frame.
    plan->endsStanding = false;
    // Needs at least two points in the path, the last two apart, or there is no direction to
    // normalise. Being of unit length, `way` makes the 60 added points a straight 60 m beyond the
    // planned end.
    Vec3 way = glm::normalize(plan->path.back() - plan->path[plan->path.size() - 2]);
    for (int i = 1; i <= 60; ++i) plan->path.push_back(plan->path.back() + way);
    ASSERT_TRUE(road.drive(*plan));
    std::vector<std::string> spoken = road.driver().app().takeSpoken();
    // Long enough for every queued line to be said.
    road.driver().step(12 * kFramesASecond);
    // Joined to the lines taken right after the drive, so an announcement before the finish and a
    // second one from the queue land in the same count.
    for (auto& line : road.driver().app().takeSpoken()) spoken.push_back(line);
    const auto finish = road.lesson()->k3ExamTextAudio()->GetFinishAudio(LessonType::PullOver).key;
    EXPECT_EQ(std::count(spoken.begin(), spoken.end(), finish), 1);
}

// The callbacks are first shown to be set, otherwise finding them empty later would prove nothing.
// The car is read after `Release` through a pointer fetched before it, which relies on
// `Context::vehicle` keeping the car beyond the lesson.
TEST(RoadLessonBase, TheKeptCarForgetsTheLessonWhenItGoes) {
    RoadLesson road({LessonType::StraightDriving, LicenseType::C1}, LessonMode::Exercise);
    ASSERT_TRUE(road.started() && road.lesson());
    auto* car = road.car();
    EXPECT_TRUE(car->enterTrafficLight && car->leaveTrafficLight);
    road.lesson()->Release();
    EXPECT_FALSE(car->enterTrafficLight);
    EXPECT_FALSE(car->leaveTrafficLight);
}

}  // namespace
}  // namespace vesk::testing
