// A small street drawn the way the program draws its grounds: asphalt with paint on grass, kerbs, trees batched,
// a car with glass, and confetti. Paint lies in the road's own plane and must win against it at every distance; spray
// and mist are round puffs.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/render/image_file.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/particles.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"

namespace vesk::render {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kRoadWidth = 8.0f;     // m
constexpr float kLineWidth = 0.15f;    // m
constexpr float kRoadLength = 400.0f;  // m

// Builds the whole street in its constructor. The scene's items and particle list hold plain
// pointers into this object's members, so a Street has to outlive each draw of its scene, and
// moving one would leave the items pointing at the old object's materials.
struct Street {
    Street() {
        auto surface = [](Surface s) { return std::make_shared<Texture>(surfaceImage(s, 256)); };
        grass.texture = surface(Surface::Grass);
        grass.setVector("uvScale", {0.1f, 0.1f, 0, 0});
        grass.setFloat("specular", 0);
        asphalt.texture = surface(Surface::Asphalt);
        asphalt.setVector("uvScale", {0.25f, 0.25f, 0, 0});
        // Grass, asphalt and paint all lie at y = 0, so depth alone cannot order them. The biases
        // do: grass keeps the default, asphalt has 1 and paint 3. Keep them in that order when
        // adding a layer.
        asphalt.depthBias = 1;
        paint.colour = {0.96f, 0.96f, 0.94f, 1};
        paint.depthBias = 3;
        paint.castsShadow = false;
        concrete.texture = surface(Surface::Concrete);
        concrete.setVector("uvScale", {0.5f, 0.5f, 0, 0});
        body.colour = {0.96f, 0.97f, 0.98f, 1};
        body.setFloat("specular", 0.5f);
        body.setFloat("glossiness", 48);
        stripe.colour = {0.16f, 0.51f, 0.89f, 1};
        glass.colour = {0.35f, 0.55f, 0.70f, 0.55f};
        glass.transparent = true;
        glass.setFloat("specular", 0.8f);
        tyre.colour = {0.12f, 0.12f, 0.13f, 1};
        bark.colour = {0.45f, 0.32f, 0.22f, 1};
        leaves.colour = {0.30f, 0.58f, 0.28f, 1};

        // Takes what the builder has gathered since the last call as one mesh, so several shapes
        // can share one draw item. The returned pointer stays valid as the vector grows, because
        // each Mesh has its own heap allocation.
        auto mesh = [&](MeshBuilder& b) {
            meshes.push_back(std::make_unique<Mesh>(b.take()));
            return meshes.back().get();
        };
        // The item keeps the address of the material. Pass one of the members: a temporary would
        // also bind to this reference and leave a dangling pointer.
        auto add = [&](const Mesh* m, const Material& mat, Mat4 world, bool isStatic) {
            scene.items.push_back(DrawItem{m, &mat, world, 0, isStatic});
        };
        MeshBuilder b;
        b.planeGrid({kRoadLength, kRoadLength}, 25);
        add(mesh(b), grass, Mat4(1), false);
        b.planeGrid({kRoadWidth, kRoadLength}, 25);
        add(mesh(b), asphalt, Mat4(1), false);
        for (float side : {-1.0f, 1.0f}) {
            // The road's edge is at 4 m, so the line's centre is at 3.7 m and its paint runs from
            // 3.625 to 3.775 m. PaintWinsAgainstTheRoadAtEveryDistance repeats this sum to find
            // the line, so change both together.
            float x = side * (kRoadWidth * 0.5f - 0.3f);
            const Vec3 edge[] = {{x, 0, -kRoadLength / 2}, {x, 0, kRoadLength / 2}};
            b.ribbon(edge, kLineWidth);
        }
        // Starts at -200, -190 and so on up to 190: forty dashes of 4 m with 6 m gaps. They join
        // the edge lines in one paint mesh.
        for (float z = -kRoadLength / 2; z < kRoadLength / 2; z += 10) {
            const Vec3 dash[] = {{0, 0, z}, {0, 0, z + 4}};
            b.ribbon(dash, kLineWidth);
        }
        add(mesh(b), paint, Mat4(1), false);
        for (float side : {-1.0f, 1.0f}) {
            // Centred at 4.15 m and 0.3 m wide, each kerb begins exactly where the asphalt ends,
            // at 4 m.
            b.place(glm::translate(Mat4(1), Vec3(side * (kRoadWidth * 0.5f + 0.15f), 0.08f, 0)));
            b.box({0.3f, 0.16f, kRoadLength});
        }
        add(mesh(b), concrete, Mat4(1), true);

        // Trees along both sides, which the renderer batches.
        b.place(glm::translate(Mat4(1), Vec3(0, 1.2f, 0)));
        // Raised by half its height, the trunk stands on the ground and ends at 2.4 m. The crown
        // reaches down to 1.8 m, so the two overlap and leave no gap.
        b.cylinder(0.15f, 2.4f, 8);
        const Mesh* trunk = mesh(b);
        b.place(glm::translate(Mat4(1), Vec3(0, 3.2f, 0)));
        b.sphere(1.4f, 12, 8);
        const Mesh* crown = mesh(b);
        // Eighteen steps, from -60 to 144, on two sides make 36 trees. They all share the same two
        // meshes and two materials and differ only in their matrix.
        for (float z = -60; z <= 150; z += 12) {
            for (float side : {-1.0f, 1.0f}) {
                Mat4 at = glm::translate(Mat4(1), Vec3(side * (kRoadWidth * 0.5f + 3), 0, z));
                add(trunk, bark, at, true);
                add(crown, leaves, at, true);
            }
        }

        // A car: body, a blue stripe, glass cabin and four wheels.
        b.place(glm::translate(Mat4(1), Vec3(0, 0.7f, 0)));
        b.roundedBox({1.8f, 0.7f, 4.4f}, 0.2f, 3);
        const Mesh* shell = mesh(b);
        b.place(glm::translate(Mat4(1), Vec3(0, 0.72f, 0)));
        // The band is 2 cm wider than the shell, so it stands out 1 cm on each side instead of
        // sharing the shell's plane. It is shorter than the shell, so it stays hidden at the ends.
        b.box({1.82f, 0.12f, 4.0f});
        const Mesh* band = mesh(b);
        b.place(glm::translate(Mat4(1), Vec3(0, 1.3f, -0.2f)));
        b.roundedBox({1.6f, 0.6f, 2.3f}, 0.15f, 3);
        const Mesh* cabin = mesh(b);
        for (float x : {-0.85f, 0.85f}) {
            for (float z : {-1.35f, 1.35f}) {
                // The rotation applies first and tips the cylinder's axis from upright to
                // sideways, as an axle lies; then the wheel moves to its corner. Its centre height
                // equals its radius, so it touches the ground.
                b.place(glm::translate(Mat4(1), Vec3(x, 0.33f, z)) * glm::mat4_cast(angleAxis(90, kForward)));
                b.cylinder(0.33f, 0.24f, 16);
            }
        }
        const Mesh* wheels = mesh(b);
        Mat4 car = glm::translate(Mat4(1), carPosition);
        add(shell, body, car, false);
        add(band, stripe, car, false);
        add(cabin, glass, car, false);
        add(wheels, tyre, car, false);

        ParticleSettings confetti;
        confetti.palette = {
            {0.16f, 0.51f, 0.89f, 1}, {0.20f, 0.78f, 0.48f, 1}, {0.96f, 0.65f, 0.14f, 1}, {0.90f, 0.28f, 0.30f, 1}};
        confetti.speedMin = 3;
        confetti.speedMax = 6;
        confetti.spread = 40;
        confetti.gravity = {0, -3, 0};
        confetti.drag = 1.0f;
        confetti.sizeStart = confetti.sizeEnd = 0.12f;
        confetti.colourEnd = {1, 1, 1, 1};
        particles = std::make_unique<ParticleSystem>(confetti, 3);
        particles->pose.position = carPosition + Vec3(0, 2, 0);
        particles->burst(200);
        // Thirty fixed steps make half a second, enough for the burst to spread before the picture
        // is taken. Nothing moves the particles after this.
        for (int i = 0; i < 30; ++i) particles->update(1.0f / 60);
        scene.particles.push_back(particles.get());

        camera.pose.position = carPosition + Vec3(2.2f, 2.6f, -7.5f);
        // lookRotation gets a direction, target minus eye, so the position has to be set before
        // this line reads it.
        camera.pose.rotation = lookRotation(carPosition + Vec3(0, 1.0f, 6) - camera.pose.position);
        // The ground ends 200 m from the origin, and its farthest corner is under 300 m from the
        // camera, well inside this range.
        camera.farPlane = 600;
    }

