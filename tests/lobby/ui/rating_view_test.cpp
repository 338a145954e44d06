// The rating popup: what each of its buttons reports to the prompt, and the feedback form behind "吐下槽".

#include <string>
#include <vector>

#include "engine/ui/widgets/text_field.h"
#include "foundation/windows/ui_utils.h"
#include "lobby/ui/rating_view.h"
#include "screen_fixture.h"

namespace vesk::ui {
namespace {

struct RatingViewTest : testing::ScreenTest {
    struct Event {
        services::RatingElement element;
        std::string roast;
    };
    // Reports in the order they came. An empty list therefore shows that a button only changed the
    // view.
    std::vector<Event> events;
    std::shared_ptr<services::RatingPopup> popup;

    // The main container gets a fixed height of 400 so that its growth can be measured. The popup
    // is opened here for each test, and the run gives it time to be laid out and to take on its
    // entered class.
    RatingViewTest() {
        sheet(
            ".RatingView { width: 1920px; height: 1080px; }"
            ".RatingView_RoastBtn, .RatingView_ThumbsUpBtn, .RatingView_CloseBtn { width: 200px; height: 200px; }"
            ".RatingView_MainContainer { height: 400px; }"
            ".RatingView_EleContainer, .RatingView_RoastContainer { position: absolute; left: 0; right: 0; top: 0; }"
            ".RatingView_MainBtns { flex-direction: row; } .AttitudeButton { width: 200px; height: 80px; }"
            ".RatingView_InputText { height: 100px; }");
        // ratingPopupOn gives back a function; calling that with the report callback opens the
        // popup. The handle is kept because closing goes through it.
        popup = ratingPopupOn(root)(
            [this](services::RatingElement e, const std::string& roast) { events.push_back({e, roast}); });
        run(100);
    }
    // Dereferences the search result, so it may be called only while the popup is open. After
    // close(), search the root and compare with null instead.
    RatingView& view() { return *root.findByType<RatingView>(); }
};

TEST_F(RatingViewTest, ThumbsUpAndCloseReportTheirElements) {
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(view().hasClass("RatingView_Show")) << "it enters once laid out";
    tap(*view().find("ThumbsUp"));
    // Close can still be found and tapped after ThumbsUp: a report does not by itself take the
    // view away at once.
    tap(*view().find("Close"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].element, services::RatingElement::Rating);
    EXPECT_EQ(events[1].element, services::RatingElement::Close);
}

TEST_F(RatingViewTest, AsksInItsOwnWords) {
    EXPECT_EQ(view().find("Title")->text(), "温馨提示");
    EXPECT_EQ(view().find("MainDesc")->text(), "您觉得 Vesk学车 怎么样?");
}

TEST_F(RatingViewTest, TheFormGrowsTheCardGoesBackAndKeepsItsTextAndSubmitCarriesIt) {
    // Measured before the form opens, as the base for both later checks: 400 grows to 1.5 * 400 =
    // 600 and must come back to 400.
    const float questionHeight = view().find("MainContainer")->layout().height;
    tap(*view().find("Roast"));
    // The wait lets the change of height finish before it is measured.
    run(300);
    EXPECT_TRUE(events.empty()) << "the form first";
    EXPECT_FALSE(UIUtils::IsShow(view().find("ElementsContainer")));
    EXPECT_FLOAT_EQ(view().find("MainContainer")->layout().height, 1.5f * questionHeight);
    ASSERT_NE(view().input(), nullptr);
    view().input()->setText("倒车入库的镜子太小");

    tap(*view().find("ReturnBtn"));
    run(300);
    EXPECT_TRUE(events.empty()) << "返回 only goes back to the question";
    EXPECT_TRUE(UIUtils::IsShow(view().find("ElementsContainer")));
    EXPECT_FALSE(UIUtils::IsShow(view().find("RoastEleContainer")));
    EXPECT_FLOAT_EQ(view().find("MainContainer")->layout().height, questionHeight);

    tap(*view().find("Roast"));
    run(300);
    tap(*view().find("SubmitBtn"));
    // Opening the form twice and going back once reported nothing, so the submit is the first and
    // only event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].element, services::RatingElement::SubmitRoast);
    EXPECT_EQ(events[0].roast, "倒车入库的镜子太小") << "the same form, its text kept";
    popup->close();
    frame();
    EXPECT_EQ(root.findByType<RatingView>(), nullptr);
}

}  // namespace
}  // namespace vesk::ui
