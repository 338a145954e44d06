// Headless drawing, checked by its pixels: a lit box on a plane with shadow, sky and haze; render targets; the UI's
// triangles; static batching.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/log.h"
#include "engine/render/edge_smoothing.h"
#include "engine/render/image_file.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/renderer.h"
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
    void SetUp() override {
        errorSink_ = log::addErrorSink([this](std::string_view line) { errors_.emplace_back(line); });
    }
    void TearDown() override {
        renderer_->endFrame();  // reports what the GL refused
        log::removeErrorSink(errorSink_);
        EXPECT_TRUE(errors_.empty()) << errors_.front();
    }
    static void SetUpTestSuite() {
        window_ = Window::open(WindowSettings{
            .title = "render test", .width = kWidth, .height = kHeight, .resizable = false, .vsync = false});
        renderer_ = std::make_unique<Renderer>(window_->size());
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        window_.reset();
    }

    /// Fills the target with opaque black, drawing nothing.
    static void clearToBlack(RenderTarget& target) {
        Camera black;
        black.target = &target;
        black.clear = ClearMode::Colour;
        black.clearColour = {0, 0, 0, 1};
        RenderScene nothing;
        renderer_->drawNow(nothing, black);
    }

    static std::unique_ptr<Window> window_;
    static std::unique_ptr<Renderer> renderer_;
    std::vector<std::string> errors_;
    int errorSink_ = 0;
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
    clearToBlack(target);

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

    // A list that names a vertex it lacks is refused whole, and said so.
    UiDrawList broken;
    broken.quad(UiFill::Colour, {}, Rect{0, 0, 200, 200}, Rect{0, 0, 200, 200}, rgba(0, 255, 0));
    broken.indices.back() = 99;
    renderer_->drawUi(broken, {200, 200}, &target);
    EXPECT_LT(at(target.read(), {25, 50}).g, 60);
    ASSERT_EQ(errors_.size(), 1u);
    errors_.clear();
}

TEST_F(Drawing, APictureInARoundedBoxLeavesItsCornersClear) {
    RenderTarget target(100, 100);
    clearToBlack(target);

    UiDrawList list;
    Rect whole{0, 0, 100, 100};
    list.quad(UiFill::Colour, {}, whole, whole, rgba(255, 255, 255));
    list.commands.back().corners = RoundedClip{Rect{10, 10, 80, 80}, {30, 30, 0, 30}};
    renderer_->beginFrame();
    renderer_->drawUi(list, {100, 100}, &target);
    Image image = target.read();
    EXPECT_GT(at(image, {50, 50}).brightness(), 240);
    EXPECT_LT(at(image, {13, 13}).brightness(), 15) << "the round top-left corner is cut";
    EXPECT_LT(at(image, {86, 13}).brightness(), 15);
    EXPECT_GT(at(image, {87, 87}).brightness(), 240) << "the square bottom-right corner is whole";
    EXPECT_GT(at(image, {12, 50}).brightness(), 240) << "straight sides are whole";
    EXPECT_LT(at(image, {5, 50}).brightness(), 15) << "and nothing shows outside the box";
}

TEST_F(Drawing, UiOverTheScreenIsDrawnAfreshEachFrame) {
    // The UI goes over the screen's resolved picture; a frame in which no camera draws the screen must not lay it over
    // the last frame's UI.
    Camera black;
    black.clear = ClearMode::Colour;
    black.clearColour = {0, 0, 0, 1};
    RenderScene nothing;
    UiDrawList list;
    Rect whole{0, 0, kWidth, kHeight};
    list.quad(UiFill::Colour, {}, whole, whole, rgba(255, 255, 255, 128));
    renderer_->beginFrame();
    renderer_->draw(nothing, black);
    for (int frame = 0; frame < 3; ++frame) {
        if (frame > 0) renderer_->beginFrame();
        renderer_->drawUi(list, {kWidth, kHeight});
        renderer_->endFrame();
        EXPECT_NEAR(at(renderer_->capture(), {100, 100}).brightness(), 128, 6) << "frame " << frame;
    }
}

