/*
 * Opens the car yard from a set of area records and poses a camera on it. The records are read
 * once and serve both the yard's building and the views, which take their places from the first
 * reverse-parking or slope record. Only the driver's view adds a test car.
 */
#include "content/grounds/yard_scene.h"

#include "content/cars/car_rig.h"
#include "engine/core/log.h"
#include "engine/render/scene/camera_view.h"
#include "foundation/data/data_asset_loaders.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk::content {

namespace {
constexpr float kAboveHeight = 35.0f;  // m
constexpr float kSettle = 0.02f;       // m the car is dropped onto its wheels
constexpr float kSeatLookDown = 6.0f;  // degrees
constexpr const char* kCarConfig = "vehicleconfigk2";
}  // namespace

CarYard openCarYard(scene::Scene& scene, assets::AssetStore& store, YardView view, const std::string& areas,
                    YardSurroundings surroundings) {
    auto data = readRecord<K2EnvData>(store, areas);
    CarYard yard = buildCarYard(scene, data, YardKind::Car, surroundings);

    auto& eye = scene.addRoot("MainCamera");
    auto& camera = eye.addComponent<render::CameraView>();
    camera.settings.fieldOfView = 55;
    // Null when the records hold no reverse parking; the views that use it then fall back to the
    // world origin or a default spawn point.
    const DaoCheEnvData* garage = data.daoChe.empty() ? nullptr : &data.daoChe[0];
    switch (view) {
        case YardView::Above: {
            Vec3 target = garage ? garage->pivot.position : Vec3(0);
            // The offset is in world axes, whatever the garage's heading: about 49 m away on the
            // ground and 35 m up, a look down of some 35 degrees.
            Vec3 from = target + Vec3(-20, kAboveHeight, -45);
            eye.setPose(from, lookRotation(target - from));
            break;
        }
        case YardView::DaoCheSeat: {
            // The test car at the start, seen from its driver's seat.
            SpawnPoint start = garage ? garage->ToWorld(garage->spawnPoint) : SpawnPoint{};
            Quat heading = quatFromEuler(start.rotation);
            const CarDimensions car = CarDimensions::saloon();
            auto& body = buildCar(scene, "TestCar", car, Transform{start.position + Vec3(0, kSettle, 0), heading});
            tuneCar(body, store, kCarConfig);
            seatEye(eye, body, car, kSeatLookDown);
            break;
        }
        case YardView::SlopeSide: {
            const PoDaoEnvData* slope = data.poDao.empty() ? nullptr : &data.poDao[0];
            // The lane spans local x from -laneWidth to 0, so minus half the width is its middle;
            // half of laneLength is the middle of the ramp's flat top.
            Vec3 middle = slope ? slope->ToWorldPos({-slope->laneWidth / 2, 0, slope->laneLength / 2}) : Vec3(0);
            Vec3 side = slope ? slope->ToWorldDir(kRight) : kRight;
            Vec3 from = middle + side * 26.0f + Vec3(0, 3.0f, 0);
            // Aiming 1 m above the ramp's foot level from 3 m up drops the view 2 m over 26 m,
            // under 5 degrees, so the ramp shows in profile.
            eye.setPose(from, lookRotation(middle + Vec3(0, 1, 0) - from));
            break;
        }
    }
    return yard;
}

}  // namespace vesk::content
