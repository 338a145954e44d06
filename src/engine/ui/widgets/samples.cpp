/*
 * Three demonstration widgets that fill themselves, plus their registration by type name. The
 * gauge and the turn marks work out all their geometry from the element's current size, so they
 * draw in geometry or resize callbacks and not in their constructors. The list instead supplies
 * callbacks that make a row and bind it to an index.
 */
#include "engine/ui/widgets/samples.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/ui/widgets/label.h"

namespace vesk::ui {

namespace {

constexpr render::Rgba kNight = render::rgba(0x10, 0x18, 0x26);
constexpr render::Rgba kBlue = render::rgba(0x2A, 0x82, 0xE4);
constexpr render::Rgba kGreen = render::rgba(0x34, 0xC7, 0x7B);
constexpr render::Rgba kAmber = render::rgba(0xF5, 0xA6, 0x23);
constexpr render::Rgba kRed = render::rgba(0xE5, 0x48, 0x4D);
constexpr render::Rgba kWhite = render::rgba(0xFF, 0xFF, 0xFF);
constexpr float kGaugeStart = 135;  // degrees, clockwise from the right: the dial's zero at lower left
// The scale ends at 135 + 270 = 405 degrees, which is 45, at the lower right; the gap is at the
// bottom.
constexpr float kGaugeSweep = 270;
constexpr float kNeedleAt = 0.4f;

void arcBand(UiMesh& mesh, Vec2 centre, float inner, float outer, float from, float to, render::Rgba colour) {
    // The band is not convex, so it is filled as short convex pieces.
    const int pieces = 24;
    for (int i = 0; i < pieces; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / pieces;
        float b = from + (to - from) * static_cast<float>(i + 1) / pieces;
        Path piece;
        // Runs out along the outer arc and back along the inner one, so the outline does not cross
        // itself. The first band of the gauge, 162 degrees long, is cut into steps of 6.75.
        piece.arc(centre, outer, a, b).arc(centre, inner, b, a).close();
        fillPath(piece, colour, mesh);
    }
}

constexpr std::array<const char*, 7> kItems{"倒车入库", "侧方停车", "坡道定点停车与起步", "曲线行驶", "直角转弯",
                                            "窄路掉头", "隧道"};

}  // namespace

SampleGauge::SampleGauge() {
    geometry_ = geometryChanged.connect([this](const render::Rect&, const render::Rect& now) {
        // The shorter side sets the radius, so the dial stays round and inside a box that is not
        // square.
        float r = std::min(now.width, now.height) / 2;
        Vec2 c(now.width / 2, now.height / 2);
        // Shapes are appended from back to front: disc, bands, needle, hub. Changing the order
        // would change what covers what.
        UiMesh mesh;
        fillPath(Path::circle(c, r), kNight, mesh);
        arcBand(mesh, c, r * 0.78f, r * 0.9f, kGaugeStart, kGaugeStart + kGaugeSweep * 0.6f, kGreen);
        arcBand(mesh, c, r * 0.78f, r * 0.9f, kGaugeStart + kGaugeSweep * 0.6f, kGaugeStart + kGaugeSweep * 0.85f,
                kAmber);
        arcBand(mesh, c, r * 0.78f, r * 0.9f, kGaugeStart + kGaugeSweep * 0.85f, kGaugeStart + kGaugeSweep, kRed);
        float a = (kGaugeStart + kGaugeSweep * kNeedleAt) * kDegToRad;
        Vec2 tip = c + r * 0.72f * Vec2(std::cos(a), std::sin(a));
        // At right angles to the needle, so its base is a tenth of the radius wide and centred on
        // the dial.
        Vec2 side = r * 0.05f * Vec2(-std::sin(a), std::cos(a));
        Path needle;
        needle.moveTo(c + side).lineTo(tip).lineTo(c - side).close();
        fillPath(needle, kWhite, mesh);
        fillPath(Path::circle(c, r * 0.08f), kBlue, mesh);
        setMesh(std::move(mesh));
    });
}

SampleTurnMarks::SampleTurnMarks() {
    onResize = [](PathPainter& p, Vec2 size) {
        // Strokes are appended to the mesh, so without this the marks of the former size would
        // stay.
        p.clear();
        // The ring's stroke is 14 wide and reaches 7 past `r`, plus 0.5 of feather, so a margin of
        // 8 keeps it in the box.
        float r = std::min(size.x, size.y) / 2 - 8;
        Vec2 c = size / 2.0f;
        p.stroke(Path::circle(c, r), 14, Colour{0.16f, 0.2f, 0.26f, 1});
        for (int i = -3; i <= 3; ++i) {
            // 270 degrees is straight up with y down. The seven marks run from 210 to 330 in steps
            // of 20, and the middle one is thicker and red.
            float a = (270 + 20.0f * static_cast<float>(i)) * kDegToRad;
            Vec2 d(std::cos(a), std::sin(a));
            Path mark;
            mark.moveTo(c + d * (r - 26)).lineTo(c + d * (r - 44));
            p.stroke(mark, i == 0 ? 6.0f : 3.0f,
                     i == 0 ? Colour{0.9f, 0.28f, 0.3f, 1} : Colour{0.42f, 0.48f, 0.56f, 1});
        }
        Path pointing;
        pointing.arc(c, r + 0, 200, 250);
        p.stroke(pointing, 6, Colour{0.16f, 0.51f, 0.89f, 1});
        Path curve;
        curve.moveTo(c + Vec2(-r * 0.5f, r * 0.35f))
            .cubicTo(c + Vec2(-r * 0.2f, -r * 0.2f), c + Vec2(r * 0.2f, -r * 0.2f), c + Vec2(r * 0.5f, r * 0.35f));
        p.stroke(curve, 4, Colour{0.2f, 0.78f, 0.48f, 1});
    };
}

SampleList::SampleList() {
    makeItem = [] {
        auto row = std::make_unique<Element>();
        row->addClass("sample-row");
        auto& label = row->make<Label>();
        label.addClass("sample-row-label");
        label.setPickingMode(PickingMode::Ignore);
        return row;
    };
    bindItem = [](Element& row, std::size_t i) {
        auto* label = row.findByType<Label>();
        // Numbers shown start at 1, and the modulo keeps the lookup inside the array for any
        // index.
        if (label) label->setText(fmt::format("{}. {}", i + 1, kItems[i % kItems.size()]));
    };
    // Set last, so both callbacks are in place before the list has any items.
    setItemCount(kItems.size());
}

void registerWidgetSamples(ElementFactory& factory) {
    factory.add<SampleGauge>("SampleGauge");
    factory.add<SampleTurnMarks>("SampleTurnMarks");
    factory.add<SampleList>("SampleList");
}

}  // namespace vesk::ui
