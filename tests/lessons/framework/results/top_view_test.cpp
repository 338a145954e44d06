/*
 * Checks the pictures a lesson draws beside the main view: the top view over an area or a car, and
 * the side camera on the car. Locking the manager makes or adjusts a camera and its texture, and
 * showing it passes the texture to the screen, here a recorder that keeps the order of calls.
 * Textures belong to the cameras and the screen holds mere handles, so a release has to tell the
 * screen as well. The last tests go through the lesson's own wrapper, which makes the side camera
 * on first use.
 */
#include <gtest/gtest.h>

#include "engine/runtime/display.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "engine/ui/text/font_library.h"
#include "lessons/framework/views/camera_picture.h"
#include "lessons/framework/views/lesson_camera_views.h"
#include "lessons/framework/views/side_camera.h"
#include "lessons/framework/views/top_view_manager.h"
#include "vehicle/controls/display_views.h"

namespace vesk {
namespace {

/// What the screen was told, in order.
class RecordingDisplay : public CameraPictureDisplay {
public:
    void ShowTopView() override { calls.push_back("show"); }
    void HideTopView() override { calls.push_back("hide"); }
    void UpdateTopViewTexture(render::RenderTarget* texture) override {
        calls.push_back("texture");
        // Kept as a handle, which reads as null once the texture is freed; the release tests rely
        // on that.
        shown = Handle<render::RenderTarget>(texture);
    }
    void ShowSideCamera(render::RenderTarget* texture) override {
        calls.push_back("side");
        side = Handle<render::RenderTarget>(texture);
    }
    void HideSideCamera() override { calls.push_back("hide side"); }
    std::vector<std::string> calls;
    Handle<render::RenderTarget> shown, side;
};

struct TopViewTest : ::testing::Test {
    text::FontSetSearch found = text::findFonts();
    scene::World world;
    std::unique_ptr<Display> display;
    RecordingDisplay screen;
    // The manager asks for the screen through a function. The recorder is declared first, so it
    // outlives the manager.
    TopViewManager manager{[this] { return &screen; }};

