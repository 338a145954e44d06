// A world's objects drawn through their components: a box on a plane, seen by a screen camera and by a camera into
// a texture, which is drawn first.

#include "engine/render/scene/scene_renderer.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_builder.h"
#include "engine/render/scene/camera_view.h"
#include "engine/render/scene/lights.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/window.h"

namespace vesk::render {
namespace {

std::shared_ptr<const Mesh> boxMesh(Vec3 size) {
    MeshBuilder b;
    b.box(size);
    return std::make_shared<Mesh>(b.take());
}

std::shared_ptr<const Material> plain(Vec4 colour) {
    auto m = std::make_shared<Material>();
    m->colour = colour;
    return m;
}

TEST(SceneRenderer, DrawsWhatTheObjectsHoldFromEachCamera) {
    auto window = Window::open(WindowSettings{.title = "scene", .width = 320, .height = 180, .vsync = false});
    Renderer renderer(window->size());
    SceneRenderer drawing(renderer);
    scene::World world;
    auto& s = world.activeScene();
    s.addRoot("Lighting").addComponent<SceneLighting>();
    auto& ground = s.addRoot("Ground");
    ground.addComponent<MeshRenderer>(boxMesh({40, 0.1f, 40}), plain({0.3f, 0.6f, 0.3f, 1}), true);
    auto& box = s.addRoot("RedBox");
    // The box is 1 unit high about its pivot, so a pivot at y = 0.5 spans y 0 to 1 and stands at
    // ground level, 6 units along z from the eye.
    box.setLocalPosition({0, 0.5f, 6});
    auto& red = box.addComponent<MeshRenderer>(boxMesh({1, 1, 1}), plain({0.9f, 0.1f, 0.1f, 1}));
    auto& eye = s.addRoot("Eye");
    eye.setLocalPosition({0, 1, 0});
    auto& main = eye.addComponent<CameraView>();
    // The test owns this target and the camera gets only a Handle to it, so it has to stay alive
    // through both drawCameras calls.
    auto mirrorTarget = std::make_unique<RenderTarget>(64, 64);
    auto& mirror = s.addRoot("Mirror").addComponent<CameraView>();
    mirror.settings.target = Handle<RenderTarget>(mirrorTarget.get());
    mirror.depth = 5;
    main.depth = -1;

    renderer.beginFrame();
    // One for each CameraView. The two items below are the ground and the box; the lighting and
    // camera objects add none.
    EXPECT_EQ(drawing.drawCameras(world), 2);
    EXPECT_EQ(drawing.lastScene().items.size(), 2u);
    renderer.endFrame();
    Image frame = renderer.capture();
    auto centre = [&](const Image& img) {
        // Four bytes per pixel, row by row: at 320 x 180 the centre is (90 * 320 + 160) * 4 = byte
        // 115840.
        const std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(img.height / 2) * img.width + img.width / 2) * 4];
        return Vec3(p[0], p[1], p[2]);
    };
    // Red above the mean of green and blue. Any grey scores 0, (200, 40, 40) scores 160, and a
    // green such as (76, 153, 76) falls below zero.
    auto redness = [](Vec3 c) { return c.x - (c.y + c.z) / 2; };
    EXPECT_GT(redness(centre(frame)), 60);  // the red box straight ahead

    red.visible = false;
    renderer.beginFrame();
    drawing.drawCameras(world);
    renderer.endFrame();
    EXPECT_LT(redness(centre(renderer.capture())), 20);  // a hidden renderer draws nothing
}

}  // namespace
}  // namespace vesk::render
