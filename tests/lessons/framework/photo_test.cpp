/*
 * Renders real pictures through a Display and checks the results by their size, the camera's pose
 * and a label's text. The photo test asks for a picture directly, without running a frame, while
 * the loading test plays half a second of frames by hand before it draws. Both need fonts to be
 * found before the display can be made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "engine/assets/asset_store.h"
#include "engine/core/clock.h"
#include "engine/render/image_file.h"
#include "engine/runtime/display.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "foundation/loading/loading.h"
#include "lessons/framework/exam/photo_taker.h"

namespace vesk {
namespace {

TEST(PhotoTakerTest, APhotoIsDrawnAtOnceFromEightMetresAboveWithTheNoseUp) {
    auto found = text::findFonts();
    ASSERT_TRUE(found.fonts) << found.error;
    scene::World world;
    Display display(1280, 720, true, *found.fonts);
    auto& car = world.activeScene().addRoot("Car");
    // Turned by 90 degrees so that the car's nose leaves the default axis. A camera that ignored
    // the heading would then fail the check on its up direction.
    car.setPose(Vec3(3, 0, 5), quatFromEuler(Vec3(0, 90, 0)));

    auto photo = PhotoTaker::TakePhoto(car);
    ASSERT_NE(photo, nullptr);
    ASSERT_NE(photo->texture(), nullptr);
    EXPECT_EQ(photo->texture()->width(), 590);
    EXPECT_EQ(photo->texture()->height(), 360);
    auto* camera = PhotoTaker::camera();
    ASSERT_NE(camera, nullptr);
    auto& eye = camera->object();
    EXPECT_FALSE(eye.activeSelf()) << "the photo camera draws only when asked";
    // The car stands at (3, 0, 5), so eight metres straight above it is (3, 8, 5).
    EXPECT_NEAR(glm::distance(eye.position(), Vec3(3, 8, 5)), 0, 1e-4f);
    EXPECT_NEAR(glm::dot(eye.forward(), Vec3(0, -1, 0)), 1, 1e-4f);
    EXPECT_NEAR(glm::dot(eye.up(), car.forward()), 1, 1e-4f) << "the nose points to the top of the picture";
    EXPECT_EQ(camera->settings.layerMask & (1u << scene::Layers::NotSeeInPhotoCamera), 0u);
    auto picture = photo->texture()->read();
    EXPECT_EQ(picture.width, 590);
    photo->Release();
    EXPECT_EQ(photo->texture(), nullptr);
}

TEST(LoadingLookTest, TheLoadingScreenShowsItsBar) {
    assets::AssetStore store(assets::findAssetRoot());
    assets::AssetStore::setMain(&store);
    auto found = text::findFonts();
    ASSERT_TRUE(found.fonts) << found.error;
    scene::World world;
    // Reports half the progress and then waits for ever, so the loading screen stays up with a
    // fixed value to check.
    world.registerScene("never", [](scene::Scene&, scene::LoadProgress& p) -> Task<> {
        p.set(0.5f);
        for (;;) co_await NextFrame();
    });
    Display display(1280, 720, true, *found.fonts);
    Loading::StartLoad(AssetRef{"never"}, {}, "正在加载");
    for (int i = 0; i < 30; ++i) {
        Clock::main().beginFrame(1.0 / 60);
        Scheduler::main().setNow(Clock::main().time());
        world.update();
        display.updateUi(1.0 / 60);
        world.endFrame();
    }
    display.drawFrame(world);
    auto file = std::filesystem::path(::testing::TempDir()) / "loading-1280x720.png";
    // The picture is for a person to look at; nothing compares it. The test itself rests on the
    // label, where 0.5 must read "50%".
    render::savePng(display.capture(), file.string());
    std::cout << "look at " << file.string() << "\n";
    auto* ui = Loading::instance()->loadingUI();
    ASSERT_NE(ui, nullptr);
    auto* label = ui->find("LoadingLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "50%");
    // The store is a local of this test, so the global pointer must not keep pointing at it.
    assets::AssetStore::setMain(nullptr);
}

}  // namespace
}  // namespace vesk
