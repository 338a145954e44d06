#include <algorithm>
#include <cmath>

#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/path.h"
#include "widget_fixture.h"

namespace vesk::ui {
namespace {

/// The area the mesh covers at full strength, from triangles whose three vertices are opaque.
float solidArea(const UiMesh& mesh) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        if ((a.colour >> 24) < 255 || (b.colour >> 24) < 255 || (c.colour >> 24) < 255) continue;
        Vec2 u = b.position - a.position, v = c.position - a.position;
        area += std::abs(u.x * v.y - u.y * v.x) / 2;
    }
    return area;
}

TEST(PathTest, FillsAndStrokesCoverTheirShapeWithAFeatheredEdge) {
    const auto red = render::rgba(0xE5, 0x48, 0x4D);
    UiMesh disc;
    fillPath(Path::circle({100, 100}, 50), red, disc);
    EXPECT_NEAR(solidArea(disc), kPi * 49.5f * 49.5f, 40);
    // Every outer vertex lies half a pixel outside the circle, clear.
    for (const auto& v : disc.vertices)
        if ((v.colour >> 24) == 0) EXPECT_NEAR(glm::length(v.position - Vec2(100, 100)), 50.5f, 0.05f);

    UiMesh line;
    Path bend;
    bend.moveTo({0, 0}).lineTo({100, 0}).lineTo({100, 100});
    strokePath(bend, 10, red, line);
    EXPECT_NEAR(solidArea(line), 2 * 100 * 9, 20);  // two legs 100 long, 9 wide inside the feather

    UiMesh square;  // wound either way, the fill is the same
    Path a, b;
    a.moveTo({0, 0}).lineTo({10, 0}).lineTo({10, 10}).lineTo({0, 10}).close();
    b.moveTo({0, 0}).lineTo({0, 10}).lineTo({10, 10}).lineTo({10, 0}).close();
    fillPath(a, red, square);
    EXPECT_NEAR(solidArea(square), 81, 0.01f);
    square.clear();
    fillPath(b, red, square);
    EXPECT_NEAR(solidArea(square), 81, 0.01f);

    UiMesh notched;  // a U: not convex, and not star-shaped from its vertices' centre
    Path u;
    u.moveTo({0, 0}).lineTo({30, 0}).lineTo({30, 30}).lineTo({20, 30}).lineTo({20, 10}).lineTo({10, 10});
    u.lineTo({10, 30}).lineTo({0, 30}).close();
    fillPath(u, red, notched);
    EXPECT_NEAR(solidArea(notched), 29 * 29 - 11 * 20, 0.01f);  // the U inset by half a pixel all round

    UiMesh arc;
    Path quarter;
    quarter.arc({0, 0}, 100, 0, 90).cubicTo({0, 150}, {-50, 150}, {-100, 100});
    strokePath(quarter, 4, red, arc);
    // The arc starts at the right, turns down through the bottom, and the curve ends where it was sent.
    EXPECT_NEAR(glm::length(arc.vertices.front().position - Vec2(100, 0)), 2.5f, 0.01f);
    EXPECT_NEAR(glm::length(arc.vertices.back().position - Vec2(-100, 100)), 2.5f, 0.01f);
    EXPECT_TRUE(
        std::ranges::any_of(arc.vertices, [](const auto& v) { return glm::length(v.position - Vec2(0, 100)) < 3; }));
}

struct ImageTest : testing::WidgetTest {};

TEST_F(ImageTest, FitsFillsOrStretchesAndFlips) {
    auto& image = place(root.make<Image>(), 0, 0, 400, 200);
    image.setTexture({5, 100, 100});  // square picture in a wide box
    frame();
    struct Case {
        ScaleMode mode;
        bool flipX, flipY;
        render::Rect drawn, uv;
    };
    const Case cases[] = {
        {ScaleMode::Fit, false, false, {100, 0, 200, 200}, {0, 0, 1, 1}},
        {ScaleMode::Fill, false, false, {0, 0, 400, 200}, {0, 0.25f, 1, 0.5f}},
        {ScaleMode::Stretch, false, false, {0, 0, 400, 200}, {0, 0, 1, 1}},
        {ScaleMode::Stretch, true, false, {0, 0, 400, 200}, {1, 0, -1, 1}},
        {ScaleMode::Fill, false, true, {0, 0, 400, 200}, {0, 0.75f, 1, -0.5f}},
    };
    for (const auto& c : cases) {
        image.setScaleMode(c.mode);
        image.setFlip(c.flipX, c.flipY);
        render::Rect drawn, uv;
        image.placement(drawn, uv);
        EXPECT_EQ(drawn, c.drawn) << enumName(c.mode);
        EXPECT_EQ(uv, c.uv) << enumName(c.mode) << c.flipX << c.flipY;
    }
}

}  // namespace
}  // namespace vesk::ui
