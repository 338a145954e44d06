/*
 * Tests the tip popups at three levels: parsing the tip data, the plain geometry that places the
 * text box and cuts the hole, and the coroutine that walks a list of tips. The coroutine tests
 * share one fixture, which lays out a target and a TipsView, starts the sequence and then moves
 * time on in milliseconds. Progress is read from outside: elements found by name in the view, the
 * displayed tips kept in LocalData, and a count of finish callbacks.
 */
#include "../../../engine/assets/damaged_json.h"
#include "engine/assets/asset_store.h"
#include "foundation/settings/tip_status_data.h"
#include "lessons/framework/popups/tips/tip_system.h"
#include "lessons/framework/popups/tips/tips_view.h"
#include "popup_fixture.h"
#include "source_assets.h"

namespace vesk {
namespace {

using Side = TipsView::Placement::Side;

TEST(TipsData, ReadsTheShippedTipsAndRefusesEveryDamagedCopy) {
    assets::AssetStore store(VESK_SOURCE_ASSETS);
    const std::string file = store.pathOf(TipSystem::kTipsDataKey);
    const std::string good = store.readText(file);
    // The intact text has to parse first, because a parser that refused everything would pass the
    // damage check below.
    EXPECT_NE(TipsData::parse(good, file).GetData(TipType::SceneViewing_FirstView_HeightSlider), nullptr);
    testing::expectDamageRefused<assets::AssetError>(file, good,
                                                     [&](std::string_view text) { TipsData::parse(text, file); });
    // Well-formed JSON can still be refused: the type number itself is checked.
    EXPECT_THROW(TipsData::parse(R"({"data": [{"type": 9}]})", file), assets::AssetError) << "no tip 9";
}

TEST(TipPlacement, TheBoxLiesBesideBelowOrOverTheTarget) {
    const Vec2 screen{1920, 1080};
    struct Case {
        render::Rect target;
        Side side;
        std::optional<Vec2> translate;
        // Expected only where the view is cut short so that the box ends left of its target.
        std::optional<float> viewWidth;
    };
    // The first target ends at x 300 and starts at y 700; the box goes 20 further on both axes, to
    // 320, 720. The third starts at x 1720, so the view is cut to 1700 and y becomes 232 + 20. The
    // fifth ends at 280.8 + 378 = 658.8 and the box hangs 30 below, at its centre x of 960; 421.2
    // is free below it against 280.8 above.
    const Case cases[] = {
        {{100, 700, 200, 200}, Side::Right, Vec2{320, 720}, {}},        // left half, room below
        {{100, 800, 200, 200}, Side::Right, {}, {}},                    // left half, too low: as the sheet puts it
        {{1720, 232, 136, 560}, Side::Left, Vec2{0, 252}, 1700.0f},     // right half: the view ends left of it
        {{1720, 800, 136, 200}, Side::Right, {}, {}},                   // right half, too low
        {{624, 280.8f, 672, 378}, Side::Below, Vec2{960, 688.8f}, {}},  // across the middle, more room below
        {{624, 600, 672, 378}, Side::Right, {}, {}},                    // across the middle, more room above
        {{0, 0, 0, 0}, Side::Centre, {}, {}},                           // no target
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.target.x) + "," + std::to_string(c.target.y));
        auto p = TipsView::place(c.target, screen);
        EXPECT_EQ(p.side, c.side);
        // Ends the test on a mismatch, since the block below dereferences p.translate after
        // looking only at c.translate.
        ASSERT_EQ(p.translate.has_value(), c.translate.has_value());
        if (c.translate) {
            EXPECT_NEAR(p.translate->x, c.translate->x, 1e-3f);
            EXPECT_NEAR(p.translate->y, c.translate->y, 1e-3f);
        }
        EXPECT_EQ(p.viewWidth, c.viewWidth);
    }
}

