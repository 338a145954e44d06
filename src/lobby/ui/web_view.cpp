/*
 * Shows one web page at a time as plain labels. `Show` hands the address to the open view or
 * creates the view in the active scene, whose `start` opens the layout and calls `Load`. `Load`
 * starts the `fetch` coroutine, which parses the reply into `page_`, and `render` rebuilds the
 * labels from it. Notices such as loading and failure take the same path as one-paragraph pages
 * through `showText`. `onDestroy` undoes what `start` set up.
 */
#include "lobby/ui/web_view.h"

#include "engine/core/log.h"
#include "engine/runtime/display.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/panel.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/scroll_view.h"
#include "foundation/ui/plain_elements.h"
#include "services/services.h"

namespace vesk::ui {

namespace {

Handle<WebView>& current() {
    static Handle<WebView> open;
    return open;
}

// The level matters for headings only: level 1 and below give the large style, level 2 and above
// the smaller one.
const char* classOf(const services::WebPage::Block& block) {
    using Kind = services::WebPage::Block::Kind;
    if (block.kind == Kind::Heading) return block.level <= 1 ? "WebView_H1" : "WebView_H2";
    return block.kind == Kind::Item ? "WebView_Item" : "WebView_Text";
}

}  // namespace

std::string WebView::UserAggrementURL() {
    auto* s = services::Services::main();
    return s ? s->web().address(services::kUserAgreementPath) : services::kUserAgreementPath;
}

std::string WebView::PrivacyAggrementURL() {
    auto* s = services::Services::main();
    return s ? s->web().address(services::kPrivacyAgreementPath) : services::kPrivacyAgreementPath;
}

WebView* WebView::Current() {
    return current().get();
}

bool WebView::IsOpen() {
    return Current() != nullptr;
}

void WebView::Show(std::string url) {
    if (auto* open = Current()) {
        open->Load(std::move(url));
        return;
    }
    auto* world = scene::World::current();
    if (!world) {
        log::error("The web view is missing: no scene runs");
        return;
    }
    auto& object = world->activeScene().addRoot(kObjectName);
    auto& view = object.addComponent<WebView>();
    current() = Handle<WebView>(&view);
    // Storing the address is enough here, because `start` passes `url_` to `Load`.
    view.url_ = std::move(url);
}

void WebView::start() {
    // Must be set before the `Load` below, which otherwise would only store the address.
    started_ = true;
    auto* display = vesk::Display::main();
    if (!display) return;
    try {
        auto& doc = display->loader().open(display->panel(), kLayout, "web-view", kSortingOrder);
        document_ = Handle<Document>(&doc);
        if (auto* close = dynamic_cast<CommonButton*>(doc.root().find("Close")))
            close->clickCallback = [this] { Close(); };
        escape_ = display->panel().escapePressed.connect([this] { Close(); });
    } catch (const std::exception& e) {
        log::error("The web view is missing: {}", e.what());
    }
    Load(url_);
}

void WebView::Load(std::string url) {
    url_ = std::move(url);
    if (!started_) return;  // `start` loads it
    // Stops a fetch still under way, so that a slow earlier page cannot replace the newer one.
    routines_.stopAll();
    showText("", kLoadingText);
    routines_.start(fetch(url_));
}

Task<> WebView::fetch(std::string url) {
    auto* services = services::Services::main();
    if (!services) co_return;
    auto site = services->web().address("");
    net::HttpResponse response;
    // The character after the site's address must be '/', so a longer host name that merely begins
    // alike is not taken for the site. Only the path from that '/' on goes to the site's own
    // client.
    if (url.starts_with(site) && url.size() > site.size() && url[site.size()] == '/') {
        response = co_await services->web().get(url.substr(site.size()));
    } else if (!services->remote()) {
        // With no host set nothing leaves the machine, not even for a link.
        showText("", std::string(kOfflineText) + url);
        co_return;
    } else {
        net::HttpOptions options;
        options.timeout = 20;
        response = co_await services->http().get(url, options);
    }
    if (!response.ok()) {
        log::error("Web page {} not loaded: {}", url, response.error);
        showText("", kFailedText);
        co_return;
    }
    page_ = services::parseWebPage(response.body);
    render();
}

void WebView::showText(const std::string& title, const std::string& text) {
    page_ = {};
    page_.title = title;
    page_.blocks.push_back({services::WebPage::Block::Kind::Paragraph, 0, text});
    render();
}

void WebView::render() {
    // Without a document, as when the layout failed to open, `page_` is still kept but nothing is
    // drawn.
    auto* doc = document_.get();
    if (!doc) return;
    if (auto* title = dynamic_cast<Label*>(doc->root().find("Title"))) title->setText(page_.title);
    auto* scroll = dynamic_cast<ScrollView*>(doc->root().find("Page"));
    if (!scroll) return;
    auto& content = scroll->content();
    content.clear();
    for (const auto& block : page_.blocks) {
        auto& label =
            content.make<Label>(block.kind == services::WebPage::Block::Kind::Item ? "· " + block.text : block.text);
        label.addClass(classOf(block));
    }
    // A new page begins at its top, wherever the last one was scrolled to.
    scroll->setScrollOffset(0);
}

void WebView::Close() {
    object().destroy();
}

// The running fetch and the Back connection both use `this`, so they end here with the view. The
// shared handle is cleared only if it still names this view, which leaves a newer one in place.
void WebView::onDestroy() {
    escape_.disconnect();
    routines_.stopAll();
    if (auto* d = document_.get()) d->destroy();
    if (current().get() == this) current().reset();
}

}  // namespace vesk::ui
