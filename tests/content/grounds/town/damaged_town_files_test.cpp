// The town's two files, its network and its demonstrations, damaged in every way the damage table knows: a damaged
// network is refused with an error, and a damaged demonstration is logged and left out.

#include <gtest/gtest.h>

#include "../../../engine/assets/damaged_json.h"
#include "content/grounds/town/road_demonstrations.h"
#include "content/grounds/town/road_network_file.h"
#include "content/grounds/town/town_scene.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/world.h"
#include "source_assets.h"

namespace vesk::content {
namespace {

TEST(DamagedTownFiles, EveryDamagedCopyIsRefusedOrItsItemLeftOutWithAnError) {
    assets::AssetStore store(VESK_SOURCE_ASSETS);
    testing::expectDamageRefused(kRoadNetworkPath, store.readText(kRoadNetworkPath),
                                 [](std::string_view text) { parseRoadNetwork(nlohmann::json::parse(text)); });

    const auto net = parseRoadNetwork(store.readJson(kRoadNetworkPath));
    testing::expectDamageRefused(kRoadDemosPath, store.readText(kRoadDemosPath), [&](std::string_view text) {
        const auto demos = nlohmann::json::parse(text);
        scene::World world;
        auto& map = world.activeScene().addRoot("RoadData").addComponent<RoadData>();
        fillRoadData(net, map);
        buildRoadDemonstrations(world.activeScene(), map, demos);
    });
}

}  // namespace
}  // namespace vesk::content
