// The reverse-parking principle: its demonstration in the assets is the planner's for the yard's record, and played
// in the real program, at the slowest and the fastest play speed, it walks the car backwards along each of the three
// paths in turn, the last of which swings the tail into the garage, and ends in its finish view.
//
// Run with VESK_WRITE_TIMELINES=1 to write the timeline afresh after a change to the planner or the record.

#include <cstdlib>
#include <fstream>

#include "content/planner/principle.h"
#include "engine/animation/timeline.h"
#include "engine/scene/world.h"
#include "item_lesson.h"
#include "lessons/framework/components/parking.h"
#include "lessons/yard/principle/dao_che_principle.h"
#include "source_assets.h"

namespace vesk::testing {
namespace {

constexpr const char* kTimeline = "timelines/DaoChePrinciple";

TEST(PrincipleTimeline, TheAssetIsThePlannersDemonstration) {
    assets::AssetStore store(VESK_SOURCE_ASSETS);
    ItemLesson probe({LessonType::DaoChePrinciple, 0, LicenseType::C1}, LessonMode::Education);
    ASSERT_TRUE(probe.started()) << probe.failure();
    const auto& garage = probe.lesson()->envData()->daochePrinciple;
    auto json = planner::writePrincipleTimeline(garage, planner::CarShape::of(content::CarDimensions::saloon()));
    ASSERT_TRUE(store.hasKey(kTimeline));
    if (std::getenv("VESK_WRITE_TIMELINES")) {
        std::ofstream(store.root() / store.pathOf(kTimeline)) << json.dump(1) << '\n';
        return;
    }
    EXPECT_EQ(store.readJson(store.pathOf(kTimeline)), json) << kTimeline << " is stale: write it afresh";
    EXPECT_NO_THROW(animation::Timeline::fromJson(json));
}

class PrincipleDemonstration : public ::testing::TestWithParam<float> {};

TEST_P(PrincipleDemonstration, BacksAlongEachPathAndEndsWithTheTailInTheGarage) {
    const float speed = GetParam();
    ItemLesson item({LessonType::DaoChePrinciple, 0, LicenseType::C1}, LessonMode::Education);
    ASSERT_TRUE(item.started()) << item.failure();
    item.touchStartTip();
    auto* lesson = item.lesson();
    lesson->SetEduPlaySpeed(speed);
    const auto& garage = lesson->envData()->daochePrinciple;
    auto* animator = scene::World::current()->find("VehicleAnimator")->getComponent<DaoChePrincipleVehicle>();
    ASSERT_NE(animator, nullptr);
    // The rear axle's distance from each path's end, nearest over the drive.
    float nearest[3] = {1e9f, 1e9f, 1e9f};
    bool played = false;
    bool ended = item.driver().stepUntil(
        [&] {
            auto* edu = dynamic_cast<Education*>(lesson->subLesson.get());
            auto* d = edu ? edu->timeline() : nullptr;
            if (d && d->state() == animation::PlayState::Playing) played = true;
            auto& body = item.car()->object();
            Vec3 rear = body.position() - body.forward() * DaoChePrincipleVehicle::kRearAxleToOrigin;
            for (int i = 0; i < 3; ++i) {
                Vec3 end = animator->path(i)->position(1);
                nearest[i] = std::min(nearest[i], glm::distance(Vec2(rear.x, rear.z), Vec2(end.x, end.z)));
            }
            return played && d && d->state() == animation::PlayState::Stopped;
        },
        static_cast<int>(120 / speed) * kFramesASecond);
    ASSERT_TRUE(ended);
    for (float d : nearest) EXPECT_LT(d, 0.1f);
    // It stands backed along the whole-turn path, facing out of the garage with its tail in it.
    auto* back = item.car()->back();
    Vec3 tail = garage.ToLocalPos(back->position());
    EXPECT_GT(tail.x, 0.5f);
    EXPECT_LT(tail.x, garage.parkLength);
    EXPECT_LT(std::abs(tail.z), garage.parkWidth / 2);
    item.seconds(0.5f);
    EXPECT_NE(item.driver().findVisible({"LessonFinishEducation"}), nullptr);
    EXPECT_TRUE(item.state()["errors"].empty());
}

INSTANTIATE_TEST_SUITE_P(AtTheSlowestAndTheFastestSpeed, PrincipleDemonstration, ::testing::Values(0.75f, 2.0f),
                         [](const auto& info) { return fmt::format("At{}x", static_cast<int>(info.param * 100)); });

}  // namespace
}  // namespace vesk::testing
