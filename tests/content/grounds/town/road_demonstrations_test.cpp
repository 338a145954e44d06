// The road demonstrations laid from their data file on the town's road map: each path starts at its item's spawn
// point, keeps to the asphalt (a street's carriageway or a junction's square), keeps moving, and its cues and
// narration fit the path and each other for both gearboxes.

#include "content/grounds/town/road_demonstrations.h"

#include <gtest/gtest.h>

#include "content/grounds/town/road_network_file.h"
#include "content/grounds/town/town_scene.h"
#include "engine/assets/asset_store.h"
#include "engine/core/enum_names.h"
#include "engine/scene/world.h"
#include "lessons/road/network/edu_path.h"
#include "source_assets.h"

namespace vesk::content {
namespace {

constexpr float kJunctionHalf = 9.4f;  // m from a junction's centre to its square's edge
constexpr float kMaxNarration = 15;    // steps a cue can name

TEST(RoadDemonstrations, EachPathStartsAtItsSpawnKeepsToTheAsphaltAndKeepsMoving) {
    assets::AssetStore store(VESK_SOURCE_ASSETS);
    const auto net = parseRoadNetwork(store.readJson(kRoadNetworkPath));
    const auto demos = store.readJson(kRoadDemosPath);
    scene::World world;
    auto& o = world.activeScene().addRoot("RoadData");
    auto& map = o.addComponent<RoadData>();
    fillRoadData(net, map);
    buildRoadDemonstrations(world.activeScene(), map, demos);

    ASSERT_FALSE(demos.empty());
    for (const auto& [name, item] : demos.items()) {
        SCOPED_TRACE(name);
        const auto lesson = enumFromName<LessonType>(name);
        ASSERT_TRUE(lesson);
        const EduPathData* path = EduPath::Find(*lesson);
        ASSERT_TRUE(path);
        const auto& spline = *path->splineContainer;
        const SpawnPoint spawn =
            map.GetSpawnPoint(*lesson, enumFromName<InnerOrOuterLane>(item.value("lane", std::string("Outer"))).value(),
                              item.value("back", 3.0f));
        EXPECT_LT(glm::distance(spline.position(0), Vec3(spawn.position.x, 0, spawn.position.z)), 0.01f);
        EXPECT_GT(glm::dot(spline.tangent(0.01f), quatFromEuler(spawn.rotation) * kForward), 0.99f);

        for (float d = 0; d <= spline.length(); d += 0.5f) {
            const float t = d / spline.length();
            const Vec3 p = spline.position(t);
            bool onRoad = false;
            for (const auto& j : net.junctions)
                onRoad |= std::abs(p.x - j.centre.x) < kJunctionHalf && std::abs(p.z - j.centre.z) < kJunctionHalf;
            for (const auto& street : map.worldSplines()) onRoad |= street.nearest(p).distance < 7.4f - 1.0f;
            EXPECT_TRUE(onRoad) << "off the road at " << p.x << ", " << p.z;
            EXPECT_GT(evaluate(path->speed, t), 0.1f) << "stands still at " << d << " m";
        }

        // Cues in order along the path, narration named by both lists, the lists alike.
        const auto narration = store.readJson("data/narration/" + name + ".json");
        const auto& manual = narration.at("manual");
        const auto& automatic = narration.at("automatic");
        EXPECT_EQ(manual.size(), automatic.size());
        EXPECT_LE(manual.size(), kMaxNarration);
        float last = -1;
        for (const auto& [t, packed] : path->ui.points) {
            EXPECT_GT(t, last);
            EXPECT_LT(t, 1);
            last = t;
            const int text = K3SplineUIData{packed}.TextAudio();
            EXPECT_LT(text, static_cast<int>(manual.size()));
        }
        EXPECT_EQ(path->audioTextAsset.key, K3Narration::Key(name, false));
        EXPECT_EQ(path->audioTextAsset_Auto.key, K3Narration::Key(name, true));
    }
}

}  // namespace
}  // namespace vesk::content
