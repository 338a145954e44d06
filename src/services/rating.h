#pragma once
/// The store-rating prompt: after a perfect result the learner is asked, once per install, whether they like the app.
/// "点个赞" opens the app's page in the store of the channel it came through; "吐下槽" sends feedback to the usage
/// log. The lobby builds the popup; this decides when it shows and what its answers do.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/task.h"
#include "engine/host/host.h"
#include "services/net_logger.h"
#include "services/sign_in.h"

namespace vesk::services {

/// The store the app was distributed through.
enum class Channel : std::uint16_t {
    iOS = 0,
    XiaoMi = 1,
    Oppo = 2,
    Vivo = 3,
    C360 = 4,
    Ali = 5,
    HuaWei = 6,
    Honor = 7,
    YingYongBao = 8,
    Baidu = 9,
    Count = 10,
    Default = 11,
};

struct ChannelUtils {
    /// The host's channel; anything outside 0 to 9, a missing host or one that fails gives `Default`.
    static Channel GetChannel(host::Host* host);
};

/// What the learner pressed in the popup.
enum class RatingElement : std::int32_t { Rating = 0, Close = 1, SubmitRoast = 2 };

/// The popup as the prompt sees it. It reports presses through the events it was opened with; `close` takes it off
/// the screen and drops those events. It may be closed from inside its own event, so it must stay alive through it.
class RatingPopup {
public:
    virtual ~RatingPopup() = default;
    virtual void close() = 0;
};
using RatingEvents = std::function<void(RatingElement element, const std::string& roast)>;
/// Builds the popup and shows it where the lobby wants it.
using OpenRatingPopup = std::function<std::shared_ptr<RatingPopup>(RatingEvents events)>;

class Rating {
public:
    static constexpr const char* kAppPackage = "com.vesk.car";
    static constexpr const char* kThanksText = "已提交,感谢您的反馈！";
    static constexpr std::int32_t kPerfectScore = 100;
    static const std::map<Channel, std::string> marketMap;

    /// Asks the host for the channel once.
    Rating(host::Host* host, NetLogger& logger, Toast toast);

    Channel channel() const { return channel_; }
    const std::string& market() const { return market_; }

    /// The result page reports every run's score; only the last before the lesson list counts.
    void SetLastLessonScore(std::int32_t score) { lastLessonScore_ = score; }
    std::int32_t LastLessonScore() const { return lastLessonScore_; }

    /// Shows the popup after `delay` ms when the last run was perfect and the learner was never asked on this
    /// install; the prompt counts as shown from this call on.
    void ShowRatingWindow(OpenRatingPopup open, std::int32_t delay);
    /// The popup's events; "roast" is the feedback text for `SubmitRoast`.
    void OnEvent(RatingElement element, const std::string& roast = {});

    bool IsShown() const { return view_ != nullptr; }

private:
    bool shouldProcess() const;
    Task<> showLater(OpenRatingPopup open, double seconds);
    void show(const OpenRatingPopup& open);
    void closeView();
    void markRated();

    host::Host* host_;
    NetLogger& logger_;
    Toast toast_;
    Channel channel_ = Channel::Default;
    std::string market_;
    std::int32_t lastLessonScore_ = 0;
    std::shared_ptr<RatingPopup> view_;
    Routines routines_;
};

}  // namespace vesk::services
