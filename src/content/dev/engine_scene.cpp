/*
 * Sets up a small test ground where what is drawn and what is collided with are built side by side
 * from the same numbers. buildEngineGround stands alone and also serves as a backdrop;
 * buildEngineScene calls it and then adds the screens and the second camera. That camera draws
 * into a texture owned by its component, which hands it to the engine page once the page's
 * document is open.
 */
#include "content/dev/engine_scene.h"

#include <vector>

#include "content/cars/car_model.h"
#include "content/cars/car_rig.h"
#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/physics/scene/rigidbody.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/render_target.h"
#include "engine/render/scene/camera_view.h"
#include "engine/render/scene/lights.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/ui_document_view.h"
#include "engine/ui/widgets/image.h"
#include "foundation/data/vehicle_config.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk::content {

namespace {
using render::Material;
using render::Mesh;
using render::MeshBuilder;
using render::MeshRenderer;

constexpr float kGroundSize = 400.0f;  // m a side; the ground never ends in view
constexpr float kPadSize = 60.0f;      // m a side of asphalt

std::shared_ptr<Material> surface(render::Surface kind, Vec4 colour, std::uint32_t seed) {
    auto m = std::make_shared<Material>();
    m->texture = std::make_shared<render::Texture>(render::surfaceImage(kind, 256, seed));
    m->colour = colour;
    return m;
}

/// The ramp's side profile in (along, up): a parabola from flat to the slope over `round` metres at the foot, the
/// straight slope, the mirrored parabola at the crest, the plateau, and the same shape down again.
std::vector<Vec2> rampProfile(const RampSize& r) {
    const float slope = r.rise / r.climb;
    // Height of the plateau. Rounding both ends takes slope * round off the full rise: with the
    // default sizes it is 0.1 * (20 - 2) = 1.8 m, not 2 m.
    const float top = slope * (r.climb - r.round);
    const int steps = 6;
    std::vector<Vec2> up;
    for (int i = 0; i <= steps; ++i) {
        float x = r.round * static_cast<float>(i) / steps;
        // Starts level and reaches the full slope at x = round, so it meets the straight part
        // without a kink: at x = 2 the height is 0.5 * 0.1 * 4 / 2 = 0.1 m. `round` has to be
        // above zero, as both curves divide by it.
        up.push_back({x, 0.5f * slope * x * x / r.round});
    }
    for (int i = 0; i <= steps; ++i) {
        // The straight slope has no points of its own; it is the edge from the foot's last point
        // (2, 0.1) to the crest's first (18, 1.7), again 0.1 m per metre. `round` may be at most
        // half of `climb`, or x would run backwards here.
        float x = r.climb - r.round + r.round * static_cast<float>(i) / steps;
        float d = r.climb - x;
        up.push_back({x, top - 0.5f * slope * d * d / r.round});
    }
    std::vector<Vec2> outline = up;
    const float far = 2 * r.climb + r.plateau;
    // Walked backwards so that x keeps growing: the second crest starts at 46 - 20 = 26 m, after 6
    // m of plateau, and the outline ends at (46, 0).
    for (auto it = up.rbegin(); it != up.rend(); ++it) outline.push_back({far - it->x, it->y});
    return outline;
}
}  // namespace