TEST_F(Drawing, StaticItemsAreBatchedUntilTheyChange) {
    BoxOnGrass s;
    MeshBuilder b;
    b.box({0.4f, 1, 0.4f});
    Mesh post(b.take());
    Material white;
    white.colour = {0.95f, 0.95f, 0.95f, 1};
    auto withPosts = [&](bool isStatic, Vec3 shift) {
        RenderScene scene = s.scene;
        for (int i = 0; i < 120; ++i) {
            Vec3 at = Vec3(-20 + (i % 12) * 3.5f, 0.5f, -4 + (i / 12) * 3.5f) + shift;
            scene.items.push_back(DrawItem{&post, &white, glm::translate(Mat4(1), at), 0, isStatic});
        }
        return scene;
    };
    Image loose = drawAndCapture(*renderer_, withPosts(false, Vec3(0)), s.camera);
    FrameStats looseStats = renderer_->stats();
    Image batched = drawAndCapture(*renderer_, withPosts(true, Vec3(0)), s.camera);
    FrameStats batchedStats = renderer_->stats();
    EXPECT_GE(looseStats.drawCalls, 60);  // one for each post in view and each that shades it
    EXPECT_GT(looseStats.culled, 0);      // some posts are out of view
    EXPECT_LT(batchedStats.drawCalls * 4, looseStats.drawCalls);
    auto difference = [](const Image& a, const Image& b) {
        double sum = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(a.pixels[i] - b.pixels[i]);
        return sum / static_cast<double>(a.pixels.size());
    };
    EXPECT_LT(difference(loose, batched), 1.0);

    // Moved away behind the camera, the static posts are batched again and leave the view.
    Image moved = drawAndCapture(*renderer_, withPosts(true, Vec3(0, 0, 300)), s.camera);
    Image without = drawAndCapture(*renderer_, s.scene, s.camera);
    EXPECT_LT(difference(moved, without), 0.5);
    EXPECT_GT(difference(moved, batched), 1.0);
}

TEST_F(Drawing, StaticSceneryIsCutByCellAndSharesDrawsAcrossColours) {
    // Two rows of posts over two kilometres, each row one mesh, red and blue: as a town's trees are built.
    BoxOnGrass s;
    MeshBuilder rows[2];
    for (int i = 0; i < 200; ++i) {
        rows[i % 2].place(Transform{{-1000 + i * 10.0f, 0.5f, 6}}).box({0.4f, 1, 0.4f});
    }
    Mesh red(rows[0].take()), blue(rows[1].take());
    Material redPaint, bluePaint;
    redPaint.colour = {0.9f, 0.2f, 0.2f, 1};
    bluePaint.colour = {0.2f, 0.3f, 0.9f, 1};
    auto withRows = [&](bool isStatic) {
        RenderScene scene = s.scene;
        scene.items.push_back(DrawItem{&red, &redPaint, Mat4(1), 0, isStatic});
        scene.items.push_back(DrawItem{&blue, &bluePaint, Mat4(1), 0, isStatic});
        return scene;
    };
    drawAndCapture(*renderer_, s.scene, s.camera);
    FrameStats without = renderer_->stats();
    Image loose = drawAndCapture(*renderer_, withRows(false), s.camera);
    FrameStats looseStats = renderer_->stats();
    Image batched = drawAndCapture(*renderer_, withRows(true), s.camera);
    FrameStats batchedStats = renderer_->stats();
    // The rows' triangles drawn, in the view and its shadow map: only those of the cells near the camera.
    int looseRows = looseStats.triangles - without.triangles, batchedRows = batchedStats.triangles - without.triangles;
    EXPECT_LT(batchedRows * 4, looseRows);
    EXPECT_GT(batchedRows, 0);
    EXPECT_LE(batchedStats.drawCalls, looseStats.drawCalls) << "red and blue posts share their cells' draws";
    double sum = 0;
    for (std::size_t i = 0; i < loose.pixels.size(); ++i) sum += std::abs(loose.pixels[i] - batched.pixels[i]);
    EXPECT_LT(sum / static_cast<double>(loose.pixels.size()), 0.5);
}

