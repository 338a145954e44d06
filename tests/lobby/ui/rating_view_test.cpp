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
    std::vector<Event> events;
    std::shared_ptr<services::RatingPopup> popup;

    RatingViewTest() {
        sheet(
            ".RatingView { width: 1920px; height: 1080px; } .RatingView_BtnItem, .RatingView_CloseBtn { width: 200px;"
            " height: 200px; } .RatingView_EleContainer { height: 400px; } .RatingView_MainBtns { flex-direction: "
            "row; } .AttitudeButton { width: 200px; height: 80px; } .RatingView_InputText { height: 100px; }");
        popup = ratingPopupOn(root)(
            [this](services::RatingElement e, const std::string& roast) { events.push_back({e, roast}); });
        run(100);
    }
    RatingView& view() { return *root.findByType<RatingView>(); }
};

TEST_F(RatingViewTest, ThumbsUpAndCloseReportTheirElements) {
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(view().hasClass("RatingView_Show")) << "it enters once laid out";
    tap(*view().find("ThumbsUp"));
    tap(*view().find("Close"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].element, services::RatingElement::Rating);
    EXPECT_EQ(events[1].element, services::RatingElement::Close);
}

TEST_F(RatingViewTest, RoastOpensTheFormWhoseSubmitCarriesTheText) {
    tap(*view().find("Roast"));
    run(200);
    EXPECT_TRUE(events.empty()) << "the form first";
    EXPECT_FALSE(UIUtils::IsShow(view().find("MainContainer")));
    view().input().setText("倒车入库的镜子太小");
    auto* submit = view().find("RoastContainer")->findFirst([](const Element& e) { return e.text() == "提交"; });
    ASSERT_NE(submit, nullptr);
    tap(*submit);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].element, services::RatingElement::SubmitRoast);
    EXPECT_EQ(events[0].roast, "倒车入库的镜子太小");
    popup->close();
    frame();
    EXPECT_EQ(root.findByType<RatingView>(), nullptr);
}

}  // namespace
}  // namespace vesk::ui
