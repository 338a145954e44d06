/*
 * Builds the lorry's yard from its area records and sets one camera over it, aimed at a single
 * item's first area or at the middle of the whole yard.
 */
#include "content/grounds/lorry_yard_scene.h"

#include "engine/render/scene/camera_view.h"
#include "foundation/data/data_asset_loaders.h"

namespace vesk::content {

namespace {
constexpr float kItemHeight = 30.0f;  // m over an item
constexpr float kItemBack = 28.0f;    // m back from it
constexpr float kYardHeight = 170.0f;
constexpr float kYardBack = 170.0f;
}  // namespace

void openLorryYard(scene::Scene& scene, assets::AssetStore& store, std::optional<LessonType> item) {
    auto data = readRecord<K2EnvData>(store, kLorryYardAreas);
    buildCarYard(scene, data, YardKind::Lorry);
    auto& eye = scene.addRoot("MainCamera");
    auto& camera = eye.addComponent<render::CameraView>();
    camera.settings.fieldOfView = 55;
    // Null without an item or when no area is found for it; the whole-yard view set next then
    // stands.
    const EnvData* area = item ? data.GetItemEnvData(*item, 0) : nullptr;
    Vec3 target{data.bounds.center.x, 0, data.bounds.center.z};
    // Equal height and setback look down at 45 degrees, along +z.
    Vec3 from = target + Vec3(0, kYardHeight, -kYardBack);
    if (area) {
        target = area->GetTopCameraData().pos;
        from = target + Vec3(-kItemBack / 2, kItemHeight, -kItemBack);
    }
    eye.setPose(from, lookRotation(target - from));
}

}  // namespace vesk::content
