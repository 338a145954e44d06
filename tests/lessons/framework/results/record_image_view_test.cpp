#include <gtest/gtest.h>

#include "lessons/framework/results/koufen_record_image_view.h"
#include "results_fixture.h"

namespace vesk {
namespace {

using Page = KoufenRecordImageView::Page;

constexpr float kWidth = 590;  // panel units of a page
constexpr Vec2 kMiddle{295, 180};

std::vector<PhotoPtr> photos(int count) {
    std::vector<PhotoPtr> made;
    for (int i = 0; i < count; ++i) made.push_back(std::make_shared<Photo>(nullptr));
    return made;
}

struct RecordImageViewTest : testing::PanelTest {
    KoufenRecordImageView& view = root.make<KoufenRecordImageView>();
    std::vector<PhotoPtr> shown;

    RecordImageViewTest() {
        sheet(R"(
            .RecordImage { width: 590px; height: 360px; }
            .RecordImageItem { position: absolute; left: 0; top: 0; width: 590px; height: 360px; }
        )");
        frame();
    }
    void show(int count) {
        shown = photos(count);
        view.SetData(shown);
        frame();
    }
    /// A finger down at `from`, then `steps` moves of `step` each, one frame apart, then up; then the settle.
    void drag(Vec2 from, Vec2 step, int steps, double frameMs = kFrameMs) {
        finger(ui::PointerAction::Down, from);
        Vec2 at = from;
        for (int i = 0; i < steps; ++i) {
            frame(frameMs);
            at += step;
            finger(ui::PointerAction::Move, at);
        }
        finger(ui::PointerAction::Up, at);
        run(1000);
    }
    void expectAtRest() {
        EXPECT_FLOAT_EQ(view.offset(Page::Left), -kWidth);
        EXPECT_FLOAT_EQ(view.offset(Page::Center), 0);
        EXPECT_FLOAT_EQ(view.offset(Page::Right), kWidth);
        EXPECT_FALSE(view.settling());
    }
};

TEST_F(RecordImageViewTest, ASlowDragPastHalfAPageSettlesOnTheNextPhoto) {
    show(3);
    ASSERT_FLOAT_EQ(view.pageWidth(), kWidth);
    // 20 units a frame is 1200 a second: slow it down to a walk with long frames.
    drag(kMiddle + Vec2(200, 0), {-40, 0}, 9, 200);
    EXPECT_EQ(view.dataIndex(), 1);
    EXPECT_EQ(view.label().text(), "2/3");
    EXPECT_EQ(view.pagePhoto(Page::Center), shown[1]);
    EXPECT_EQ(view.pagePhoto(Page::Left), shown[0]);
    EXPECT_EQ(view.pagePhoto(Page::Right), shown[2]);
    expectAtRest();
}

TEST_F(RecordImageViewTest, AFastSwipeFlipsAPageButNeverPastEitherEnd) {
    show(3);
    drag(kMiddle + Vec2(100, 0), {-30, 0}, 3);  // 1800 units a second to the left
    EXPECT_EQ(view.label().text(), "2/3");
    expectAtRest();
    // Outwards on the first photo, and on the last, the pages come back and the counter stays true.
    show(3);
    drag(kMiddle, {30, 0}, 3);
    EXPECT_EQ(view.dataIndex(), 0);
    EXPECT_EQ(view.label().text(), "1/3");
    expectAtRest();
    drag(kMiddle + Vec2(100, 0), {-30, 0}, 3);
    drag(kMiddle + Vec2(100, 0), {-30, 0}, 3);
    ASSERT_EQ(view.dataIndex(), 2);
    drag(kMiddle + Vec2(100, 0), {-30, 0}, 3);
    EXPECT_EQ(view.dataIndex(), 2);
    EXPECT_EQ(view.label().text(), "3/3");
    expectAtRest();
}

TEST_F(RecordImageViewTest, AFastSwipeOutwardsFromHalfWaySettlesOnThePageOnScreen) {
    show(3);
    // Dragged slowly most of a page towards the second photo, then flicked back out past the first.
    finger(ui::PointerAction::Down, kMiddle + Vec2(250, 0));
    Vec2 at = kMiddle + Vec2(250, 0);
    for (int i = 0; i < 8; ++i) {
        frame(200);
        at.x -= 50;
        finger(ui::PointerAction::Move, at);
    }
    frame();
    at.x += 40;
    finger(ui::PointerAction::Move, at);  // 2400 units a second to the right, on the first photo
    ASSERT_GT(view.pageVelocity(), KoufenRecordImageView::kSwipeSpeed);
    finger(ui::PointerAction::Up, at);
    run(1000);
    EXPECT_EQ(view.label().text(), "2/3") << "the second photo was the one on screen";
    expectAtRest();
}

TEST_F(RecordImageViewTest, ADragThatEndsExactlyOnAPageStillMovesTheCounter) {
    show(3);
    drag(kMiddle + Vec2(250, 0), {-kWidth / 10, 0}, 10, 300);
    EXPECT_EQ(view.label().text(), "2/3");
    EXPECT_EQ(view.pagePhoto(Page::Center), shown[1]);
    expectAtRest();
}

TEST_F(RecordImageViewTest, MovesInTheSameInstantKeepTheLastSpeed) {
    show(3);
    finger(ui::PointerAction::Down, kMiddle);
    frame(200);
    finger(ui::PointerAction::Move, kMiddle + Vec2(-40, 0));  // 200 units a second
    finger(ui::PointerAction::Move, kMiddle + Vec2(-60, 0));  // no time between
    EXPECT_FLOAT_EQ(view.pageVelocity(), -200);
    finger(ui::PointerAction::Up, kMiddle + Vec2(-60, 0));
    run(1000);
    EXPECT_EQ(view.label().text(), "1/3");
    expectAtRest();
}

TEST_F(RecordImageViewTest, OnePhotoNeverMovesAndAnUprightDragMovesNothing) {
    show(1);
    EXPECT_EQ(view.label().text(), "1/1");
    finger(ui::PointerAction::Down, kMiddle);
    frame(200);
    finger(ui::PointerAction::Move, kMiddle + Vec2(-200, 0));
    EXPECT_FLOAT_EQ(view.offset(Page::Center), 0);
    finger(ui::PointerAction::Up, kMiddle + Vec2(-200, 0));
    run(500);

    show(3);
    finger(ui::PointerAction::Down, kMiddle);
    frame(200);
    finger(ui::PointerAction::Move, kMiddle + Vec2(-10, 40));
    frame(200);
    finger(ui::PointerAction::Move, kMiddle + Vec2(-150, 60));
    EXPECT_FLOAT_EQ(view.offset(Page::Center), 0);
    finger(ui::PointerAction::Up, kMiddle + Vec2(-150, 60));
    run(500);
    EXPECT_EQ(view.label().text(), "1/3");
}

}  // namespace
}  // namespace vesk
