/*
 * Builds the popup from up to two pages and leads the learner from the device check to the
 * download. The popup's constructor picks the pages from the verdict's status, `Init` places them
 * once widths are known, and `onNext` slides from one to the other. Timers, taps and download
 * events reach their view through a `Handle` and do nothing once it is gone. A close travels
 * outwards: page, popup, then the host's `closeCallback`, which leads back into `Release`.
 */
#include "lobby/ui/device_check_and_download_view.h"

#include "engine/core/log.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/progress_bar.h"
#include "foundation/audio/click_audio.h"
#include "foundation/settings/local_data.h"
#include "foundation/ui/animated_row.h"
#include "foundation/ui/popups.h"

namespace vesk::ui {

namespace {

// Stays silent when there is no `ClickAudio` instance, so the buttons work without sound.
void playClick(ClickAudio::Type type) {
    if (auto* audio = ClickAudio::Instance()) audio->Play(type);
}

// Takes the status of a single row, not the overall verdict. Anything but 0 and 1, negative values
// included, gets the fail icon.
const char* iconClassOf(std::int32_t status) {
    switch (status) {
        case 0: return "DeviceCheck_Item_Icon_Good";
        case 1: return "DeviceCheck_Item_Icon_Pass";
        default: return "DeviceCheck_Item_Icon_Fail";
    }
}

}  // namespace

// --- DeviceCheckView ---

DeviceCheckView::Fadein::Fadein(std::string typeName) : ElementBase(true, false, std::move(typeName)) {
    addClass(kUss);
}

// The shown class has to arrive later than the base class from the constructor: with both present
// from the start there would be no style change for the transition to run on.
void DeviceCheckView::Fadein::Init() {
    ElementBase::Init();
    addClass(kShownUss);  // the sheet's transition fades it in
}

// Makes only the title and an empty container. The status is kept because the buttons, built later
// by `SetData`, depend on it.
DeviceCheckView::DeviceCheckView(std::int32_t status) : ElementBase(true, false, "DeviceCheck"), status_(status) {
    addClass(RootUSS);
    auto& title = make<Label>(kTitle);
    title.setName("Label");
    title.addClass(TitleUSS);
    auto& items = make<Fadein>();
    items.setName("ItemContainer");
    items.addClass(ItemContainerUSS);
    itemContainer_ = &items;
}

// Status 2 and unknown values both mean that the scene can't run; they differ only in wording.
const char* DeviceCheckView::verdictText(std::int32_t status) {
    switch (status) {
        case 0: return "提示：恭喜, 您的设备可以运行照片级场景！";
        case 1: return "提示：您的设备性能较低, 运行照片级场景时画面会有卡顿。";
        case 2: return "提示：很抱歉, 您的设备无法运行照片级场景";
        default: return "提示：您的设备无法运行";
    }
}

// Staggers the page by `FadeDuratin`. With three rows they enter at 0, 360 and 720 ms, the verdict
// at 1080 and the buttons at 1440; with no rows the verdict comes at 0 and the buttons at 360.
// Earlier content is not cleared, so call it once per view.
void DeviceCheckView::SetData(const services::PhotoEnvDeviceStatus& data) {
    Handle<DeviceCheckView> self(this);
    const auto rows = data.infos.size();
    for (std::size_t i = 0; i < rows; ++i) {
        // Copied, because `data` is the caller's and may be gone when the timer fires.
        auto row = data.infos[i];
        schedule(
            [self, row] {
                auto* v = self.get();
                if (!v) return;
                auto& item = v->itemContainer_->make<Fadein>();
                item.addClass("DeviceCheck_Item");
                auto& text = item.make<Label>(row.describe);
                text.setName("Label");
                text.addClass("DeviceCheck_Item_Text");
                auto& icon = item.make<Element>();
                icon.setName("Icon");
                icon.addClass(iconClassOf(row.status));
            },
            static_cast<double>(i) * FadeDuratin);
    }
    // The text follows `data.status`, while the button below follows `status_` from the
    // constructor. The two must agree; the popup takes both from the same verdict.
    schedule(
        [self, status = data.status] {
            auto* v = self.get();
            if (!v) return;
            auto& line = v->itemContainer_->make<Fadein>();
            line.setName("TextFadein");
            auto& warning = line.make<Label>(verdictText(status));
            warning.setName("Warning");
            warning.addClass(WarningUSS);
        },
        static_cast<double>(rows) * FadeDuratin);
    schedule(
        [self] {
            auto* v = self.get();
            if (!v) return;
            // Added to the view itself and not to `itemContainer_`, so the buttons stay outside
            // the list of rows.
            auto& bar = v->make<Fadein>();
            bar.setName("BtnContainer");
            bar.addClass(BtnContainerUSS);
            auto& back = bar.make<AttitudeButton2>();
            back.setName("LeftBtn");
            back.addClass(BottomBtnUSS);
            back.SetAttitude(Attitude::Negative);
            back.SetText("返回");
            // `closeCallback` is read at the tap and not when the button is made, so one set after
            // `SetData` still counts.
            back.clickCallback = [self](int) {
                playClick(ClickAudio::Type::Main);
                if (auto* w = self.get()) invokeSlot(w->closeCallback);
            };
            auto& next = bar.make<AttitudeButton2>();
            next.setName("RightBtn");
            next.addClass(BottomBtnUSS);
            next.SetAttitude(Attitude::Positive);
            next.SetText("继续");
            // Status 2 has no download page to go on to. `onNext` also answers that status, with a
            // message instead of a slide.
            if (v->status_ == 2) next.SetDisabled(true, true, 1.0f, 0.6f);
            next.clickCallback = [self](int) {
                playClick(ClickAudio::Type::Main);
                if (auto* w = self.get()) invokeSlot(w->nextCallback);
            };
        },
        static_cast<double>(rows) * FadeDuratin + FadeDuratin);
}

// Drops the callbacks only. Rows still scheduled are not stopped here; they depend on their handle
// check.
void DeviceCheckView::Release() {
    closeCallback = nullptr;
    nextCallback = nullptr;
}

// --- DownloadView ---

DownloadView::DownloadView(services::SiteDownload::Needs needs, data::RealEnvItem item, std::int32_t cityCode,
                           std::function<void()> callback)
    : ElementBase(true, true, "Download") {
    addClass(RootUSS);
    Handle<DownloadView> self(this);
    services::SiteDownload::View view;
    view.refresh = [self] {
        if (auto* v = self.get()) v->refresh();
    };
    view.toast = [](const std::string& text) { PopupMessage::Show(text); };
    // The page only asks the question; what follows either answer is decided by the two functions
    // the download hands in.
    view.askRetry = [](std::function<void()> again, std::function<void()> cancel) {
        PopupWindow::Show(services::SiteDownload::kFailedTitle, services::SiteDownload::kFailedText,
                          services::SiteDownload::kAgainText, services::SiteDownload::kCancelText, std::move(again),
                          std::move(cancel));
    };
    // Has to exist before the labels below, which take their first texts from it.
    download_ = std::make_unique<services::SiteDownload>(needs, std::move(item), cityCode, std::move(view));
    download_->callback = std::move(callback);
    // Looks up the view's `closeCallback` when it is called. The popup sets that member only after
    // this constructor has returned, so a copy taken here would be empty.
    download_->closeCallback = [self] {
        if (auto* v = self.get()) invokeSlot(v->closeCallback);
    };

    title_ = &make<Label>(download_->titleText());
    title_->setName("Title");
    title_->addClass(TitleUSS);
    auto& progress = make<Element>();
    progress.setName("ProgressContainer");
    progress.addClass(PrograssBarContainerUSS);
    auto& progressLabel = progress.make<Label>("进度:");
    progressLabel.setName("ProgressLabel");
    progressLabel.addClass(ProgressTextUSS);
    progressBar_ = &progress.make<ProgressBar>();
    progressBar_->setName("ProgressBar");
    progressBar_->addClass(ProgrssBarUSS);
    progressPercent_ = &progress.make<Label>("0%");
    progressPercent_->setName("ProgressPercent");
    progressPercent_->addClass(ProgressTextUSS);
    downloadInfo_ = &make<Label>(download_->infoText());
    downloadInfo_->setName("DownLoadInfo");
    downloadInfo_->addClass(ProgressTextUSS);
    auto& buttons = make<Element>();
    buttons.setName("BtnContainer");
    buttons.addClass(BtnContainerUSS);
    auto& pause = buttons.make<AttitudeButton2>();
    pause.setName("LeftBtn");
    pause.SetAttitude(Attitude::Negative);
    pause.SetText("暂停");
    pause.clickCallback = [self](int) {
        playClick(ClickAudio::Type::Main);
        if (auto* v = self.get()) v->download_->onStopClicked();
    };
    // Kept as a member because its caption changes with the download's state. It gets none here;
    // the `refresh` at the end sets the first one.
    startBtn_ = &buttons.make<AttitudeButton2>();
    startBtn_->setName("RightBtn");
    startBtn_->SetAttitude(Attitude::Positive);
    startBtn_->clickCallback = [self](int) {
        playClick(ClickAudio::Type::Main);
        if (auto* v = self.get()) v->download_->onStartClicked();
    };
    auto& tip = make<Label>(services::SiteDownload::kTipText);
    tip.setName("Tip");
    tip.addClass(TipUSS);
    // Comes after all widgets are made, since a refresh during `Begin` would write to the labels,
    // the bar and the start button. The explicit `refresh` then fills the page even if `Begin`
    // asked for none.
    download_->Begin();
    refresh();
}

// Pulls the whole display from the download's current state, so callers need not say what changed.
// The only state it keeps between calls is the warning label.
void DownloadView::refresh() {
    auto& d = *download_;
    title_->setText(d.titleText());
    downloadInfo_->setText(d.infoText());
    // While the size is still 0, the bar and the "0%" from the constructor stay as they are.
    if (d.fileSize() > 0) {
        progressBar_->setValue(d.progress());
        progressPercent_->setText(d.percentText());
    }
    startBtn_->SetText(d.startButtonText());
    // `freeSpaceWarning_` is non-null exactly while the label exists. A new warning makes the
    // label, a lasting one only updates its text, and a vanished one destroys it.
    auto warning = d.warningText();
    if (warning && !freeSpaceWarning_) {
        freeSpaceWarning_ = &make<Label>(*warning);
        freeSpaceWarning_->setName("SpaceWarning");
        freeSpaceWarning_->addClass(WarningUSS);
    } else if (!warning && freeSpaceWarning_) {
        freeSpaceWarning_->destroy();
        // Without this reset the next refresh would take the destroyed label for a live one and
        // write to it or destroy it again.
        freeSpaceWarning_ = nullptr;
    } else if (warning) {
        freeSpaceWarning_->setText(*warning);
    }
}

void DownloadView::OnApplicationFocus(bool focus) {
    download_->OnApplicationFocus(focus);
}

// The callback goes first, so a close reported while the download is being released no longer
// reaches the popup. The download object itself lives as long as the view.
void DownloadView::Release() {
    closeCallback = nullptr;
    download_->Release();
}

// --- DeviceCheckAndDownloadView ---

DeviceCheckAndDownloadView::DeviceCheckAndDownloadView(std::optional<services::PhotoEnvDeviceStatus> deviceStatus,
                                                       data::RealEnvItem envInfo, std::function<void()> callback,
                                                       services::SiteDownload::Needs needs, std::int32_t cityCode)
    : PopupViewBase(true, false, true, "DeviceCheckAndDownload") {
    addClass(RootUSS);
    content().addClass(ContentUSS);
    auto& bg = content().make<GradientElement>();
    bg.setName("BG");
    bg.addClass(BGUSS);
    Handle<DeviceCheckAndDownloadView> self(this);
    // Shared by both pages; it holds a handle, so a page's late close finds nothing once the popup
    // is gone.
    auto closer = [self] {
        if (auto* v = self.get()) v->close();
    };
    if (deviceStatus) {
        status_ = deviceStatus->status;
        const bool checked = LocalData::Instance().IsDeviceChecked();
        // Status 0 gives the download page alone. Status 1 gives both pages the first time and
        // only the download page once the check has been confirmed. Status 2 gives the check page
        // alone, and any other value gives neither.
        const bool withCheck = status_ == 2 || (status_ == 1 && !checked);
        const bool withDownload = status_ == 0 || status_ == 1;
        if (withCheck) {
            auto& check = content().make<DeviceCheckView>(status_);
            check.closeCallback = closer;
            check.nextCallback = [self] {
                if (auto* v = self.get()) v->onNext();
            };
            check.SetData(*deviceStatus);
            checker_ = Handle<DeviceCheckView>(&check);
        }
        if (withDownload) {
            auto& page = content().make<DownloadView>(needs, std::move(envInfo), cityCode, std::move(callback));
            page.closeCallback = closer;
            download_ = Handle<DownloadView>(&page);
        }
    }
    auto& closeBtn = content().make<Element>();
    closeBtn.setName("CloseBtn");
    closeBtn.addClass(ClsoeBtnUSS);
    // Lies outside the verdict branch, so the popup can be closed even when it has no page. It
    // acts on the press itself and doesn't wait for a click.
    connections_ += closeBtn.on(PointerEventType::Down, [self](PointerEvent& e) {
        e.stopPropagation();
        playClick(ClickAudio::Type::Tab);
        if (auto* v = self.get()) v->close();
    });
    // The dimmed background keeps every tap from the list behind it.
    for (auto type : {PointerEventType::Down, PointerEventType::Up, PointerEventType::Click})
        connections_ += on(type, [](PointerEvent& e) { e.stopPropagation(); });
}

void DeviceCheckAndDownloadView::Init() {
    PopupViewBase::Init();
    // Needs the laid-out width, which the constructor doesn't have yet. With a width of 600 the
    // download page starts at x = 600, just right of the check page; a page that is alone stays in
    // place.
    if (checker_ && download_)
        download_->setStyle(StyleProperty::Translate, LengthPair{Length::px(content().layout().width), Length::px(0)});
}

// Only status 1 can slide, as it is the only one that can have both pages.
void DeviceCheckAndDownloadView::onNext() {
    if (status_ == 2) {
        PopupMessage::Show(kNotSupportedText);
        return;
    }
    if (status_ != 1) return;
    // Stored before the slide, so the next popup with status 1 opens on the download page even if
    // the learner closes this one now.
    LocalData::Instance().SetIsDeviceChecked(true);
    if (!checker_ || !download_) return;
    const float width = content().layout().width;
    Handle<DeviceCheckView> check = checker_;
    Handle<DownloadView> page = download_;
    // One value moves both pages, keeping their edges together. With a width of 600 and v = 150
    // the check page is at -150 and the download page at 450; at the end they are at -600 and 0.
    // The handles are checked at each step because the popup may close during the slide.
    auto slide = animate<float>(
        0, width, kSlideMs,
        [check, page, width](const float& v) {
            if (auto* c = check.get()) c->setStyle(StyleProperty::Translate, LengthPair{Length::px(-v), Length::px(0)});
            if (auto* d = page.get())
                d->setStyle(StyleProperty::Translate, LengthPair{Length::px(width - v), Length::px(0)});
        },
        TimingFunction::OutCubic);
    // Slid out of the popup, the check page takes no more taps.
    if (slide)
        slide->onCompleted([check] {
            if (auto* c = check.get()) c->setStyle(StyleProperty::Display, StyleValue(static_cast<int>(Display::None)));
        });
}

// There is no download page for status 2 or without a verdict; the focus change is then dropped.
void DeviceCheckAndDownloadView::OnApplicationFocus(bool focus) {
    if (auto* page = download_.get()) page->OnApplicationFocus(focus);
}

// Calls a copy, because `Release` clears `closeCallback` and would otherwise destroy the function
// while it runs.
void DeviceCheckAndDownloadView::close() {
    auto close = closeCallback;  // the host releases the popup from here
    if (close) close();
}

// The pages are released before their handles are reset, as a reset handle no longer leads to its
// page. Afterwards focus changes and `onNext` find no page and do nothing to one.
void DeviceCheckAndDownloadView::Release() {
    closeCallback = nullptr;
    if (auto* check = checker_.get()) check->Release();
    if (auto* page = download_.get()) page->Release();
    checker_.reset();
    download_.reset();
    connections_.clear();
}

}  // namespace vesk::ui