TEST_F(Drawing, ALongStripDoesNotBringAFarBlockOfSceneryNear) {
    // Posts over a far block of the ground, which is drawn whole; a kerb of two long triangles from the camera to
    // that block, which the batch files under the block.
    MeshBuilder b;
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j) b.place(Transform{{810 + i * 25.0f, 0.5f, 10 + j * 25.0f}}).box({0.4f, 1, 0.4f});
    Mesh posts(b.take());
    const std::array<Vec3, 2> ends{Vec3(0, 0.05f, 200), Vec3(1500, 0.05f, 200)};
    b.place(Mat4(1)).ribbon(ends, 0.5f);
    Mesh strip(b.take());
    Material flat;
    flat.shading = Shading::Unlit;
    RenderScene scene;
    scene.environment.sun.shadows = false;
    scene.items.push_back(DrawItem{&posts, &flat, Mat4(1), 0, true});
    Camera c;
    c.fog = false;
    c.farPlane = 2000;
    c.pose.position = {0, 2, 200};
    c.pose.rotation = lookRotation(Vec3(1, 0, 0));
    drawAndCapture(*renderer_, scene, c);
    int without = renderer_->stats().drawCalls;
    scene.items.push_back(DrawItem{&strip, &flat, Mat4(1), 0, true});
    drawAndCapture(*renderer_, scene, c);
    EXPECT_LE(renderer_->stats().drawCalls, without + 2) << "the posts' block is still drawn whole";
}

TEST_F(Drawing, MirroredAndPlainViewsBothShowTheNearFace) {
    // A box whose near face (towards -z) is red and far face blue, drawn without light.
    MeshBuilder b;
    b.box({2, 2, 2});
    MeshData data = b.take();
    data.colours.clear();
    for (Vec3 n : data.normals)
        data.colours.push_back(n.z < -0.5f ? Vec4(1, 0, 0, 1) : n.z > 0.5f ? Vec4(0, 0, 1, 1) : Vec4(0, 1, 0, 1));
    Mesh box(std::move(data));
    Material flat;
    flat.shading = Shading::Unlit;
    RenderScene scene;
    scene.items.push_back(DrawItem{&box, &flat, Mat4(1)});
    RenderTarget target(64, 64);
    for (bool mirrored : {false, true}) {
        for (Handle<RenderTarget> into : {Handle<RenderTarget>(&target), Handle<RenderTarget>()}) {
            Camera c;
            c.pose.position = {0, 0, -6};
            c.mirrored = mirrored;
            c.target = into;
            c.fog = false;
            renderer_->beginFrame();
            renderer_->drawNow(scene, c);
            Image image = into ? target.read() : renderer_->capture();
            Pixel middle = at(image, Vec2(image.width, image.height) * 0.5f);
            EXPECT_GT(middle.r, 200) << (mirrored ? "mirrored" : "plain") << (into ? " into a target" : " on screen");
            EXPECT_LT(middle.b, 50);
        }
    }
}

