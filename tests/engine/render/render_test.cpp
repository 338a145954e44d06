// Headless drawing, checked by its pixels: a lit box on a plane with shadow, sky and haze; render targets; the UI's
// triangles; static batching.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/image_file.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/renderer.h"
#include "engine/render/static_batch.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"

namespace vesk::render {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;  // 0..255
    float brightness() const { return (r + g + b) / 3; }
};

/// The mean of a small square of pixels round (x, y), which evens out the ground's grain.
Pixel at(const Image& image, Vec2 p, int half = 2) {
    Pixel sum;
    int n = 0;
    for (int y = static_cast<int>(p.y) - half; y <= static_cast<int>(p.y) + half; ++y) {
        for (int x = static_cast<int>(p.x) - half; x <= static_cast<int>(p.x) + half; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const std::uint8_t* q = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
            sum.r += q[0];
            sum.g += q[1];
            sum.b += q[2];
            sum.a += q[3];
            ++n;
        }
    }
    if (n > 0) sum = Pixel{sum.r / n, sum.g / n, sum.b / n, sum.a / n};
    return sum;
}

class Drawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window_ = Window::open(WindowSettings{
            .title = "render test", .width = kWidth, .height = kHeight, .resizable = false, .vsync = false});
        renderer_ = std::make_unique<Renderer>(window_->size());
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        window_.reset();
    }

    static std::unique_ptr<Window> window_;
    static std::unique_ptr<Renderer> renderer_;
};
std::unique_ptr<Window> Drawing::window_;
std::unique_ptr<Renderer> Drawing::renderer_;

/// A red box standing on a grass plane in the sun.
struct BoxOnGrass {
    BoxOnGrass() {
        MeshBuilder g;
        g.planeGrid({400, 400}, 20);
        ground = std::make_unique<Mesh>(g.take());
        MeshBuilder b;
        b.roundedBox({2, 1.5f, 4}, 0.15f);
        box = std::make_unique<Mesh>(b.take());
        grassMaterial.texture = std::make_shared<Texture>(surfaceImage(Surface::Grass, 256));
        grassMaterial.setVector("uvScale", {0.1f, 0.1f, 0, 0});
        grassMaterial.setFloat("specular", 0);
        paint.colour = {0.90f, 0.28f, 0.30f, 1};
        scene.items.push_back(DrawItem{ground.get(), &grassMaterial, Mat4(1)});
        scene.items.push_back(DrawItem{box.get(), &paint, glm::translate(Mat4(1), boxCentre)});
        camera.pose.position = {-7, 4.5f, 9};
        camera.pose.rotation = lookRotation(Vec3(-1.5f, 0.5f, 1.5f) - camera.pose.position);
        camera.farPlane = 500;
    }

    /// The ground point under the middle of the box's shadow.
    Vec3 shadowPoint() const {
        Vec3 d = glm::normalize(scene.environment.sun.direction);
        return boxCentre + d * (boxCentre.y / -d.y);
    }

    const Vec3 boxCentre{0, 0.75f, 0};
    std::unique_ptr<Mesh> ground, box;
    Material grassMaterial, paint;
    RenderScene scene;
    Camera camera;
};

Image drawAndCapture(Renderer& r, const RenderScene& scene, const Camera& camera) {
    r.beginFrame();
    r.draw(scene, camera);
    r.endFrame();
    return r.capture();
}

TEST_F(Drawing, LitBoxOnGrassWithShadowSkyAndHaze) {
    BoxOnGrass s;
    Image image = drawAndCapture(*renderer_, s.scene, s.camera);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    savePng(image, "render_box_on_grass.png");
    Vec2 size(kWidth, kHeight);

    // The box is where the maths says, and lit red.
    Vec3 boxTop = worldToScreen(s.camera, size, s.boxCentre + Vec3(0, 0.75f, 0));
    Pixel top = at(image, boxTop);
    EXPECT_GT(top.r, top.g + 60) << "box top " << boxTop.x << "," << boxTop.y;

    // Its shadow is darker than lit grass at the same distance on the other side.
    Vec3 shade = worldToScreen(s.camera, size, s.shadowPoint());
    Vec3 mirrored = s.shadowPoint();
    mirrored.x = -mirrored.x + 2 * 4.0f;
    Vec3 lit = worldToScreen(s.camera, size, mirrored);
    EXPECT_LT(at(image, shade).brightness(), at(image, lit).brightness() * 0.8f);
    EXPECT_GT(at(image, lit).g, at(image, lit).r);  // grass is green

    // The sky is deeper blue at the top than at the horizon.
    Pixel zenith = at(image, {kWidth / 2.0f, 2.0f});
    Vec3 horizonPoint = s.camera.pose.position +
                        glm::normalize(Vec3(s.camera.pose.forward().x, 0.02f, s.camera.pose.forward().z)) * 2000.0f;
    Pixel horizon = at(image, worldToScreen(s.camera, size, horizonPoint), 1);
    EXPECT_GT(zenith.b - zenith.r, horizon.b - horizon.r + 20);
    EXPECT_GT(horizon.brightness(), zenith.brightness());

    // Far grass fades into the haze, and only when haze is on.
    Vec3 farGround = worldToScreen(s.camera, size,
                                   s.camera.pose.position * Vec3(1, 0, 1) +
                                       Vec3(s.camera.pose.forward().x, 0, s.camera.pose.forward().z) * 180.0f);
    Pixel hazed = at(image, farGround, 1);
    s.scene.environment.fog.enabled = false;
    Pixel clear = at(drawAndCapture(*renderer_, s.scene, s.camera), farGround, 1);
    Vec3 fog = s.scene.environment.fog.colour * 255.0f;
    auto distance = [&](Pixel p) { return glm::length(Vec3(p.r, p.g, p.b) - fog); };
    EXPECT_LT(distance(hazed), distance(clear) - 20);
}