TEST(TipHole, TheLayerDarkensAllButTheRoundedHoleAndAZeroHoleLeavesItWhole) {
    // The two lambdas capture these by reference, so they probe whatever the latest buildMesh call
    // left here.
    std::vector<render::UiVertex> v;
    std::vector<std::uint32_t> i;
    // The alpha of the layer at `p`, interpolated in the triangle that holds it; none where nothing covers it.
    auto alphaAt = [&](Vec2 p) -> std::optional<float> {
        for (std::size_t t = 0; t < i.size(); t += 3) {
            Vec2 a = v[i[t]].position, b = v[i[t + 1]].position, c = v[i[t + 2]].position;
            // Twice the signed area. Dividing by it makes the weights positive inside the triangle
            // whichever way its corners wind.
            float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            if (std::abs(area) < 1e-6f) continue;
            float wa = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
            float wb = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
            float wc = 1 - wa - wb;
            // The small tolerance keeps a point on an edge shared by two triangles from being
            // missed by both.
            if (wa < -1e-4f || wb < -1e-4f || wc < -1e-4f) continue;
            auto alpha = [&](std::size_t k) { return static_cast<float>(v[i[t + k]].colour >> 24); };
            return wa * alpha(0) + wb * alpha(1) + wc * alpha(2);
        }
        return std::nullopt;
    };
    auto dark = [&](Vec2 p) {
        auto a = alphaAt(p);
        // 60 % of 255 is 153, so a threshold of 150 accepts the full dark and rejects the faded
        // edge.
        return a && *a > 150;
    };
    // A round knob of radius 140 at (400, 600).
    ElementWithRectHole::buildMesh({260, 460, 280, 280}, 140, {1920, 1080}, 0.6f, v, i);
    EXPECT_FALSE(alphaAt({400, 600})) << "the knob shows whole";
    for (Vec2 p : {Vec2{10, 10}, Vec2{960, 100}, Vec2{100, 600}, Vec2{1600, 600}, Vec2{400, 1000}})
        EXPECT_TRUE(dark(p)) << "black at 60 % at " << p.x << "," << p.y;
    // The point is 138 from the centre on both axes, about 195 in a straight line and so beyond
    // the radius of 140. A mesh that cut out the whole box would fail here.
    EXPECT_TRUE(dark({262, 462})) << "the box's corner lies outside the round hole";
    // Halfway through the soft edge, which lies outside the hole's top at y 460. An even fade
    // would give about 76 here, and the bounds leave room for another curve.
    auto edge = alphaAt({400, 460 - ElementWithRectHole::kSoftEdge / 2});
    ASSERT_TRUE(edge);
    EXPECT_GT(*edge, 20);
    EXPECT_LT(*edge, 130) << "the dark fades in over the soft edge";
    EXPECT_TRUE(dark({400, 460 - ElementWithRectHole::kSoftEdge - 1}));

    ElementWithRectHole::buildMesh({}, 0, {1920, 1080}, 0.6f, v, i);
    for (Vec2 p : {Vec2{1, 1}, Vec2{960, 540}, Vec2{1900, 1070}}) EXPECT_TRUE(dark(p));
}

struct TipsTest : testing::PopupTest {
    TipsView* view = nullptr;
    std::shared_ptr<TipsData> data = std::make_shared<TipsData>();
    ui::Element* target = nullptr;
    int finished = 0;
    // Declared last and so destroyed first, before the counter that its finish callback writes to.
    Task<> sequence;

    TipsTest() {
        sheet(R"(
            .TipsView { position: absolute; left: 0; top: 0; width: 100%; height: 100%; display: none;
                        align-items: flex-start; }
            .TipsView_Hole { position: absolute; left: 0; top: 0; }
            .TipsView_Explain { width: 700px; }
            .TipsView_ButtonContainer { flex-direction: row; }
            .AttitudeButton { width: 220px; height: 96px; }
            .stick { position: absolute; left: 260px; top: 640px; width: 280px; height: 280px; border-radius: 50%; }
        )");
        auto& screen = root.make<ui::Element>();
        target = &screen.make<ui::Element>();
        // The tip data holds only a TipTarget and start passes just the parent, so the sequence
        // has to find this element below it.
        target->setName("JoyStickContent");
        target->addClass("stick");
        view = &root.make<TipsView>();
        // One tip for each kind of target: an element, a region of the screen, and none. The order
        // matters, because a later test pops the last entry to get a tip without data.
        data->data = {{TipType::SceneViewing_FirstView_JoyStick, TipTarget::SceneViewing_JoyStick, {}, "摇杆"},
                      {TipType::SceneViewing_FirstView_CenterEmpty, TipTarget::CenterEmptySpace, {}, "拖动"},
                      {TipType::SceneViewing_FirstView_HeightSlider, TipTarget::None, {}, "高度"}};
        frame();
    }
    // The 1000 is the wait in milliseconds before the first tip.
    void start(std::vector<TipType> tips) {
        sequence = TipSystem::ShowTips(Handle<TipsView>(view), data, std::move(tips), 1000,
                                       Handle<ui::Element>(target->parent()), [this] { ++finished; });
    }
    // Null while the view has no such element, which is how the tests notice a missing button.
    ui::Element* button(const char* name) const { return view->find(name); }
    std::string shownText() const {
        auto* t = view->find("Text");
        return t ? std::string(t->text()) : std::string();
    }
    // Read from a singleton, so the exact comparisons in the tests hold only if the list is empty
    // when a test starts.
    std::vector<TipType> recorded() const { return LocalData::Instance().GetTipStatusData()->displayedTips; }
    static constexpr std::array kAll{TipType::SceneViewing_FirstView_JoyStick,
                                     TipType::SceneViewing_FirstView_CenterEmpty,
                                     TipType::SceneViewing_FirstView_HeightSlider};
};

