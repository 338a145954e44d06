// The demonstration's narration in the real program: every line of the timeline's narration track is spoken once,
// in order, while the car drives the item. With VESK_SHOTS set to a folder, a picture from the seat is written at
// each line, to check that what is said is what the learner sees.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/render/image_file.h"
#include "engine/render/render_target.h"
#include "yard_lesson_fixture.h"

namespace vesk::testing {
namespace {

std::vector<std::string> narrationOf(const std::string& timelineKey) {
    auto& store = assets::AssetStore::main();
    auto timeline = nlohmann::json::parse(store.readText(store.pathOf(timelineKey)));
    std::vector<std::string> lines;
    for (const auto& track : timeline["tracks"])
        if (track["type"] == "audio")
            for (const auto& clip : track["clips"]) lines.push_back(clip["texts"]["text"]);
    return lines;
}

constexpr float kGlanceLeft = 1000;  // units of drag: 50 degrees to the left
constexpr int kGlanceFrames = 12;

class ReverseParkingNarration : public ::testing::TestWithParam<YardRun> {};

TEST_P(ReverseParkingNarration, SpeaksEveryLineOnceInOrder) {
    YardRun run = GetParam();
    run.mode = LessonMode::Education;
    YardLesson yard(run);
    ASSERT_TRUE(yard.started());
    const char* shots = std::getenv("VESK_SHOTS");
    ASSERT_TRUE(yard.driver().stepUntil([&] { return yard.part<DaoCheEducation>() != nullptr; }, 10));
    auto expected = narrationOf(yard.lesson()->timelineAsset().key);
    ASSERT_FALSE(expected.empty());
    yard.spoken();
    ASSERT_TRUE(yard.touchStartTip());
    std::vector<std::string> heard;
    bool played = false;
    yard.driver().stepUntil(
        [&] {
            for (auto& line : yard.spoken()) {
                heard.push_back(line);
                if (!shots) continue;
                auto name = describe(run);
                std::replace(name.begin(), name.end(), ' ', '_');
                auto file = std::string(shots) + "/" + name + "_" + std::to_string(heard.size());
                auto answer = yard.driver().run("shot " + file + ".png");
                EXPECT_TRUE(answer.value("ok", false)) << answer.dump();
                // The mirrors as the driving screen shows them.
                render::savePng(Context::LeftMirror().read(), file + "_mirror_left.png");
                render::savePng(Context::RightMirror().read(), file + "_mirror_right.png");
                // And the learner's glance at the left door mirror and the ground beside it.
                if (auto* camera = yard.lesson()->cameraController.get()) {
                    camera->Move({kGlanceLeft, 0, 0});
                    yard.driver().step(kGlanceFrames);
                    yard.driver().run("shot " + file + "_left.png");
                    camera->Move({-kGlanceLeft, 0, 0});
                }
            }
            auto* d = yard.part<DaoCheEducation>()->timeline();
            if (d->state() == animation::PlayState::Playing) played = true;
            return played && d->state() == animation::PlayState::Stopped;
        },
        200 * kFramesASecond);
    EXPECT_EQ(heard, expected) << describe(run);
}

INSTANTIATE_TEST_SUITE_P(BothGarages, ReverseParkingNarration,
                         ::testing::Values(YardRun{LessonMode::Education, LicenseType::C1, 0},
                                           YardRun{LessonMode::Education, LicenseType::C2, 1}),
                         [](const ::testing::TestParamInfo<YardRun>& info) {
                             return std::string(info.param.licence == LicenseType::C1 ? "C1" : "C2") +
                                    (info.param.route == 0 ? "Right" : "Left");
                         });

}  // namespace
}  // namespace vesk::testing
