/*
 * Puts up a page with two buttons around one download popup for a made-up exam site. The page
 * component takes its buttons and root from the document view on the same object, opens the popup
 * at once and keeps a handle to it, which decides whether another may be opened. Closing and
 * resetting both go through close().
 */
#include "content/dev/site_download_scene.h"

#include <filesystem>

#include "engine/runtime/ui_document_view.h"
#include "engine/scene/scene_object.h"
#include "foundation/loading/loading.h"
#include "foundation/settings/local_data.h"
#include "foundation/ui/plain_elements.h"
#include "foundation/ui/popups.h"
#include "lobby/ui/device_check_and_download_view.h"
#include "services/download/file_verification.h"
#include "services/services.h"

namespace vesk::content {

namespace {

using namespace ui;

constexpr std::int32_t kSampleCity = 4401;

data::RealEnvItem sampleSite() {
    data::RealEnvItem item;
    item.name = "示例广州科目三考场";
    item.id = 9301;
    return item;
}

class SiteDownloadPage : public scene::Component {
protected:
    void start() override {
        Loading::Hide();
        auto* view = object().getComponent<UiDocumentView>();
        auto* doc = view ? view->document() : nullptr;
        if (!doc) return;
        root_ = Handle<Element>(&doc->root());
        if (auto* b = dynamic_cast<CommonButton*>(doc->root().find("Open"))) b->clickCallback = [this] { open(); };
        if (auto* b = dynamic_cast<CommonButton*>(doc->root().find("Reset"))) b->clickCallback = [this] { forget(); };
        open();
    }

    void onDestroy() override { close(); }
    void onFocus(bool focused) override {
        if (auto* p = popup_.get()) p->OnApplicationFocus(focused);
    }

private:
    void open() {
        auto* services = services::Services::main();
        auto* root = root_.get();
        // A popup that is still open makes this return, so pressing Open again does not stack a
        // second one. close() empties the handle and so allows the next.
        if (!services || !root || popup_) return;
        services::SiteDownload::Needs needs{services->web(), services->downloader, services->host(),
                                            services->downloadChecks};
        auto site = sampleSite();
        auto& popup = root->make<DeviceCheckAndDownloadView>(
            services::PhotoEnvDeviceChecker::Get(), site,
            [name = site.name] { PopupMessage::Show("场地切换为 " + name); }, needs, kSampleCity);
        popup.setName("DeviceCheckAndDownload");
        popup.closeCallback = [this] { close(); };
        popup_ = Handle<DeviceCheckAndDownloadView>(&popup);
    }

    // Release comes before destroy, while the popup still exists. The popup's own close callback
    // and the page's onDestroy end here too; with no popup it does nothing.
    void close() {
        if (auto* p = popup_.get()) {
            p->Release();
            p->destroy();
        }
        popup_.reset();
    }

    /// Forgets the device check and the site's file, so that the popup starts from its first page again.
    void forget() {
        // The popup goes first, so that it is not at work on the files while they are removed. It
        // stays closed afterwards until Open is pressed.
        close();
        auto* services = services::Services::main();
        if (!services) return;
        LocalData::Instance().SetIsDeviceChecked(false);
        services::DownloadStatusHelper::setDownloadStatus(sampleSite(), DownloadStatus::NotStarted);
        std::error_code ec;
        // The name follows from the site's id: "/9301.bytes", and the same path with ".tmp" added
        // for the second file. The error code keeps a failed removal from throwing, and its value
        // is not looked at.
        auto file = services->downloader.finalPath("/" + std::to_string(sampleSite().id) + ".bytes");
        std::filesystem::remove(file, ec);
        std::filesystem::remove(file.string() + ".tmp", ec);
        PopupMessage::Show("已清除");
    }

    Handle<Element> root_;
    Handle<DeviceCheckAndDownloadView> popup_;
};

}  // namespace

void buildSiteDownloadScene(scene::Scene& scene) {
    auto& page = scene.addRoot("SiteDownloadPage");
    page.addComponent<UiDocumentView>("ui/dev/site_download.xml", "site-download");
    page.addComponent<SiteDownloadPage>();
}

}  // namespace vesk::content
