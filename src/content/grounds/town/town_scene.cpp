/*
 * Sets up the town for viewing: it reads the road network, builds the scene from it, adds the
 * demonstrations, then poses a camera for the chosen view. The town comes first because the
 * demonstrations and the car's spawn points both use its road data. The two driver's views also
 * build a test car, and the eye is seated in it last.
 */
#include "content/grounds/town/town_scene.h"

#include "content/cars/car_model.h"
#include "content/cars/car_rig.h"
#include "content/grounds/town/road_demonstrations.h"
#include "engine/core/log.h"
#include "engine/render/scene/camera_view.h"
#include "lessons/road/network/road_data.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk::content {

namespace {
constexpr float kSettle = 0.02f;       // m the car is dropped onto its wheels
constexpr float kSeatLookDown = 4.0f;  // degrees
constexpr float kStartBack = 2.0f;     // m from the car's spawn to the starting-off item's start
constexpr const char* kCarConfig = "vehicleconfigk3";
}  // namespace

Town openTown(scene::Scene& scene, assets::AssetStore& store, TownView view) {
    const RoadNetworkFile network = parseRoadNetwork(store.readJson(kRoadNetworkPath));
    Town town = buildTown(scene, network);
    // A std::exception from reading or building the demonstrations is only logged, so the camera
    // is still set up.
    try {
        buildRoadDemonstrations(scene, *town.roadData, store.readJson(kRoadDemosPath));
    } catch (const std::exception& e) {
        log::error("{}", e.what());
    }

    auto& eye = scene.addRoot("MainCamera");
    auto& camera = eye.addComponent<render::CameraView>();
    camera.settings.fieldOfView = 55;
    switch (view) {
        case TownView::Above: {
            const Vec3 target{0, 0, 205};
            // 35 m above the target and about 31 m from it on the ground (16 m and 27 m along the
            // axes), so the eye looks down at some 48 degrees.
            const Vec3 from{-16, 35, 178};
            eye.setPose(from, lookRotation(target - from));
            break;
        }
        case TownView::Seat:
        case TownView::Junction: {
            SpawnPoint start =
                view == TownView::Seat
                    ? town.roadData->GetSpawnPoint(LessonType::StartToGo, InnerOrOuterLane::Outer, kStartBack)
                    : town.roadData->GetSpawnPoint(LessonType::StreetTurnLeft, InnerOrOuterLane::Inner, 0);
            const CarDimensions car = CarDimensions::saloon();
            auto& body = buildCar(scene, "TestCar", car,
                                  Transform{start.position + Vec3(0, kSettle, 0), quatFromEuler(start.rotation)});
            // Looks are optional, but tuneCar stays outside the try: an exception from it leaves
            // openTown.
            try {
                addSaloonLooks(body, {});
            } catch (const std::exception& e) {
                log::error("The test car has no looks: {}", e.what());
            }
            tuneCar(body, store, kCarConfig);
            seatEye(eye, body, car, kSeatLookDown);
            break;
        }
    }
    return town;
}

}  // namespace vesk::content
