#include "content/grounds/yard_scene.h"

#include "engine/render/scene/camera_view.h"
#include "foundation/data/data_loading.h"

namespace vesk::content {

namespace {
constexpr float kAboveHeight = 35.0f;      // m
constexpr float kEyeHeight = 1.25f;        // m of a driver's eye over the ground
constexpr float kEyeBehindCentre = 0.35f;  // m from the car's middle back to the driver's eye
constexpr float kDriverLeft = 0.37f;       // m from the car's centre line to the driver
}  // namespace

CarYard openCarYard(scene::Scene& scene, assets::AssetStore& store, YardView view) {
    const std::string key = "k2envdata";
    auto data = data::parseData<K2EnvData>(store.readText(store.pathOf(key)), store.pathOf(key));
    CarYard yard = buildCarYard(scene, data);

    auto& eye = scene.addRoot("MainCamera");
    auto& camera = eye.addComponent<render::CameraView>();
    camera.settings.fieldOfView = 55;
    const DaoCheEnvData* garage = data.daoChe.empty() ? nullptr : &data.daoChe[0];
    switch (view) {
        case YardView::Above: {
            Vec3 target = garage ? garage->pivot.position : Vec3(0);
            Vec3 from = target + Vec3(-20, kAboveHeight, -45);
            eye.setPose(from, lookRotation(target - from));
            break;
        }
        case YardView::DaoCheSeat: {
            SpawnPoint start = garage ? garage->ToWorld(garage->spawnPoint) : SpawnPoint{};
            Quat heading = quatFromEuler(start.rotation);
            Vec3 from = start.position + heading * Vec3(-kDriverLeft, kEyeHeight, -kEyeBehindCentre);
            eye.setPose(from, heading * quatFromEuler({8, 0, 0}));
            break;
        }
        case YardView::SlopeSide: {
            const PoDaoEnvData* slope = data.poDao.empty() ? nullptr : &data.poDao[0];
            Vec3 middle = slope ? slope->ToWorldPos({-slope->laneWidth / 2, 0, slope->laneLength / 2}) : Vec3(0);
            Vec3 side = slope ? slope->ToWorldDir(kRight) : kRight;
            Vec3 from = middle + side * 26.0f + Vec3(0, 3.0f, 0);
            eye.setPose(from, lookRotation(middle + Vec3(0, 1, 0) - from));
            break;
        }
    }
    return yard;
}

}  // namespace vesk::content