    const Vec3 carPosition{-1.8f, 0, 0};
    std::vector<std::unique_ptr<Mesh>> meshes;
    Material grass, asphalt, paint, concrete, body, stripe, glass, tyre, bark, leaves;
    std::unique_ptr<ParticleSystem> particles;
    // Declared after the meshes, materials and particles it points to, so it is destroyed before
    // them.
    RenderScene scene;
    Camera camera;
};

// Mean of the three colour channels, 0 to 255, at the pixel holding p. Fractions are cut off:
// (640.7, 360.2) reads column 640, row 360. There is no bounds check, so the caller has to keep p
// inside the image.
float brightnessAt(const Image& image, Vec2 p) {
    const std::uint8_t* q =
        &image.pixels[(static_cast<std::size_t>(p.y) * image.width + static_cast<std::size_t>(p.x)) * 4];
    return (q[0] + q[1] + q[2]) / 3.0f;
}

TEST(Showcase, PaintWinsAgainstTheRoadAtEveryDistance) {
    auto window = Window::open(WindowSettings{.width = kWidth, .height = kHeight, .resizable = false, .vsync = false});
    Renderer renderer(window->size());
    // Declared last, so its meshes and textures are released before the renderer and the window.
    Street street;
    renderer.beginFrame();
    renderer.draw(street.scene, street.camera);
    renderer.endFrame();
    Image image = renderer.capture();
    savePng(image, "render_street.png");

    // The left-hand edge line, out of the trees' shadows, from beyond the car's shadow to where it is two pixels wide.
    float lineX = -(kRoadWidth * 0.5f - 0.3f);
    Vec2 size(kWidth, kHeight);
    int checked = 0;
    for (float z = 10; z <= 70; z += 2) {
        Vec3 onLine = worldToScreen(street.camera, size, {lineX, 0, z});
        // At x = -3.1 this is bare asphalt, between the edge line, which ends at -3.625, and the
        // centre dashes. It has the same z as the line's point, so both are compared at about the
        // same distance.
        Vec3 onRoad = worldToScreen(street.camera, size, {lineX + 0.6f, 0, z});
        // A point behind the camera or off the picture has no pixel to read, so these stop the
        // test before the lookup.
        ASSERT_GT(onLine.z, 0);
        ASSERT_TRUE(Rect(0, 0, kWidth, kHeight).contains(Vec2(onLine)));
        // Far off the line is two pixels wide: take the brightest of the pixels round its centre.
        float line = 0;
        for (float dx : {-1.0f, 0.0f, 1.0f}) line = std::max(line, brightnessAt(image, Vec2(onLine) + Vec2(dx, 0)));
        EXPECT_GT(line, brightnessAt(image, onRoad) + 40) << "at " << z << " m";
        ++checked;
    }
    // From 10 to 70 in steps of 2 is 31 samples; this fails if a changed range quietly checks
    // fewer.
    EXPECT_EQ(checked, 31);
}

TEST(Showcase, ASoftParticleIsARoundPuffWhereConfettiIsSquare) {
    auto window = Window::open(WindowSettings{.width = kWidth, .height = kHeight, .resizable = false, .vsync = false});
    Renderer renderer(window->size());
    constexpr float kSize = 2.0f;  // m across
    // Makes a system with one particle that stays put: no speed, gravity or spin, and one size for
    // its whole life. It is drawn as burst leaves it, with no update in between.
    auto still = [&](bool soft, Vec3 at) {
        ParticleSettings s;
        s.speedMin = s.speedMax = 0;
        s.gravity = Vec3(0);
        s.spinMax = 0;
        s.lifetimeMin = s.lifetimeMax = 100;
        s.sizeStart = s.sizeEnd = kSize;
        s.colourEnd = {1, 1, 1, 1};
        s.soft = soft;
        auto system = std::make_unique<ParticleSystem>(s, 1);
        system->pose.position = at;
        system->burst(1);
        return system;
    };
    // The centres are 3 m apart. Even a square turned on its corner reaches only 1.41 m from its
    // centre, so the two cannot overlap.
    const Vec3 squareAt{-1.5f, 0, 8}, puffAt{1.5f, 0, 8};
    auto square = still(false, squareAt), puff = still(true, puffAt);
    RenderScene scene;
    scene.particles = {square.get(), puff.get()};
    Camera camera;
    renderer.beginFrame();
    renderer.draw(scene, camera);
    renderer.endFrame();
    Image image = renderer.capture();
    const Vec2 size(kWidth, kHeight);
    auto at = [&](Vec3 p) { return brightnessAt(image, Vec2(worldToScreen(camera, size, p))); };
    // Near the rim, a square is solid at whatever angle it stands, and a puff has faded to nothing.
    const Vec3 nearRim{0.45f * kSize, 0, 0};
    // The background beside the puff, 3 m from its centre and so well clear of it, is what a faded
    // rim has to match.
    const float sky = at(puffAt + Vec3(3, 0, 0));
    EXPECT_GT(at(squareAt), 240);
    EXPECT_GT(at(squareAt - nearRim), 240) << "confetti fills its square";
    EXPECT_GT(at(puffAt), 240) << "a puff is solid in its middle";
    EXPECT_NEAR(at(puffAt + nearRim), sky, 12) << "and clear at its rim";
}

}  // namespace
}  // namespace vesk::render