TEST_F(Drawing, BackdropIsABlurOfTheScreenBehindTheUi) {
    // The screen: white on the left half, black on the right.
    UiDrawList halves;
    Vec2 panel(kWidth, kHeight);
    halves.quad(UiFill::Colour, {}, Rect{0, 0, panel.x, panel.y}, Rect{0, 0, panel.x, panel.y}, rgba(0, 0, 0));
    halves.quad(UiFill::Colour, {}, Rect{0, 0, panel.x, panel.y}, Rect{0, 0, panel.x / 2, panel.y},
                rgba(255, 255, 255));
    renderer_->beginFrame();
    renderer_->drawUi(halves, panel);
    renderer_->updateBackdrop(4.0f);
    UiDrawList glass;
    glass.quad(UiFill::BackdropBlur, {}, Rect{0, 0, panel.x, panel.y}, Rect{0, 0, panel.x, panel.y},
               rgba(255, 255, 255));
    renderer_->drawUi(glass, panel);
    renderer_->endFrame();
    Image image = renderer_->capture();
    float y = kHeight / 2.0f;
    EXPECT_GT(at(image, {40, y}).brightness(), 245);
    EXPECT_LT(at(image, {kWidth - 40.0f, y}).brightness(), 10);
    float edge = at(image, {kWidth / 2.0f, y}, 0).brightness();
    EXPECT_GT(edge, 60);
    EXPECT_LT(edge, 195);
    // The fall from white to black is gradual: brightness drops step by step across the edge.
    float last = 256;
    for (float x = kWidth / 2.0f - 12; x <= kWidth / 2.0f + 12; x += 4) {
        float v = at(image, {x, y}, 0).brightness();
        EXPECT_LE(v, last + 1) << x;
        last = v;
    }
    EXPECT_GT(at(image, {kWidth / 2.0f - 8, y}, 0).brightness(),
              at(image, {kWidth / 2.0f + 8, y}, 0).brightness() + 40);

    // A frame that asks for the backdrop and never shows it makes no blur.
    renderer_->beginFrame();
    renderer_->drawUi(halves, panel);
    renderer_->updateBackdrop(4.0f);
    renderer_->drawUi(halves, panel);
    renderer_->endFrame();
    EXPECT_EQ(renderer_->stats().drawCalls, 2);  // one for each list; a blur would add two
}

TEST_F(Drawing, SpotLightLightsItsConeAtNight) {
    BoxOnGrass s;
    s.scene.items.pop_back();  // the grass alone
    s.scene.environment.sun.intensity = 0;
    s.scene.environment.sky.skyLight = Vec3(0.05f);
    s.scene.environment.sky.groundLight = Vec3(0.02f);
    s.scene.environment.fog.enabled = false;
    SpotLight lamp;
    lamp.position = {0, 6, 0};
    lamp.direction = -kUp;
    lamp.colour = {1, 0.95f, 0.8f};
    lamp.intensity = 3;
    lamp.range = 12;
    lamp.outerAngle = 25;
    lamp.innerAngle = 15;
    s.scene.environment.spotLights.push_back(lamp);
    Image image = drawAndCapture(*renderer_, s.scene, s.camera);
    Vec2 size(kWidth, kHeight);
    float under = at(image, worldToScreen(s.camera, size, {0, 0, 0})).brightness();
    float outside = at(image, worldToScreen(s.camera, size, {5, 0, 0})).brightness();  // 40 degrees off its axis
    EXPECT_GT(under, 50);
    EXPECT_LT(outside, 25);
}

TEST_F(Drawing, ADarkVolumeShutsOutTheDayButNotASpotLight) {
    BoxOnGrass s;
    s.scene.items.pop_back();  // the grass alone, in the sun
    s.scene.environment.fog.enabled = false;
    // A box along z round the origin, from below the ground up to 5 m, its mouth at z = 8 and 4 m of dusk inside.
    DarkVolume tunnel;
    tunnel.halfExtents = {3, 3, 8};
    tunnel.worldToLocal = glm::translate(Mat4(1), Vec3(0, -2, 0));
    tunnel.skyShare = 0.05f;
    tunnel.fade = 4;
    s.scene.environment.darkVolumes.push_back(tunnel);
    SpotLight lamp;
    lamp.position = {-2, 3, -2};
    lamp.direction = -kUp;
    lamp.intensity = 2;
    lamp.range = 6;
    lamp.outerAngle = 20;
    lamp.innerAngle = 10;
    s.scene.environment.spotLights.push_back(lamp);
    Image image = drawAndCapture(*renderer_, s.scene, s.camera);
    Vec2 size(kWidth, kHeight);
    auto brightness = [&](Vec3 p) { return at(image, worldToScreen(s.camera, size, p)).brightness(); };
    float day = brightness({6, 0, 0}), deep = brightness({2, 0, -2}), mouth = brightness({2, 0, 6.5f}),
          lamplit = brightness({-2, 0, -2});
    EXPECT_LT(deep, day * 0.15f);
    EXPECT_GT(mouth, deep * 1.5f) << "the light fades in past the mouth";
    EXPECT_LT(mouth, day);
    EXPECT_GT(lamplit, deep * 4) << "a lamp inside still lights the ground";

    s.camera.darkVolumes = false;
    image = drawAndCapture(*renderer_, s.scene, s.camera);
    EXPECT_GT(brightness({2, 0, -2}), day * 0.8f) << "a view that looks through the roof sees the inside by day";
}

