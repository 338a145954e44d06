#pragma once
/// A web page over the whole screen, with a toolbar to close it: the agreement pages, the filing-record query and
/// the sign-in page's links open here. It shows the fetched page's title, headings and text; no script of the page
/// runs. It lives with the current scene: leaving the scene closes it.
///
///     WebView::Show(WebView::UserAggrementURL());

#include <string>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "engine/ui/document.h"
#include "services/web_page.h"

namespace vesk::ui {

class WebView : public scene::Component {
public:
    static constexpr const char* kObjectName = "(singleton) WebView";
    static constexpr const char* kLayout = "ui/lobby/web_view.xml";
    static constexpr int kSortingOrder = 60;  ///< above the lobby and the first-run agreement, below the popups
    static constexpr const char* kLoadingText = "正在加载…";
    static constexpr const char* kFailedText = "页面加载失败，请检查网络后重试";
    static constexpr const char* kOfflineText = "这个页面在网上，联网服务开启后才能打开：";
    static constexpr const char* kBeiAnSearchURL = "https://beian.miit.gov.cn/";

    /// The agreement pages of the maker's web site, as the web view takes them.
    static std::string UserAggrementURL();
    static std::string PrivacyAggrementURL();

    /// Opens `url` over the screen, or shows it in the page already open; returns at once.
    static void Show(std::string url);
    /// Whether a page is open (it takes Back while it is).
    static bool IsOpen();
    /// The open page, or none.
    static WebView* Current();

    void Load(std::string url);
    void Close();
    const services::WebPage& page() const { return page_; }
    const std::string& url() const { return url_; }

protected:
    void start() override;
    void onDestroy() override;

private:
    Task<> fetch(std::string url);
    void showText(const std::string& title, const std::string& text);
    void render();

    std::string url_;
    services::WebPage page_;
    Handle<Document> document_;
    Routines routines_;
    Connection escape_;
    bool started_ = false;
};

}  // namespace vesk::ui
