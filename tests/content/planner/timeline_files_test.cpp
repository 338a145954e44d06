// The reverse-parking demonstrations in the assets are the planner's own, for the garages the yard lays out, and
// the lesson catalogue lists them in the order the lesson picks them: Right, Left, over the line; manual, automatic.
//
// Run with VESK_WRITE_TIMELINES=1 to write them afresh after a change to the planner or the yard's records.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "content/cars/car_rig.h"
#include "content/planner/reverse_parking.h"
#include "content/planner/timeline_writer.h"
#include "engine/animation/timeline.h"
#include "parking_records.h"
#include "source_assets.h"

namespace vesk::testing {
namespace {

using namespace planner;

struct Written {
    std::string key;  // as the catalogue names it
    std::size_t record;
    GearType gearbox;
};

const std::vector<Written> kWritten = {
    {"timelines/DaoChe_right_manual", 0, GearType::Manual},    {"timelines/DaoChe_right_auto", 0, GearType::Auto},
    {"timelines/DaoChe_left_manual", 1, GearType::Manual},     {"timelines/DaoChe_left_auto", 1, GearType::Auto},
    {"timelines/DaoChe_overline_manual", 2, GearType::Manual}, {"timelines/DaoChe_overline_auto", 2, GearType::Auto},
};

TEST(TimelineFilesTest, TheAssetsHoldThePlannersDemonstrations) {
    assets::AssetStore store(VESK_SOURCE_ASSETS);
    const bool write = std::getenv("VESK_WRITE_TIMELINES") != nullptr;
    auto records = parkingRecords();
    const auto car = CarShape::of(content::CarDimensions::saloon());
    for (const auto& w : kWritten) {
        ASSERT_TRUE(store.hasKey(w.key)) << w.key;
        auto json = writeTimeline(planReverseParking(records[w.record], car), w.gearbox);
        if (write) {
            std::ofstream(store.root() / store.pathOf(w.key)) << json.dump(1) << '\n';
            continue;
        }
        EXPECT_EQ(store.readJson(store.pathOf(w.key)), json) << w.key << " is stale: write it afresh";
        EXPECT_NO_THROW(animation::Timeline::fromJson(store.readJson(store.pathOf(w.key)))) << w.key;
    }
}

TEST(TimelineFilesTest, TheCatalogueListsThemInTheLessonsOrder) {
    assets::AssetStore store(VESK_SOURCE_ASSETS);
    auto catalogue = store.readJson(store.pathOf("lessondata"));
    const nlohmann::json* entry = nullptr;
    for (const auto& e : catalogue["k2"])
        if (e["lesson"] == "DaoChe") entry = &e;
    ASSERT_NE(entry, nullptr);
    std::vector<std::string> keys;
    for (const auto& w : kWritten) keys.push_back(w.key);
    EXPECT_EQ((*entry)["timeline"].get<std::vector<std::string>>(), keys);
}

}  // namespace
}  // namespace vesk::testing
