// The other items' demonstrations in the assets are the planner's own for the yard's records, and the lesson
// catalogue lists them in the order each lesson picks them.
//
// Run with VESK_WRITE_TIMELINES=1 to write them afresh after a change to the planner or the yard's records.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "content/planner/timeline_writer.h"
#include "engine/animation/timeline.h"
#include "source_assets.h"
#include "yard_items.h"

namespace vesk::testing {
namespace {

using namespace planner;

TEST(ItemTimelineFilesTest, TheAssetsHoldThePlannersDemonstrations) {
    assets::AssetStore store(VESK_SOURCE_ASSETS);
    const bool write = std::getenv("VESK_WRITE_TIMELINES") != nullptr;
    for (const auto& item : plannedItems())
        for (auto [key, gearbox] : {std::pair{item.manualKey, GearType::Manual}, {item.automaticKey, GearType::Auto}}) {
            // One file for both gearboxes is written for the manual one.
            if (gearbox == GearType::Auto && key == item.manualKey) continue;
            ASSERT_TRUE(store.hasKey(key)) << key;
            auto json = writeTimeline(item.plan, gearbox);
            if (write) {
                std::ofstream(store.root() / store.pathOf(key)) << json.dump(1) << '\n';
                continue;
            }
            EXPECT_EQ(store.readJson(store.pathOf(key)), json) << key << " is stale: write it afresh";
            EXPECT_NO_THROW(animation::Timeline::fromJson(store.readJson(store.pathOf(key)))) << key;
        }
}

TEST(ItemTimelineFilesTest, TheCatalogueListsThemInTheLessonsOrder) {
    assets::AssetStore store(VESK_SOURCE_ASSETS);
    auto catalogue = store.readJson(store.pathOf("lessondata"));
    const std::map<std::string, std::vector<std::string>> expected = {
        {"TunnelDriving", {"timelines/TunnelDriving_manual", "timelines/TunnelDriving_auto"}},
        {"PoDao", {"timelines/PoDao_manual", "timelines/PoDao_auto"}},
        {"ZhiJiao", {"timelines/ZhiJiao_left", "timelines/ZhiJiao_right"}},
        {"CheFang", {"timelines/CheFang_manual", "timelines/CheFang_auto"}},
        {"NarrowRoad", {"timelines/NarrowRoad_manual", "timelines/NarrowRoad_auto"}},
        {"QuXian",
         {"timelines/QuXian_left_manual", "timelines/QuXian_left_auto", "timelines/QuXian_right_manual",
          "timelines/QuXian_right_auto"}},
    };
    for (const auto& [lesson, keys] : expected) {
        const nlohmann::json* entry = nullptr;
        for (const auto& e : catalogue["k2"])
            if (e["lesson"] == lesson) entry = &e;
        ASSERT_NE(entry, nullptr) << lesson;
        EXPECT_EQ((*entry)["timeline"].get<std::vector<std::string>>(), keys) << lesson;
    }
}

}  // namespace
}  // namespace vesk::testing