TEST_F(Drawing, RenderTargetKeepsAlphaAndItsTextureWhenResized) {
    BoxOnGrass s;
    s.scene.items.erase(s.scene.items.begin());  // the box alone
    auto target = std::make_unique<RenderTarget>(64, 48);
    Camera c;
    c.pose.position = {0, 0.75f, -8};
    c.target = target.get();
    c.clear = ClearMode::Colour;
    c.clearColour = {0, 0, 0, 0};
    TextureRef before = target->texture();
    for (glm::ivec2 size : {glm::ivec2(64, 48), glm::ivec2(120, 40)}) {
        target->resize(size.x, size.y);
        EXPECT_EQ(target->texture().id, before.id);
        renderer_->drawNow(s.scene, c);
        Image image = target->read();
        ASSERT_EQ(image.width, size.x);
        ASSERT_EQ(image.height, size.y);
        Pixel middle = at(image, Vec2(size) * 0.5f, 1);
        EXPECT_EQ(middle.a, 255);
        EXPECT_GT(middle.r, middle.g + 40);
        EXPECT_EQ(at(image, {0, 0}, 0).a, 0);  // the empty corner stays see-through
    }
}

TEST_F(Drawing, UiCommandsAreClippedAndBlendedWithStraightAlpha) {
    RenderTarget target(100, 100);
    Camera black;
    black.target = &target;
    black.clear = ClearMode::Colour;
    black.clearColour = {0, 0, 0, 1};
    RenderScene nothing;
    renderer_->drawNow(nothing, black);

    // Coverage: the left half of the glyph is full, the right half empty.
    std::vector<std::uint8_t> glyph(8 * 8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) glyph[static_cast<std::size_t>(y * 8 + x)] = 255;
    Texture coverage = Texture::coverage(8, 8, glyph);

    // The panel is twice the target's size: everything halves.
    UiDrawList list;
    list.quad(UiFill::Colour, {}, Rect{0, 0, 100, 200}, Rect{0, 0, 200, 200}, rgba(230, 40, 40));
    list.quad(UiFill::Coverage, coverage.ref(), Rect{100, 0, 100, 100}, Rect{100, 0, 100, 200}, rgba(255, 255, 255));
    list.quad(UiFill::Colour, {}, Rect{100, 150, 100, 50}, Rect{100, 150, 100, 50}, rgba(255, 255, 255, 128));
    ASSERT_EQ(list.commands.size(), 3u);
    renderer_->beginFrame();
    renderer_->drawUi(list, {200, 200}, &target);
    EXPECT_EQ(renderer_->stats().drawCalls, 3);
    Image image = target.read();

    Pixel red = at(image, {25, 50});
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 60);
    EXPECT_GT(at(image, {60, 25}).brightness(), 240);  // covered part of the glyph
    EXPECT_LT(at(image, {90, 25}).brightness(), 15);   // empty part of the glyph
    EXPECT_LT(at(image, {60, 60}).r, 15) << "the glyph's quad runs on below its clip";
    EXPECT_NEAR(at(image, {75, 88}).brightness(), 128, 6);  // half white over black
    EXPECT_EQ(at(image, {75, 88}).a, 255);
}

TEST_F(Drawing, StaticBatchingDrawsTheSamePictureInFewerCalls) {
    BoxOnGrass s;
    MeshBuilder b;
    b.box({0.4f, 1, 0.4f});
    Mesh post(b.take());
    Material white;
    white.colour = {0.95f, 0.95f, 0.95f, 1};
    std::vector<DrawItem> posts;
    for (int i = 0; i < 120; ++i) {
        Mat4 place = glm::translate(Mat4(1), Vec3(-20 + (i % 12) * 3.5f, 0.5f, -4 + (i / 12) * 3.5f));
        posts.push_back(DrawItem{&post, &white, place, 0, true});
    }
    RenderScene loose = s.scene;
    loose.items.insert(loose.items.end(), posts.begin(), posts.end());
    Image one = drawAndCapture(*renderer_, loose, s.camera);
    FrameStats looseStats = renderer_->stats();

    StaticBatch batch;
    batch.build(posts, 50.0f);
    RenderScene batched = s.scene;
    batched.items.insert(batched.items.end(), batch.items().begin(), batch.items().end());
    Image two = drawAndCapture(*renderer_, batched, s.camera);
    FrameStats batchedStats = renderer_->stats();

    EXPECT_GE(looseStats.drawCalls, 100);
    EXPECT_LT(batchedStats.drawCalls * 4, looseStats.drawCalls);
    EXPECT_GT(looseStats.culled, 0);  // some posts are out of view
    double difference = 0;
    for (std::size_t i = 0; i < one.pixels.size(); ++i) difference += std::abs(one.pixels[i] - two.pixels[i]);
    EXPECT_LT(difference / static_cast<double>(one.pixels.size()), 1.0);
}

}  // namespace
}  // namespace vesk::render