    TopViewTest() {
        if (found.fonts) display = std::make_unique<Display>(640, 360, true, *found.fonts);
    }
    void SetUp() override { ASSERT_TRUE(display) << found.error; }
    // Releases the cameras while the display and the recorder still exist.
    void TearDown() override { manager.Release(); }
    // Gives a zero size when there is no camera or no texture yet.
    TextureSize textureSize() const {
        auto* t = manager.topCamera() ? manager.topCamera()->texture() : nullptr;
        return t ? TextureSize{t->width(), t->height()} : TextureSize{};
    }
};

TEST(TopViewSizeTest, ThePictureKeepsItsPixelCountInTheAreasShape) {
    struct Case {
        Vec2 area;
        TextureSize pixels;
    };
    // Each picture has about 346 x 256 = 88576 pixels. For 20 x 10 the width is the root of 88576
    // x 2, about 420.9, so 421, and the height is half of that, about 210.4, so 210. Both sides
    // are rounded to the nearest pixel.
    const Case cases[] = {
        {{20, 10}, {421, 210}},
        {{10, 10}, {298, 298}},
        {{13.5f, 10}, {346, 256}},
        {{90, 10}, {893, 99}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area.x << "x" << c.area.y);
        EXPECT_EQ(TopViewManager::convertToTexSize(c.area), c.pixels);
    }
}

TEST_F(TopViewTest, ALongNarrowAreasPictureKeepsItsShapeWithinTheTopRow) {
    auto size = [](TopView& view) {
        // Works only after UpdateTexture has set both sizes as lengths; an unset style would be an
        // empty optional.
        auto length = [&](ui::StyleProperty p) { return std::get<ui::Length>(*view.inlineStyle(p)).value; };
        return Vec2(length(ui::StyleProperty::Width), length(ui::StyleProperty::Height));
    };
    TopView view;
    render::RenderTarget wide(421, 210), tall(210, 421);
    view.UpdateTexture(wide, TopCamera::DefaultHeight);
    EXPECT_EQ(size(view), Vec2(421, 210));
    view.UpdateTexture(tall, TopCamera::DefaultHeight);
    // The tall picture is 421 high and is scaled down to the row's height, its width shrinking by
    // the same factor. The wide one already fits and keeps its pixels.
    EXPECT_NEAR(size(view).y, TopCamera::DefaultHeight, 1e-3f);
    EXPECT_NEAR(size(view).x / size(view).y, 210.0f / 421.0f, 1e-3f);
}

TEST_F(TopViewTest, AShowBeforeAnyLockDoesNothing) {
    // There is no camera until the first lock, so the request is dropped and the screen hears
    // nothing.
    manager.Show(true);
    EXPECT_FALSE(manager.visible());
    EXPECT_TRUE(screen.calls.empty());
    EXPECT_EQ(manager.topCamera(), nullptr);
}

TEST_F(TopViewTest, TheCameraHangsTenMetresOverTheAreaAndSkipsMarksAndRoofs) {
    manager.LockTo(Vec3(4, 0, -6), Vec3(1, 0, 0), Vec2(20, 10));
    auto* camera = manager.topCamera()->camera();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(glm::distance(camera->object().position(), Vec3(4, 10, -6)), 0, 1e-4f);
    EXPECT_NEAR(glm::dot(camera->object().forward(), Vec3(0, -1, 0)), 1, 1e-4f);
    // The heading becomes the picture's up, so the area's second side, 10 m, runs from bottom to
    // top.
    EXPECT_NEAR(glm::dot(camera->object().up(), Vec3(1, 0, 0)), 1, 1e-4f);
    EXPECT_EQ(camera->settings.projection, render::Projection::Orthographic);
    // Half the picture's height in metres: 10 / 2.
    EXPECT_FLOAT_EQ(camera->settings.orthographicSize, 5);
    EXPECT_FLOAT_EQ(camera->settings.farPlane, 20);
    // The mask has one bit for each layer; these must be clear, while the default layer below must
    // stay set.
    for (int layer : {scene::Layers::Indicator, scene::Layers::NotSeeInPhotoCamera, scene::Layers::NotSeeInTopCamera,
                      scene::Layers::NotSeeInRearMirror})
        EXPECT_EQ(camera->settings.layerMask & (1u << layer), 0u) << scene::Layers::name(layer);
    EXPECT_NE(camera->settings.layerMask & (1u << scene::Layers::Default), 0u);
    EXPECT_FALSE(camera->settings.darkVolumes) << "a tunnel's lane in the day's light";
}

TEST_F(TopViewTest, FollowingTheCarAndComingBackToTheAreaGivesEachItsOwnPicture) {
    manager.LockTo(Vec3(0), Vec3(0, 0, 1), Vec2(20, 10));
    EXPECT_EQ(textureSize(), (TextureSize{421, 210}));
    auto* first = manager.topCamera()->texture();
    // 40 x 20 has the same proportions as 20 x 10 and so the same 421 x 210 pixels, which lets the
    // texture be reused.
    manager.LockTo(Vec3(5, 0, 5), Vec3(0, 0, 1), Vec2(40, 20));
    EXPECT_EQ(manager.topCamera()->texture(), first) << "the same shape keeps its texture";

    auto& car = world.activeScene().addRoot("Car");
    manager.LockTo(car, 4.5f);
    // Over a car the picture takes the default size, whatever the area's shape was before.
    EXPECT_EQ(textureSize(), (TextureSize{346, 256}));
    EXPECT_EQ(manager.topCamera()->curTextureSize(), TopCamera::DefaultSize);
    EXPECT_FLOAT_EQ(manager.topCamera()->camera()->settings.orthographicSize, 5) << "a saloon in 10 m";
    manager.LockTo(car, 9);
    // More than 5.5 means over 11 m from top to bottom, room for a 9 m vehicle.
    EXPECT_GT(manager.topCamera()->camera()->settings.orthographicSize, 5.5f) << "the lorry whole, tail and all";
    manager.LockTo(Vec3(0), Vec3(0, 0, 1), Vec2(20, 10));
    EXPECT_EQ(textureSize(), (TextureSize{421, 210})) << "back over the area, in the area's shape";
}

TEST_F(TopViewTest, TheScreenGetsEachNewPictureWhileShownAndLosesItWithTheCamera) {
    manager.LockTo(Vec3(0), Vec3(0, 0, 1), Vec2(20, 10));
    manager.Show(true);
    // A repeated show adds no calls, and the lock before the first show sent none either.
    manager.Show(true);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"show", "texture"}));
    EXPECT_TRUE(manager.topCamera()->camera()->enabled());

    // The shape changes from 421 x 210 to 298 x 298, so a new texture is made and the screen must
    // be given it.
    manager.LockTo(Vec3(0), Vec3(0, 0, 1), Vec2(10, 10));
    EXPECT_EQ(screen.calls.back(), "texture");
    EXPECT_EQ(screen.shown.get(), manager.topCamera()->texture());

    manager.CameraEnabled(false);
    EXPECT_FALSE(manager.topCamera()->camera()->enabled());
    EXPECT_TRUE(manager.visible()) << "a frozen picture stays on screen";

    manager.Release();
    EXPECT_EQ(screen.calls.back(), "hide");
    EXPECT_EQ(screen.shown.get(), nullptr) << "the texture is gone, and the screen was told first";
}

