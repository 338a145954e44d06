/*
 * Decides when the store-rating popup appears and carries out what the learner presses in it. The
 * constructor settles channel and market; ShowRatingWindow checks them with the stored record and
 * the last score, then opens the popup at once or from a routine. Presses come back to OnEvent,
 * which closes the popup and, for a rating or feedback, marks the stored record as rated.
 */
#include "services/rating.h"

#include "engine/core/clock.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "foundation/settings/local_data.h"

namespace vesk::services {

namespace {
constexpr int kFirstStore = 0;
constexpr int kLastStore = 9;
constexpr double kMillisecondsPerSecond = 1000;
}  // namespace

const std::map<Channel, std::string> Rating::marketMap = {
    {Channel::iOS, "com.apple.store"},
    {Channel::XiaoMi, "com.xiaomi.market"},
    {Channel::Oppo, "com.oppo.market"},
    {Channel::Vivo, "com.bbk.appstore"},
    {Channel::C360, "com.qihoo.appstore"},
    {Channel::Ali, "com.taobao.appcenter"},
    {Channel::HuaWei, "com.huawei.appmarket"},
    {Channel::Honor, "com.hihonor.appmarket"},
    {Channel::YingYongBao, "com.tencent.android.qqdownloader"},
    {Channel::Baidu, "com.baidu.appsearch"},
    {Channel::Default, ""},
};

Channel ChannelUtils::GetChannel(host::Host* host) {
    if (!host) return Channel::Default;
    int number = 0;
    try {
        number = host->channel();
    } catch (const std::exception& e) {
        log::error("getChannel failed: {}", e.what());
        return Channel::Default;
    }
    // The range test keeps Count, Default and unknown numbers from being cast: 9 gives Baidu, 10
    // gives Default.
    return number >= kFirstStore && number <= kLastStore ? static_cast<Channel>(number) : Channel::Default;
}

Rating::Rating(host::Host* host, NetLogger& logger, Toast toast)
    : host_(host), logger_(logger), toast_(std::move(toast)), channel_(ChannelUtils::GetChannel(host)) {
    if (auto it = marketMap.find(channel_); it != marketMap.end()) market_ = it->second;
    log::info("current channel is: {}, market is:{}", enumName(channel_), market_);
}

bool Rating::shouldProcess() const {
    // times counts prompts, not ratings, so a popup that was merely closed also rules out another
    // one.
    return channel_ != Channel::Default && !market_.empty() && LocalData::Instance().GetRatingRecord()->times <= 0;
}

void Rating::ShowRatingWindow(OpenRatingPopup open, std::int32_t delay) {
    if (!shouldProcess() || lastLessonScore_ < kPerfectScore) return;
    auto& settings = LocalData::Instance();
    auto record = settings.GetRatingRecord();
    record->times += 1;
    record->lastTime = Clock::main().wallNow();
    // Stored before the popup opens, so a prompt still waiting out its delay already counts and a
    // second call is turned away.
    settings.SetRatingRecord(record);
    lastLessonScore_ = 0;
    if (delay <= 0)
        show(open);
    else
        routines_.start(showLater(std::move(open), delay / kMillisecondsPerSecond));
}

// Owns open, since ShowRatingWindow has returned by the time the wait ends; a delay of 1500 ms
// arrives here as 1.5.
Task<> Rating::showLater(OpenRatingPopup open, double seconds) {
    co_await Seconds(seconds);
    show(open);
}

void Rating::show(const OpenRatingPopup& open) {
    if (view_ || !open) return;
    view_ = open([this](RatingElement element, const std::string& roast) { OnEvent(element, roast); });
}

void Rating::closeView() {
    // view_ is emptied before close runs, so a repeated call finds nothing to close, while the
    // local pointer keeps the popup alive.
    auto view = std::move(view_);
    if (view) view->close();
}

void Rating::markRated() {
    auto& settings = LocalData::Instance();
    auto record = settings.GetRatingRecord();
    record->rated = true;
    settings.SetRatingRecord(record);
}

void Rating::OnEvent(RatingElement element, const std::string& roast) {
    switch (element) {
        case RatingElement::Rating:
            closeView();
            // Marked before the store is opened, so the mark stays even without a host or when the
            // launch fails.
            markRated();
            if (!host_) return;
            try {
                host_->openStorePage(kAppPackage, static_cast<int>(channel_), market_);
            } catch (const std::exception& e) {
                log::error("launchAppDetail failed: {}", e.what());
            }
            return;
        case RatingElement::Close: closeView(); return;
        case RatingElement::SubmitRoast:
            // Logged before closing, because roast is a reference and its text may belong to the
            // popup.
            logger_.LogRoast(roast);
            closeView();
            markRated();
            if (toast_) toast_(kThanksText);
            return;
    }
    log::error("Unprocessed event: {}", static_cast<int>(element));
}

}  // namespace vesk::services
