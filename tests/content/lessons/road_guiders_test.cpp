// A route's guider asset: the shipped one reads, every damaged copy is refused, and arrows too close to lay are an
// error rather than a ring paved with them, or one that never ends.

#include "content/lessons/road_guiders.h"

#include <gtest/gtest.h>

#include "../../engine/assets/damaged_json.h"
#include "engine/assets/asset_store.h"
#include "source_assets.h"

namespace vesk::content {
namespace {

TEST(RoadGuiderData, ReadsTheShippedRouteAndRefusesDamagedOnes) {
    assets::AssetStore store(VESK_SOURCE_ASSETS);
    const std::string file = store.pathOf("guiders/wuxiang_route0");
    const std::string good = store.readText(file);
    EXPECT_GE(readRoadGuiderData(nlohmann::json::parse(good), file).spacing, RoadGuiderData::kLeastSpacing);
    testing::expectDamageRefused(file, good,
                                 [&](std::string_view text) { readRoadGuiderData(nlohmann::json::parse(text), file); });
    for (const char* text : {R"({"spacing": 0})", R"({"spacing": -12})", R"({"spacing": 0.001})",
                             R"({"spacing": "12"})", R"({"anticlockwise": 1})"})
        EXPECT_THROW(readRoadGuiderData(nlohmann::json::parse(text), file), assets::AssetError) << text;
    EXPECT_FALSE(readRoadGuiderData(nlohmann::json::parse(R"({"anticlockwise": false})"), file).anticlockwise);
}

}  // namespace
}  // namespace vesk::content