TEST_F(Drawing, TransparentSurfacesBlendBackToFrontOnTheirLayers) {
    MeshBuilder b;
    b.box({2, 2, 0.01f});
    Mesh pane(b.take());
    Material red, blue, hidden;
    for (Material* m : {&red, &blue, &hidden}) {
        m->shading = Shading::Unlit;
        m->transparent = true;
    }
    red.colour = {1, 0, 0, 0.6f};
    blue.colour = {0, 0, 1, 0.6f};
    hidden.colour = {0, 1, 0, 1};
    Camera c;
    c.pose.position = {0, 0, -5};
    c.clear = ClearMode::Colour;
    c.clearColour = {0, 0, 0, 1};
    c.fog = false;
    c.layerMask = 1u << 0 | 1u << 2;
    const DrawItem nearRed{&pane, &red, glm::translate(Mat4(1), Vec3(0, 0, 0))};
    const DrawItem farBlue{&pane, &blue, glm::translate(Mat4(1), Vec3(0, 0, 1)), 2};
    const DrawItem otherLayer{&pane, &hidden, glm::translate(Mat4(1), Vec3(0, 0, -1)), 5};
    for (bool nearFirst : {true, false}) {
        RenderScene scene;
        scene.items = nearFirst ? std::vector<DrawItem>{nearRed, farBlue, otherLayer}
                                : std::vector<DrawItem>{otherLayer, farBlue, nearRed};
        Pixel p = at(drawAndCapture(*renderer_, scene, c), {kWidth / 2.0f, kHeight / 2.0f});
        // Red over blue over black: red 0.6, blue 0.4 * 0.6.
        EXPECT_NEAR(p.r, 0.6f * 255, 4) << nearFirst;
        EXPECT_NEAR(p.b, 0.24f * 255, 4) << nearFirst;
        EXPECT_LT(p.g, 4) << "drawn from a layer the camera leaves out";
    }
}

TEST_F(Drawing, OneShadowMapServesEveryCameraRoundAFixedFocus) {
    BoxOnGrass s;
    Camera other = s.camera;
    other.pose.position = {6, 3, -6};
    other.pose.rotation = lookRotation(-other.pose.position);
    auto drawBoth = [&] {
        renderer_->beginFrame();
        renderer_->draw(s.scene, other);
        renderer_->draw(s.scene, s.camera);
        return renderer_->stats().drawCalls;
    };
    int each = drawBoth();
    Image perCamera = renderer_->capture();
    s.scene.environment.sun.shadowFocus = Vec3(-2, 0, 2);
    int shared = drawBoth();
    EXPECT_EQ(shared, each - 2);  // the second camera skips drawing the ground and the box into the map
    // The shadow is in the same place either way.
    Image sharedImage = renderer_->capture();
    Vec3 shade = worldToScreen(s.camera, Vec2(kWidth, kHeight), s.shadowPoint());
    EXPECT_NEAR(at(sharedImage, shade).brightness(), at(perCamera, shade).brightness(), 6);
}

