// The lesson car meets a junction's light through its trigger zone: spawned by the road map on street A, it is
// told of a zone only when the zone's forward axis faces it, and the light it is handed is the road's signal head
// with its state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../content/cars/test_ground.h"
#include "engine/physics/scene/rigidbody.h"
#include "engine/scene/layers.h"
#include "lessons/road/network/road_data.h"
#include "lessons/road/network/traffic_light_manager.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk {
namespace {

TEST(LightZoneTest, AZoneCountsWhenItsForwardAxisIsMoreThan145DegreesFromTheHeading) {
    testing::DriveWorld drive;
    auto* vehicle = drive.car->getComponent<VeskVehicle>();
    auto& scene = drive.world.activeScene();

    auto& mapObject = scene.addRoot("RoadData");
    auto& map = mapObject.addComponent<RoadData>();
    std::vector<Vec3> points{{0, 0, -100}, {0, 0, 0}, {0, 0, 100}};
    map.splineContainer = SplineContainer{{animation::Spline::fromPoints(points, false)}};
    map.segmentData = {SegmentData{}};
    map.startEndData.straightDriving = {"StraightDriving", 0, 0.5f, LaneDir::Uplane, 0, 0.9f, LaneDir::Uplane};

    auto& head = scene.addRoot("Light0");
    auto& light = head.addComponent<RoadTrafficLight>();
    light.SetState(TrafficLightState::Red);

    struct Case {
        float zoneYaw;  // degrees; the car heads north, yaw 0
        bool reported;
    };
    const Case cases[] = {{180, true}, {150, true}, {140, false}, {0, false}};
    float along = 0;  // m past the start, a fresh stretch of road for each zone
    for (const Case& c : cases) {
        along += 20;
        SpawnPoint spawn = map.GetSpawnPoint(LessonType::StraightDriving, InnerOrOuterLane::Outer, -along);
        auto& zone = scene.addRoot("Zone");
        zone.setLayer(scene::Layers::TrafficLightCollider);
        zone.setPose(spawn.position + Vec3(0, 1, 0), angleAxis(c.zoneYaw, kUp));
        zone.addComponent<physics::BoxCollider>(Vec3(3, 2, 4), true);
        zone.addComponent<DataToTrafficLight>(Handle<scene::SceneObject>(&head));

        std::vector<std::string> events;
        vehicle->enterTrafficLight = [&](TrafficLight& l) {
            auto* road = dynamic_cast<RoadTrafficLight*>(&l);
            events.push_back(road == &light && road->state() == TrafficLightState::Red ? "enter red" : "?");
        };
        vehicle->leaveTrafficLight = [&] { events.push_back("leave"); };
        vehicle->Set(spawn);
        drive.run(0.2);
        SpawnPoint away = spawn;
        away.position.z += 10;
        vehicle->Set(away);
        drive.run(0.2);
        const std::vector<std::string> expected =
            c.reported ? std::vector<std::string>{"enter red", "leave"} : std::vector<std::string>{};
        EXPECT_EQ(events, expected) << c.zoneYaw;
        zone.destroy();
        drive.run(0.05);
    }
    vehicle->enterTrafficLight = nullptr;
    vehicle->leaveTrafficLight = nullptr;
}

}  // namespace
}  // namespace vesk