void buildEngineGround(scene::Scene& scene) {
    auto& lighting = scene.addRoot("Lighting").addComponent<render::SceneLighting>();
    lighting.environment.fog.start = 60.0f;

    auto& ground = scene.addRoot("Ground");
    {
        MeshBuilder b;
        b.planeGrid({kGroundSize, kGroundSize}, 20.0f);
        ground.addComponent<MeshRenderer>(std::make_shared<Mesh>(b.take()),
                                          surface(render::Surface::Grass, {1, 1, 1, 1}, 3), true);
    }
    auto& pad = ground.addChild("Asphalt");
    {
        MeshBuilder b;
        // One centimetre above the grass, as two planes at one height would flicker through each
        // other.
        b.place(Transform{{0, 0.01f, 0}});
        b.planeGrid({kPadSize, kPadSize}, 10.0f);
        pad.addComponent<MeshRenderer>(std::make_shared<Mesh>(b.take()),
                                       surface(render::Surface::Asphalt, {1, 1, 1, 1}, 5), true);
    }

    ground.addChild("Collider").addComponent<physics::BoxCollider>(Vec3(kGroundSize / 2, 0.5f, kGroundSize / 2));
    // The box is 1 m thick, so half a metre down puts its top face at y = 0, level with the grass.
    ground.child("Collider")->setLocalPosition({0, -0.5f, 0});

    RampSize size;
    auto profile = rampProfile(size);
    auto& ramp = scene.addRoot("Ramp");
    ramp.setLocalPosition({6, 0, -10});
    {
        MeshBuilder b;
        b.place(Transform{{0, 0, 0}, quatFromEuler({0, -90, 0})});
        b.extrude(profile, size.width);
        auto data = b.take();
        physics::TriangleMesh shape;
        // Copied before `data` is moved into the drawn mesh below, so the collider and the picture
        // have the same triangles.
        shape.vertices = data.positions;
        shape.indices = data.indices;
        ramp.addComponent<physics::MeshCollider>(std::move(shape));
        ramp.addComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(data)),
                                        surface(render::Surface::Concrete, {0.78f, 0.78f, 0.76f, 1}, 7), true);
    }

    // The test car, braked at the foot of the ramp and facing up it.
    auto& car = buildCar(scene, "TestCar", CarDimensions::saloon(), Transform{{6, 0.02f, -14}, identityQuat()});
    addSaloonLooks(car);
    tuneCar(car, assets::AssetStore::main(), "vehicleconfigk2");

    auto& eye = scene.addRoot("MainCamera");
    eye.setPose({2, 3.2f, -22}, lookRotation(Vec3(6.5f, 1.2f, -6) - Vec3(2, 3.2f, -22)));
    eye.addComponent<render::CameraView>().settings.fieldOfView = 55;
}

namespace {
/// A camera above the test car whose picture a screen element shows, to prove that cameras draw into textures
/// the UI can use.
class SecondCameraFeed : public scene::Component {
public:
    explicit SecondCameraFeed(Handle<UiDocumentView> screen) : screen_(screen) {}

protected:
    void awake() override {
        target_ = std::make_unique<render::RenderTarget>(kWidth, kHeight);
        auto& view = object().addComponent<render::CameraView>();
        view.settings.target = Handle<render::RenderTarget>(target_.get());
        view.settings.fieldOfView = 40;
        view.settings.farPlane = 200;
    }
    // Tries every frame until the page's document is open and holds an image named SecondCamera,
    // then binds once and does no more. If no such image turns up, it keeps looking.
    void update() override {
        if (bound_) return;
        auto* screen = screen_.get();
        auto* doc = screen ? screen->document() : nullptr;
        auto* picture = doc ? dynamic_cast<ui::Image*>(doc->root().find("SecondCamera")) : nullptr;
        if (!picture) return;
        picture->setTexture(target_->texture());
        bound_ = true;
    }

private:
    static constexpr int kWidth = 384;   // px
    static constexpr int kHeight = 216;  // px
    Handle<UiDocumentView> screen_;
    std::unique_ptr<render::RenderTarget> target_;
    bool bound_ = false;
};
}  // namespace

void buildEngineScene(scene::Scene& scene) {
    buildEngineGround(scene);
    scene.addRoot("Widgets").addComponent<UiDocumentView>("ui/dev/widgets.xml", "widgets");
    auto& screen = scene.addRoot("CameraScreen").addComponent<UiDocumentView>("ui/dev/engine.xml", "engine", 1);
    auto& eye = scene.addRoot("SecondCamera");
    eye.setPose({6, 14, -20}, lookRotation(Vec3(6, 0, -12) - Vec3(6, 14, -20)));
    eye.addComponent<SecondCameraFeed>(Handle<UiDocumentView>(&screen));
}

}  // namespace vesk::content