TEST_F(Drawing, ACameraShadowMapDrawsTheCastersThatShadeItsViewAndNoOthers) {
    // Straight down on a patch of grass, with a pole out of sight whose shadow falls across it.
    BoxOnGrass s;
    s.scene.items.resize(1);  // the grass alone
    Camera down;
    down.pose.position = {0, 3, 0};
    down.pose.rotation = lookRotation(-kUp, kForward);
    down.fieldOfView = 40;
    down.farPlane = 5;
    Vec3 sun = glm::normalize(s.scene.environment.sun.direction);
    Vec3 downSun = glm::normalize(Vec3(sun.x, 0, sun.z));
    Vec3 across = glm::cross(kUp, downSun);
    MeshBuilder b;
    b.box({0.3f, 6, 0.3f});
    Mesh pole(b.take());
    b.box({1, 1, 1});
    Mesh block(b.take());
    Vec2 centre(kWidth / 2.0f, kHeight / 2.0f);
    Pixel open = at(drawAndCapture(*renderer_, s.scene, down), centre);
    int plainDraws = renderer_->stats().drawCalls;

    s.scene.items.push_back(DrawItem{&pole, &s.paint, glm::translate(Mat4(1), Vec3(0, 3, 0) - downSun * 2.5f)});
    Pixel shaded = at(drawAndCapture(*renderer_, s.scene, down), centre);
    EXPECT_EQ(renderer_->stats().culled, 1);  // the pole is out of the view
    EXPECT_LT(shaded.brightness(), open.brightness() * 0.8f);

    // A block to one side, within the map, whose shadow runs away from the view: not drawn at all.
    s.scene.items.resize(1);
    s.scene.items.push_back(DrawItem{&block, &s.paint, glm::translate(Mat4(1), Vec3(0, 0.5f, 0) + across * 12.0f)});
    drawAndCapture(*renderer_, s.scene, down);
    EXPECT_EQ(renderer_->stats().drawCalls, plainDraws);
}

TEST_F(Drawing, EdgeSmoothingBlendsTheStepsOfAnEdgeAndLeavesFlatColourAlone) {
    // A black square turned on white, unlit, so that one sample a pixel gives two colours only.
    MeshBuilder b;
    b.box({2, 2, 0.1f});
    Mesh square(b.take());
    Material black;
    black.shading = Shading::Unlit;
    black.colour = {0, 0, 0, 1};
    RenderScene scene;
    scene.items.push_back(DrawItem{&square, &black, glm::rotate(Mat4(1), 0.35f, kForward)});
    EdgeSmoothing smoothing;
    RenderTarget plain(160, 120), smoothed(160, 120, RenderTargetSettings{.smoothing = &smoothing});
    auto drawInto = [&](RenderTarget& target) {
        Camera camera;
        camera.pose.position = {0, 0, -4};
        camera.target = Handle<RenderTarget>(&target);
        camera.clear = ClearMode::Colour;
        camera.clearColour = {1, 1, 1, 1};
        renderer_->beginFrame();
        renderer_->draw(scene, camera);
        renderer_->endFrame();
        return target.read();
    };
    Image hard = drawInto(plain), soft = drawInto(smoothed);
    int steps = 0, blended = 0, changedFlat = 0;
    for (std::size_t i = 0; i < hard.pixels.size(); i += 4) {
        int h = hard.pixels[i], s = soft.pixels[i];
        if (h != 0 && h != 255) ++steps;
        if (s > 20 && s < 235) ++blended;
        // Away from the edge (four pixels all round of one colour), the picture is untouched.
        int x = static_cast<int>(i / 4) % hard.width, y = static_cast<int>(i / 4) / hard.width;
        bool flat = x >= 4 && y >= 4 && x < hard.width - 4 && y < hard.height - 4;
        for (int dy = -4; flat && dy <= 4; ++dy)
            for (int dx = -4; flat && dx <= 4; ++dx)
                flat = hard.pixels[(static_cast<std::size_t>(y + dy) * hard.width + x + dx) * 4] == h;
        if (flat && s != h) ++changedFlat;
    }
    EXPECT_EQ(steps, 0);
    EXPECT_GT(blended, 100);  // along the square's four sides, some 200 pixels in all
    EXPECT_EQ(changedFlat, 0);
}