TEST_F(TipsTest, TheFirstTipWaitsASecondWhileTheOverlayTakesEveryTouch) {
    start({kAll.begin(), kAll.end()});
    frame();
    EXPECT_TRUE(view->displayedInHierarchy()) << "up at once, and blocking";
    // The first frame and these 900 ms stay short of the 1000 ms wait; the 150 that follow carry
    // it over.
    run(900);
    EXPECT_EQ(view->find("Explain"), nullptr);
    run(150);
    EXPECT_EQ(shownText(), "摇杆");
    auto hole = dynamic_cast<ElementWithRectHole*>(view->find("Hole"));
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->hole(), target->worldBound()) << "round the joystick";
    // The sheet says 50 % of a 280 box, which must arrive here resolved to 140 units.
    EXPECT_FLOAT_EQ(hole->radius(), 140) << "as round as the joystick";
    run(700);
    EXPECT_NEAR(hole->opacity(), TipsView::kHoleAlpha, 1e-4f);
    EXPECT_NE(button("SkipButton"), nullptr);
}

TEST_F(TipsTest, NextPausesHalfASecondAndTheLastOneOnlyReadsUnderstood) {
    start({kAll.begin(), kAll.end()});
    // The wait of 1000 ms plus 700 for the tip to come in, after which its buttons can be tapped.
    run(1700);
    tap(*button("nextButton"));
    frame();
    EXPECT_EQ(view->find("Explain"), nullptr) << "emptied for the pause";
    // 400 ms lies inside the half-second pause, and 200 more lies past it.
    run(400);
    EXPECT_EQ(shownText(), "");
    run(200);
    EXPECT_EQ(shownText(), "拖动");
    EXPECT_EQ(recorded(), std::vector<TipType>{kAll[0]}) << "recorded once its pause is over";
    // On a 1920 by 1080 panel the free region is 35 % of each side, 672 by 378. It is centred
    // across, (1920 - 672) / 2 = 624, but its top is at 26 % of the height, above the 351 that
    // true centring would give.
    auto centre = dynamic_cast<ElementWithRectHole*>(view->find("Hole"))->hole();
    EXPECT_NEAR(centre.x, 624, 1e-3f);
    EXPECT_NEAR(centre.y, 280.8f, 1e-3f);
    EXPECT_NEAR(centre.width, 672, 1e-3f);
    EXPECT_NEAR(centre.height, 378, 1e-3f);
    run(700);
    tap(*button("nextButton"));
    run(600);
    EXPECT_EQ(shownText(), "高度");
    // The last tip has nothing after it to skip.
    EXPECT_EQ(button("SkipButton"), nullptr);
    run(700);
    EXPECT_EQ(button("nextButton")->text(), "已了解");
    tap(*button("nextButton"));
    run(400);
    EXPECT_TRUE(view->displayedInHierarchy()) << "the emptied overlay stays half a second";
    EXPECT_EQ(finished, 0);
    run(200);
    EXPECT_FALSE(view->displayedInHierarchy());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(recorded(), (std::vector<TipType>{kAll.begin(), kAll.end()}));
}

TEST_F(TipsTest, SkipClosesAtOnceAndRecordsTheRestAndAFinishedListShowsNothing) {
    start({kAll.begin(), kAll.end()});
    run(1700);
    tap(*button("SkipButton"));
    frame();
    EXPECT_FALSE(view->displayedInHierarchy());
    EXPECT_EQ(finished, 1);
    // Only the first tip was ever on screen, yet all three count as displayed.
    EXPECT_EQ(recorded(), (std::vector<TipType>{kAll.begin(), kAll.end()}));

    bool ran = false;
    // Depends on the records made just above: with no tip left to show, Show returns false and
    // starts no sequence.
    EXPECT_FALSE(TipSystem::Show(target, {kAll.begin(), kAll.end()}, 1000, [&] { ran = true; }));
    EXPECT_TRUE(ran) << "the finish callback runs at once";
}

TEST_F(TipsTest, ATipWithoutDataIsRecordedAfterThePause) {
    data->data.pop_back();
    start({kAll[2]});
    run(1100);
    EXPECT_EQ(view->find("Explain"), nullptr);
    // 1600 ms in all, past the 1000 ms wait and the half-second pause. The tip is recorded
    // although nothing could be shown for it.
    run(500);
    EXPECT_EQ(recorded(), std::vector<TipType>{kAll[2]});
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace vesk