TEST_F(TopViewTest, APictureOfAFreedTextureShowsNothing) {
    auto photo = std::make_unique<render::RenderTarget>(590, 360);
    CameraPicture picture;
    picture.SetTarget(photo.get());
    EXPECT_EQ(picture.current(), photo.get());
    // The picture does not own its target and must notice when the owner frees it.
    photo.reset();
    EXPECT_EQ(picture.current(), nullptr);
}

TEST_F(TopViewTest, TheSideCameraDrawsIntoItsOwnTextureUntilReleased) {
    auto& mount = world.activeScene().addRoot("SideViewCamera");
    SideCamera side(&mount);
    ASSERT_NE(side.texture(), nullptr);
    EXPECT_EQ(side.texture()->width(), 400);
    EXPECT_EQ(side.camera()->settings.target.get(), side.texture());
    side.enabled(false);
    EXPECT_FALSE(side.camera()->enabled());
    // Release drops the camera along with the texture, so pointers taken earlier must not be used
    // afterwards.
    side.release();
    EXPECT_EQ(side.texture(), nullptr);
    EXPECT_EQ(side.camera(), nullptr);
    SideCamera none(nullptr);
    EXPECT_EQ(none.texture(), nullptr);
}

TEST_F(TopViewTest, ALessonsSideViewRidesTheCarAndGoesWithTheLesson) {
    auto& mount = world.activeScene().addRoot("SideViewCamera");
    LessonCameraViews views([this] { return &screen; }, [&mount] { return &mount; });
    EXPECT_EQ(views.sideCamera(), nullptr) << "made at the first show";
    views.ShowSideView(true);
    ASSERT_NE(views.sideCamera(), nullptr);
    EXPECT_EQ(&views.sideCamera()->camera()->object(), &mount);
    EXPECT_EQ(screen.side.get(), views.sideCamera()->texture());
    EXPECT_EQ(screen.side->width(), 400);
    EXPECT_EQ(screen.side->height(), 300);

    views.CameraEnabled(false);
    EXPECT_FALSE(views.sideCamera()->camera()->enabled()) << "frozen while the result is up";
    views.CameraEnabled(true);
    EXPECT_TRUE(views.sideCamera()->camera()->enabled());
    views.ShowSideView(false);
    EXPECT_EQ(screen.calls.back(), "hide side");
    // Enabling again respects the hidden state; otherwise the end of a freeze would start drawing
    // a picture nobody sees.
    views.CameraEnabled(true);
    EXPECT_FALSE(views.sideCamera()->camera()->enabled()) << "a hidden picture is not drawn";

    views.PlaceTopView({Vec3(0), Vec3(0, 0, 1), Vec2(20, 10)}, true);
    views.ShowSideView(true);
    // Cleared so that the calls compared below come from the release alone.
    screen.calls.clear();
    views.Release();
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"hide", "hide side"}));
    EXPECT_EQ(screen.side.get(), nullptr);
    EXPECT_EQ(views.sideCamera(), nullptr);
    // A second release is allowed and finds nothing left to do.
    views.Release();
}

TEST_F(TopViewTest, WithoutAMainWindowThereIsNoTopView) {
    LessonCameraViews views([] { return nullptr; }, [] { return nullptr; });
    EXPECT_EQ(views.topViewManager(), nullptr);
    views.PlaceTopView({Vec3(0), Vec3(0, 0, 1), Vec2(20, 10)}, true);
    views.ShowSideView(true);
    // The side camera object is still made; it just has no texture.
    EXPECT_EQ(views.sideCamera()->texture(), nullptr) << "a car without a mount has no side camera";
    views.Release();
}

}  // namespace
}  // namespace vesk