TEST_F(Drawing, FarItemsDrawTheirSimplerModel) {
    MeshBuilder b;
    b.colour({1, 0, 0, 1}).sphere(1, 24, 12);
    Mesh nearModel(b.take());
    b.colour({0, 0, 1, 1}).box({2, 2, 2});
    Mesh farModel(b.take());
    b.colour({0, 1, 0, 1}).box({0.5f, 0.5f, 0.5f});
    Mesh marker(b.take());  // no far model: the same near and far
    Material flat;
    flat.shading = Shading::Unlit;
    const Vec3 markerAt{0, 1.8f, 0};
    Camera c;
    c.fog = false;
    c.fieldOfView = 30;
    // Loose, and merged with a neighbour into one static cell.
    for (bool isStatic : {false, true}) {
        RenderScene scene;
        scene.items.push_back(DrawItem{&nearModel, &flat, Mat4(1), 0, isStatic, &farModel, 20});
        scene.items.push_back(DrawItem{&marker, &flat, glm::translate(Mat4(1), markerAt), 0, isStatic});
        for (float distance : {10.0f, 40.0f}) {
            c.pose.position = {0, 0, -distance};
            Image image = drawAndCapture(*renderer_, scene, c);
            Pixel p = at(image, {kWidth / 2.0f, kHeight / 2.0f});
            bool far = distance > 20;
            EXPECT_GT(far ? p.b : p.r, 200) << distance << (isStatic ? " static" : "");
            EXPECT_LT(far ? p.r : p.b, 50) << distance << (isStatic ? " static" : "");
            EXPECT_GT(at(image, worldToScreen(c, Vec2(kWidth, kHeight), markerAt)).g, 200) << distance;
        }
    }
}

TEST_F(Drawing, PicturesKeepTheirWayUpFromCameraToTargetToScreen) {
    // A red ball up and to the right of where the camera looks.
    MeshBuilder b;
    b.sphere(0.5f, 16, 8);
    Mesh ball(b.take());
    Material red;
    red.shading = Shading::Unlit;
    red.colour = {1, 0, 0, 1};
    RenderScene scene;
    const Vec3 place{2, 1.2f, 0};
    scene.items.push_back(DrawItem{&ball, &red, glm::translate(Mat4(1), place)});
    RenderTarget picture(160, 90);
    Camera c;
    c.pose.position = {0, 0, -8};
    c.target = &picture;
    c.clear = ClearMode::Colour;
    c.clearColour = {0, 0, 0, 1};
    c.fog = false;
    renderer_->drawNow(scene, c);
    Vec3 expected = worldToScreen(c, Vec2(160, 90), place);
    ASSERT_GT(expected.x, 90);
    ASSERT_LT(expected.y, 40);
    EXPECT_GT(at(picture.read(), expected).r, 200);

    // Shown by the UI over the whole screen, the ball is up and to the right there too.
    UiDrawList list;
    Vec2 panel(kWidth, kHeight);
    list.quad(UiFill::Texture, picture.texture(), Rect{0, 0, panel.x, panel.y}, Rect{0, 0, panel.x, panel.y},
              rgba(255, 255, 255));
    renderer_->beginFrame();
    renderer_->drawUi(list, panel);
    renderer_->endFrame();
    Image screen = renderer_->capture();
    Vec2 onScreen = Vec2(expected) * Vec2(kWidth / 160.0f, kHeight / 90.0f);
    EXPECT_GT(at(screen, onScreen).r, 200);
    EXPECT_LT(at(screen, {onScreen.x, kHeight - onScreen.y}).r, 20);  // not upside down
}

}  // namespace
}  // namespace vesk::render
