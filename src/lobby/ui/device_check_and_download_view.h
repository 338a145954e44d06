#pragma once
/// The popup before a Subject 3 exam site can be chosen: a device-check page whose rows enter one after another,
/// and a download page with the content's size, a progress bar, pause and start. Both pages lie on one spot; the
/// check page's "继续" slides them left together until the download page fills the popup. The download page's work
/// is `services::SiteDownload`'s; the page shows it and forwards the presses.

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "foundation/ui/attitude_button.h"
#include "foundation/ui/popup_view_base.h"
#include "services/download/photo_env_device_checker.h"
#include "services/download/site_download.h"

namespace vesk::ui {

class Label;
class ProgressBar;

class DeviceCheckView : public ElementBase {
public:
    static constexpr const char* RootUSS = "DeviceCheck";
    static constexpr const char* TitleUSS = "DeviceCheck_Title";
    static constexpr const char* WarningUSS = "DeviceCheck_Warning";
    static constexpr const char* ItemContainerUSS = "DeviceCheck_ItemContainer";
    static constexpr const char* BtnContainerUSS = "DeviceCheck_BtnContainer";
    static constexpr const char* BottomBtnUSS = "DeviceCheck_BottomBtn";
    static constexpr double FadeDuratin = 360;  ///< ms between rows
    static constexpr const char* kTitle = "科三照片级真实考场计算量大, 需检测您设备的性能:";

    /// An element that enters by fading in after its first layout.
    class Fadein : public ElementBase {
    public:
        static constexpr const char* kUss = "DeviceCheck_Fadein";
        static constexpr const char* kShownUss = "DeviceCheck_Fadein_Shown";
        explicit Fadein(std::string typeName = "Fadein");
        void Init() override;
    };

    explicit DeviceCheckView(std::int32_t status);
    /// Schedules the rows, the verdict and the buttons.
    void SetData(const services::PhotoEnvDeviceStatus& data);
    void Release() override;

    static const char* verdictText(std::int32_t status);

    std::function<void()> closeCallback;
    std::function<void()> nextCallback;

private:
    std::int32_t status_;
    Element* itemContainer_;
};

class DownloadView : public ElementBase {
public:
    static constexpr const char* RootUSS = "Download";
    static constexpr const char* TitleUSS = "Download_Title";
    static constexpr const char* WarningUSS = "Download_Warning";
    static constexpr const char* PrograssBarContainerUSS = "Download_ProgressBarContainer";
    static constexpr const char* ProgrssBarUSS = "Download_ProgressBar";
    static constexpr const char* ProgressTextUSS = "Downlaod_ProgressText";
    static constexpr const char* BtnContainerUSS = "Download_BtnContainer";
    static constexpr const char* TipUSS = "Download_Tip";

    /// The download of `item` of the city with `cityCode`; `callback` chooses the site once its file is verified.
    DownloadView(services::SiteDownload::Needs needs, data::RealEnvItem item, std::int32_t cityCode,
                 std::function<void()> callback);
    void OnApplicationFocus(bool focus);
    bool isSpaceOK() const { return download_->isSpaceOK(); }
    services::SiteDownload& download() const { return *download_; }
    void Release() override;

    std::function<void()> closeCallback;

private:
    void refresh();

    std::unique_ptr<services::SiteDownload> download_;
    Label* title_;
    Label* progressPercent_;
    Label* downloadInfo_;
    Label* freeSpaceWarning_ = nullptr;
    ProgressBar* progressBar_;
    AttitudeButton2* startBtn_;
};

class DeviceCheckAndDownloadView : public PopupViewBase {
public:
    static constexpr const char* RootUSS = "DeviceCheckAndDownload";
    static constexpr const char* ContentUSS = "DeviceCheckAndDownload_Content";
    static constexpr const char* BGUSS = "DeviceCheckAndDownload_BG";
    static constexpr const char* ClsoeBtnUSS = "DeviceCheckAndDownload_CloseBtn";
    static constexpr double kSlideMs = 300;
    static constexpr const char* kNotSupportedText = "很抱歉, 您的设备不支持运行照片级考场。";

    /// Without a verdict the popup holds only its background and close element.
    DeviceCheckAndDownloadView(std::optional<services::PhotoEnvDeviceStatus> deviceStatus, data::RealEnvItem envInfo,
                               std::function<void()> callback, services::SiteDownload::Needs needs,
                               std::int32_t cityCode);
    void Init() override;
    void OnApplicationFocus(bool focus);
    void Release() override;

    DeviceCheckView* checker() const { return checker_.get(); }
    DownloadView* downloadPage() const { return download_.get(); }

    /// Set by the host: takes the popup off the screen and releases it.
    std::function<void()> closeCallback;

private:
    void close();
    void onNext();

    std::int32_t status_ = 2;
    Handle<DeviceCheckView> checker_;
    Handle<DownloadView> download_;
    Connections connections_;
};

}  // namespace vesk::ui
