/*
 * Builds small element trees from inline styles, paints them into a draw list and checks the
 * geometry that comes out. Each test calls paint(), picks commands from the list by a predicate
 * and compares the colours, bounds, clips and corners of what it finds. A packed colour holds red
 * in its lowest byte and alpha in its highest, so the masks read backwards against the CSS
 * notation. The list belongs to the fixture and holds the latest paint() alone.
 */
#include "engine/ui/paint/painter.h"

#include <algorithm>

#include "ui_fixture.h"

namespace vesk::ui {
namespace {

using testing::box;

// Knows one picture, twice as wide as high, so that the expected fits can be worked out by hand.
// Any other path gives an empty TextureRef, which stands for a missing image.
class FakeImages : public ImageSource {
public:
    render::TextureRef texture(std::string_view path) override {
        if (path == "images/wheel.png") return {42, 200, 100};
        return {};
    }
};

struct PaintTest : testing::UiTest {
    FakeImages images;
    testing::FakeText text;
    render::UiDrawList list;
    void SetUp() override {
        panel.setImageSource(&images);
        panel.setTextEngine(&text);
    }
    // The frame comes first because painting needs resolved styles and a layout. Clearing keeps a
    // second paint() in one test from being checked against the commands of the first.
    void paint() {
        frame();
        list.clear();
        panel.paint(list);
    }
    /// Vertices of the commands that pass `test`, with their command.
    std::vector<render::UiVertex> vertices(const std::function<bool(const render::UiDrawCommand&)>& test) {
        // Follows the indices, so a vertex shared by two triangles is returned twice: a quad gives
        // 6 entries, not 4. Counts in the tests are therefore index counts.
        std::vector<render::UiVertex> out;
        for (const auto& c : list.commands)
            if (test(c))
                for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i)
                    out.push_back(list.vertices[list.indices[i]]);
        return out;
    }
    static std::uint8_t alpha(render::Rgba c) { return static_cast<std::uint8_t>(c >> 24); }
    // The inverted infinities let the first vertex set both corners. With no vertices they stay,
    // and the width and height come out as minus infinity.
    static render::Rect bound(const std::vector<render::UiVertex>& vs) {
        Vec2 lo(kInfinity), hi(-kInfinity);
        for (const auto& v : vs) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

TEST_F(PaintTest, BoxesHaveAFeatheredEdgeAndOpacityMultipliesDown) {
    auto& outer = box(root,
                      "position: absolute; left: 100px; top: 50px; width: 200px; height: 100px; "
                      "background-color: #ff0000; opacity: 0.5");
    box(outer, "width: 50px; height: 50px; background-color: rgba(0, 0, 255, 0.5); opacity: 0.5");
    paint();
    auto red = vertices([](auto&) { return true; });
    ASSERT_FALSE(red.empty());
    std::vector<render::UiVertex> solidRed, solidBlue;
    for (const auto& v : red) {
        // Vertices with zero alpha form the outer rim of the feather. Leaving them out yields the
        // solid core, which starts half a pixel inside the box: 100.5 to 299.5 is 199 wide.
        if ((v.colour & 0xffffff) == 0x0000ff && alpha(v.colour) > 0) solidRed.push_back(v);
        if ((v.colour & 0xffffff) == 0xff0000 && alpha(v.colour) > 0) solidBlue.push_back(v);
    }
    EXPECT_EQ(bound(red), (render::Rect{99.5f, 49.5f, 201, 101})) << "the feather ring reaches half a pixel out";
    EXPECT_EQ(bound(solidRed), (render::Rect{100.5f, 50.5f, 199, 99}));
    ASSERT_FALSE(solidRed.empty());
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(alpha(solidRed[0].colour), 128);
    ASSERT_FALSE(solidBlue.empty());
    EXPECT_EQ(alpha(solidBlue[0].colour), 32) << "0.5 of 0.5 of 0.5";
}

TEST_F(PaintTest, RoundedCornersAndBordersStayInsideTheirShape) {
    box(root,
        "position: absolute; left: 0; top: 0; width: 100px; height: 60px; border-radius: 20px; "
        "border-width: 4px; border-color: white; background-color: black");
    paint();
    auto all = vertices([](auto&) { return true; });
    // Centre of the top left arc: a 20px radius puts it 20 in from both edges.
    const Vec2 corner{20, 20};
    int white = 0;
    for (const auto& v : all) {
        if (alpha(v.colour) == 0) continue;
        // Only the corner's own 20 by 20 square is bounded by the arc. An unrounded corner at (0,
        // 0) would lie about 28.3 from the centre and fail.
        if (v.position.x < 20 && v.position.y < 20)
            EXPECT_LE(glm::length(v.position - corner), 20.01f) << v.position.x << "," << v.position.y;
        white += (v.colour & 0xffffff) == 0xffffff;
    }
    // The black background alone would satisfy the loop, so this proves that the border was drawn
    // too.
    EXPECT_GT(white, 0);
}

TEST_F(PaintTest, ABorderOnOneSideLeavesTheOtherSidesBare) {
    box(root,
        "position: absolute; left: 100px; top: 50px; width: 200px; height: 100px; border-bottom-width: 2px; "
        "border-color: #ff0000");
    paint();
    // Transparent vertices are kept here on purpose, since a stray fringe on a bare side would
    // show itself through them.
    auto red = vertices([](auto&) { return true; });
    ASSERT_FALSE(red.empty());
    // The anti-aliased fringe reaches out only past the bordered side: a bare side shows no hairline.
    auto b = bound(red);
    EXPECT_GE(b.x, 100 - 0.01f);
    EXPECT_GE(b.y, 50 - 0.01f);
    EXPECT_LE(b.x + b.width, 300 + 0.01f);
    EXPECT_GT(b.y + b.height, 150) << "the bordered side keeps its fringe";
}

TEST_F(PaintTest, ImagesFitTheirBoxAndTakeTheTint) {
    box(root,
        "position: absolute; left: 0; top: 0; width: 100px; height: 100px; "
        "background-image: url(images/wheel.png); background-size: contain; -vesk-image-tint: #00ff00");
    box(root,
        "position: absolute; left: 0; top: 0; width: 100px; height: 100px; "
        "background-image: url(images/missing.png)");
    paint();
    auto textured = vertices([](auto& c) { return c.fill == render::UiFill::Texture; });
    ASSERT_EQ(textured.size(), 6u) << "one quad; the missing image draws nothing";
    // Contain scales 200x100 by the smaller ratio, 0.5, to 100x50. The 50 left over in height is
    // split evenly, which puts the top at 25.
    EXPECT_EQ(bound(textured), (render::Rect{0, 25, 100, 50}));
    EXPECT_EQ(textured[0].colour, render::rgba(0, 255, 0));
    auto texture = std::ranges::find_if(list.commands, [](auto& c) { return c.fill == render::UiFill::Texture; });
    EXPECT_EQ(texture->texture.id, 42u);

    auto& rendered = box(root, "position: absolute; left: 200px; top: 0; width: 40px; height: 30px");
    rendered.setBackgroundTexture({7, 64, 64});
    paint();
    // Looked up by id, because the wheel's textured command is in the repainted list as well.
    auto fromCode = std::ranges::find_if(list.commands, [](auto& c) { return c.texture.id == 7; });
    ASSERT_NE(fromCode, list.commands.end()) << "a texture set from code is drawn";

    render::Rect drawn, uv;
    // Cover takes the larger ratio, 1, so the picture stays 200 wide and only its middle 100
    // shows. In texture coordinates that is 50/200 = 0.25 from the left and 0.5 wide.
    fitImage(BackgroundSize::Cover, {200, 100}, {0, 0, 100, 100}, drawn, uv);
    EXPECT_EQ(drawn, (render::Rect{0, 0, 100, 100}));
    EXPECT_EQ(uv, (render::Rect{0.25f, 0, 0.5f, 1}));
}

TEST_F(PaintTest, PicturesKeepToTheRoundCornersOfTheirBoxAndOfAClippingParent) {
    // A picture of its own box, a picture inside a card that keeps its children in, and one in a square box.
    box(root,
        "position: absolute; left: 0; top: 0; width: 100px; height: 60px; border-radius: 20px; border-width: 4px; "
        "background-image: url(images/wheel.png)");
    auto& card = box(root,
                     "position: absolute; left: 200px; top: 0; width: 100px; height: 100px; border-radius: 24px; "
                     "overflow: hidden");
    box(card, "width: 100px; height: 50px; background-image: url(images/wheel.png); background-color: red");
    box(root,
        "position: absolute; left: 400px; top: 0; width: 50px; height: 50px; background-image: url(images/wheel.png)");
    paint();
    std::vector<render::UiDrawCommand> pictures;
    for (const auto& c : list.commands)
        if (c.fill == render::UiFill::Texture) pictures.push_back(c);
    ASSERT_EQ(pictures.size(), 3u);
    // The 4px border is taken off each side, so 100x60 becomes 92x52, and the radius of 20 shrinks
    // to 16 with it.
    EXPECT_EQ(pictures[0].corners.box, (render::Rect{4, 4, 92, 52})) << "inside the border";
    EXPECT_EQ(pictures[0].corners.radii, (std::array<float, 4>{16, 16, 16, 16})) << "the border's inner curve";
    // The picture's own box is square and only 50 high, so both the rectangle and the radii must
    // come from the card.
    EXPECT_EQ(pictures[1].corners.box, (render::Rect{200, 0, 100, 100}));
    EXPECT_EQ(pictures[1].corners.radii, (std::array<float, 4>{24, 24, 24, 24})) << "the card's corners";
    EXPECT_FALSE(pictures[2].corners.rounded());
    auto red = std::ranges::find_if(list.commands, [](auto& c) {
        return c.fill == render::UiFill::Colour && c.corners.box.x == 200 && c.indexCount > 0;
    });
    EXPECT_NE(red, list.commands.end()) << "the card's children are all kept inside its corners";
}

TEST_F(PaintTest, TextClipsTransformsAndHiddenElements) {
    auto& clip = box(root,
                     "position: absolute; left: 10px; top: 20px; width: 100px; height: 50px; overflow: hidden; "
                     "padding: 5px; border-width: 2px");
    auto& label = clip.make<testing::TextBox>("ab");
    label.setAttribute("style", "font-size: 10px; color: #0000ff; translate: 30px 0");
    auto& hidden = box(root, "visibility: hidden; background-color: red; width: 10px; height: 10px");
    box(hidden, "visibility: visible; background-color: lime; width: 5px; height: 5px");
    box(root, "display: none; background-color: red; width: 10px; height: 10px");
    paint();
    auto glyphs = vertices([](auto& c) { return c.fill == render::UiFill::Coverage; });
    ASSERT_EQ(glyphs.size(), 12u);
    // Border 2 and padding 5 put the content at (17, 27), and the translation adds 30 to x. Two
    // glyphs, each 10 square, make 20 by 10.
    EXPECT_EQ(bound(glyphs), (render::Rect{10 + 7 + 30, 27, 20, 10}));
    EXPECT_EQ(glyphs[0].colour, render::rgba(0, 0, 255));
    auto coverage = std::ranges::find_if(list.commands, [](auto& c) { return c.fill == render::UiFill::Coverage; });
    // The clip leaves out the 2px border but keeps the padding: 100x50 shrinks to 96x46.
    EXPECT_EQ(coverage->clip, (render::Rect{12, 22, 96, 46})) << "inside the clipping box's borders";
    auto colours = vertices([](auto& c) { return c.fill == render::UiFill::Colour; });
    for (const auto& v : colours) EXPECT_EQ(v.colour & 0xffffff, 0x00ff00u) << "only the visible child of the hidden";
    // The loop above passes on an empty list, so the visible child must be shown to have painted
    // something.
    EXPECT_FALSE(colours.empty());
}

}  // namespace
}  // namespace vesk::ui
