/*
 * Follows the rating prompt from a perfect score, through its delay, to the button pressed in the
 * popup. opener() stands in for the code that opens popups: it keeps the events the prompt hands
 * out, and the tests fire them as the buttons would. How often the prompt was shown and whether
 * the user rated are kept in LocalData, so they bind later calls as well.
 */
#include "services/rating.h"

#include "services_fixture.h"

namespace vesk::services {
namespace {

class CountingPopup : public RatingPopup {
public:
    void close() override { ++closed; }
    int closed = 0;
};

class RatingTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // A channel with a store, because the prompt is not shown without one.
        host.channelNumber = static_cast<int>(Channel::HuaWei);
    }
    /// Opens counting popups and keeps the events of the last.
    OpenRatingPopup opener() {
        return [this](RatingEvents e) {
            events = std::move(e);
            popups.push_back(std::make_shared<CountingPopup>());
            return popups.back();
        };
    }
    std::int32_t timesShown() { return LocalData::Instance().GetRatingRecord()->times; }

    FakeHost host;
    RecordingWebHost logHost;
    NetLogger logger{&logHost, "", "1.0.0"};
    std::vector<std::string> toasts;
    Toast toast = [this](const std::string& t) { toasts.push_back(t); };
    std::vector<std::shared_ptr<CountingPopup>> popups;
    RatingEvents events;
};

// 10 and -1 name no channel and fall back to Default, whose market is empty. When the host call
// fails, the number does not matter.
TEST_F(RatingTest, TheChannelComesFromTheHostAndDefaultsWhenItCannot) {
    struct Case {
        int number;
        bool fails;
        Channel channel;
        std::string market;
    } cases[] = {
        {3, false, Channel::Vivo, "com.bbk.appstore"},
        {0, false, Channel::iOS, "com.apple.store"},
        {10, false, Channel::Default, ""},
        {-1, false, Channel::Default, ""},
        {5, true, Channel::Default, ""},
    };
    for (const auto& c : cases) {
        host.channelNumber = c.number;
        host.channelFails = c.fails;
        Rating rating(&host, logger, toast);
        EXPECT_EQ(rating.channel(), c.channel) << c.number;
        EXPECT_EQ(rating.market(), c.market) << c.number;
    }
    EXPECT_EQ(Rating(nullptr, logger, toast).channel(), Channel::Default);
}

TEST_F(RatingTest, APerfectRunAsksOnceAfterTheDelay) {
    Rating rating(&host, logger, toast);
    rating.ShowRatingWindow(opener(), 1500);  // no result yet
    rating.SetLastLessonScore(99);
    rating.ShowRatingWindow(opener(), 1500);
    EXPECT_EQ(timesShown(), 0);

    rating.SetLastLessonScore(100);
    rating.ShowRatingWindow(opener(), 1500);
    rating.ShowRatingWindow(opener(), 1500);  // the list shown again within the delay
    // The count rises when the prompt is scheduled, not when it appears. The second call within
    // the delay therefore finds it used and opens no second popup.
    EXPECT_EQ(timesShown(), 1);
    // 1500 ms are 90 frames at 60 a second: 80 frames are too few, and 20 more pass the mark.
    frames(80);  // 1.33 s
    EXPECT_TRUE(popups.empty());
    frames(20);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_TRUE(rating.IsShown());

    events(RatingElement::Close, "");
    EXPECT_EQ(popups[0]->closed, 1);
    EXPECT_FALSE(LocalData::Instance().GetRatingRecord()->rated);
    // The user closed the popup without rating, yet the one showing is used up, and a new perfect
    // score does not bring it back.
    rating.SetLastLessonScore(100);
    rating.ShowRatingWindow(opener(), 0);  // never again on this install
    EXPECT_EQ(popups.size(), 1u);
}

TEST_F(RatingTest, WithoutAStoreThereIsNoPrompt) {
    host.channelNumber = host::kDefaultChannel;
    Rating rating(&host, logger, toast);
    rating.SetLastLessonScore(100);
    rating.ShowRatingWindow(opener(), 0);
    EXPECT_TRUE(popups.empty());
    // Nothing was counted, so the one showing is still unused.
    EXPECT_EQ(timesShown(), 0);
}

TEST_F(RatingTest, ThumbsUpOpensTheStoreAndAFailingStoreIsOnlyLogged) {
    Rating rating(&host, logger, toast);
    rating.SetLastLessonScore(100);
    rating.ShowRatingWindow(opener(), 0);
    host.storeFails = true;
    // The store's error stays inside the event handler: it is logged, the popup still closes and
    // the user still counts as having rated.
    EXPECT_NO_THROW(events(RatingElement::Rating, ""));
    EXPECT_TRUE(LocalData::Instance().GetRatingRecord()->rated);
    EXPECT_TRUE(errorContains("launchAppDetail"));
    EXPECT_EQ(popups[0]->closed, 1);

    host.storeFails = false;
    rating.OnEvent(RatingElement::Rating);
    // One entry only, from the second press; the failed launch left none.
    EXPECT_EQ(host.storePages, std::vector<std::string>{"com.vesk.car 6 com.huawei.appmarket"});
}

TEST_F(RatingTest, FeedbackIsLoggedThankedAndCountsAsRated) {
    Rating rating(&host, logger, toast);
    rating.SetLastLessonScore(100);
    rating.ShowRatingWindow(opener(), 0);
    // The space and the & must reach the log as + and %26, since a bare & would start a new field.
    events(RatingElement::SubmitRoast, "太难 了&");
    EXPECT_EQ(toasts, std::vector<std::string>{Rating::kThanksText});
    EXPECT_TRUE(LocalData::Instance().GetRatingRecord()->rated);
    ASSERT_EQ(logHost.requests.size(), 1u);
    EXPECT_NE(logHost.requests[0].path.find("&Roast=%e5%a4%aa%e9%9a%be+%e4%ba%86%26&"), std::string::npos);
    EXPECT_FALSE(rating.IsShown());
}

}  // namespace
}  // namespace vesk::services
