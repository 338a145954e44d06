// The developer screen of every widget, painted through the real renderer with no display into a picture that is
// kept for looking at, and checked where a fault would show: the theme's colours where the sheet puts them, and no
// label's text taller or wider than its box.

#include <cstdlib>
#include <filesystem>

#include "engine/assets/asset_store.h"
#include "engine/runtime/display.h"
#include "engine/scene/world.h"
#include "engine/ui/image/image_loader.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/samples.h"
#include "engine/ui/widgets/widgets.h"
#include "widget_fixture.h"

namespace vesk::ui {
namespace {

// Channels are held as int, so they can be subtracted and compared without the wrap of unsigned
// bytes.
struct Pixel {
    int r, g, b;
};

// Turns a point in panel units into a pixel and reads its colour from rows of four bytes per
// pixel, leaving out the fourth. At scale 1 in a picture 1920 wide, (10, 2) starts at byte (2 *
// 1920 + 10) * 4 = 15400. The point must lie inside the picture, as the index is not checked.
Pixel at(const render::Image& picture, Vec2 panelPoint, float scale) {
    int x = static_cast<int>(panelPoint.x * scale), y = static_cast<int>(panelPoint.y * scale);
    const auto* p = &picture.pixels[static_cast<std::size_t>((y * picture.width + x) * 4)];
    return {p[0], p[1], p[2]};
}

// A wanted 0x2A, which is 42, accepts 30 to 54. The three checks do not stop the test, so one run
// reports every channel that is off.
void expectColour(Pixel p, Pixel want, const char* what) {
    constexpr int kTolerance = 12;  // per channel, for blending and rounding
    EXPECT_NEAR(p.r, want.r, kTolerance) << what;
    EXPECT_NEAR(p.g, want.g, kTolerance) << what;
    EXPECT_NEAR(p.b, want.b, kTolerance) << what;
}

TEST(WidgetLook, TheDeveloperScreenPaintsInTheThemeAndNoTextOverflows) {
    // Declared ahead of the world and the display, so it is destroyed after them.
    assets::AssetStore store(assets::findAssetRoot());
    assets::AssetStore::setMain(&store);
    registerWidgets();
    registerWidgetSamples();
    auto found = text::findFonts();
    // Has to stop the test here, because the display is built from *found.fonts.
    ASSERT_TRUE(found.fonts) << found.error;
    scene::World world;
    vesk::Display display(1920, 1080, true, *found.fonts);
    auto& doc = display.loader().open(display.panel(), "ui/dev/widgets.xml", "widgets");
    for (int i = 0; i < 3; ++i) display.updateUi(1.0 / 60);
    display.drawFrame(world);
    auto picture = display.capture();
    auto file = std::filesystem::path(::testing::TempDir()) / "widgets-1920x1080.png";
    EXPECT_EQ(image::savePng(picture, file), "");
    std::cout << "look at " << file.string() << "\n";

    float scale = display.panel().scale();
    auto* start = doc.root().find("start");
    auto* back = doc.root().find("back");
    ASSERT_TRUE(start && back);
    // Ten units in from the left at half height, where the button's background is expected and not
    // its caption.
    auto edge = [](const Element& e) {
        return Vec2(e.worldBound().x + 10, e.worldBound().y + e.worldBound().height / 2);
    };
    expectColour(at(picture, edge(*start), scale), {0x2A, 0x82, 0xE4}, "the main action is blue");
    expectColour(at(picture, edge(*back), scale), {0xEE, 0xF3, 0xF9}, "the other is pale");
    auto* progress = doc.root().find("proficiency");
    ASSERT_TRUE(progress);
    // The fill is the bar's first child, and its own middle is sampled, so the check does not
    // depend on how far the bar is filled.
    auto fill = progress->child(0).worldBound();
    expectColour(at(picture, {fill.x + fill.width / 2, fill.y + fill.height / 2}, scale), {0x34, 0xC7, 0x7B},
                 "progress fills green");
    auto* gauge = doc.root().findByTypeName("MeshElement");
    ASSERT_TRUE(gauge);
    auto face = gauge->worldBound();
    expectColour(at(picture, {face.x + face.width / 2, face.bottom() - 30}, scale), {0x10, 0x18, 0x26},
                 "the gauge's face is dark");

    // Counts the labels that were really measured. Without the check at the end, a screen with no
    // visible labels would pass.
    int labels = 0;
    doc.root().forEachDescendant([&](Element& e) {
        auto* label = dynamic_cast<Label*>(&e);
        if (!label || !label->visibleInHierarchy() || label->text().empty()) return;
        ++labels;
        auto box = label->contentRect();
        // Measured at the width the label was given, so text that wraps onto more lines than the
        // box holds shows up as too much height. The half unit allows for rounding.
        Vec2 need = display.panel().textEngine()->measure(label->text(), label->textStyle(), box.width);
        EXPECT_LE(need.x, box.width + 0.5f) << label->text();
        EXPECT_LE(need.y, box.height + 0.5f) << label->text();
    });
    EXPECT_GT(labels, 20);
    // The document goes while its display is still alive, and one more update runs without it
    // before the locals are destroyed.
    doc.destroy();
    display.updateUi(0);
}

}  // namespace
}  // namespace vesk::ui
