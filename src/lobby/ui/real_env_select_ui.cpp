/*
 * Shows exam sites as tiles in rows, marks the current one and hosts the device check and download
 * popup. A tap travels from the tile through the list to the screen's itemClickedCallback as an
 * index; the mark does not move by itself, only when the owner calls SetSelectedIndex or SetData.
 * The screen holds at most one popup, through a handle, and removes it before opening another,
 * when it asks to close and on Release. RealEnvListItem is a separate single tile with its own
 * pressed state.
 */
#include "lobby/ui/real_env_select_ui.h"

#include "engine/core/log.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/scroll_view.h"
#include "foundation/audio/click_audio.h"
#include "lobby/ui/device_check_and_download_view.h"
#include "lobby/ui/lesson_item_view.h"
#include "lobby/ui/picture.h"
#include "lobby/ui/top_header.h"
#include "services/services.h"

namespace vesk::ui {

RealEnvListItem::RealEnvListItem() : ElementBase(true, true, "RealEnvListItem") {
    addClass(kRootUss);
    background_ = &make<Element>();
    background_->addClass(kBackgroundUss);
    // Picture layer and label ignore picking, so pointer events land on the tile, whose handlers
    // drive the pressed class and the click.
    background_->setPickingMode(PickingMode::Ignore);
    label_ = &make<Label>();
    label_->addClass(kTextUss);
    label_->setPickingMode(PickingMode::Ignore);
}

void RealEnvListItem::SetData(const data::RealEnvItem& site) {
    // The whole record is copied, so envData stays valid after the caller's list is gone.
    envData_ = site;
    realEnvId_ = site.id;
    setText(site.name);
    ShowPicture(*this, site.image);
}

std::string_view RealEnvListItem::text() const {
    return label_->text();
}

void RealEnvListItem::setText(std::string text) {
    label_->setText(std::move(text));
}

void RealEnvListItem::OnPointerDown(PointerEvent&) {
    addClass(kPressedUss);
}

void RealEnvListItem::OnPointerUp(PointerEvent&) {
    removeClass(kPressedUss);
}

void RealEnvListItem::OnPointerCancel(PointerEvent&) {
    // A cancelled press gets no Up, so the pressed class must be removed here too.
    removeClass(kPressedUss);
}

void RealEnvListItem::OnClicked(PointerEvent&) {
    invokeSlot(clickCallback);
}

RealEnvList::RealEnvList() : Element("RealEnvList") {
    addClass("RealEnvList");
    scroll_ = &make<ScrollView>();
    scroll_->addClass("RealEnvList_Scroll");
}

void RealEnvList::SetData(const std::vector<data::RealEnvItem>& sites, int selectedIndex) {
    curSelectedIndex_ = selectedIndex;
    // The pointers refer to children of the scroll content, so they are dropped together with it;
    // kept, they would point to removed tiles.
    tiles_.clear();
    auto& content = scroll_->content();
    content.clear();
    Element* row = nullptr;
    for (std::size_t i = 0; i < sites.size(); ++i) {
        // Indexes 0, 3 and 6 open a row, so seven sites give rows of 3, 3 and 1. Index 0 does so
        // too, which means row is set before its first use.
        if (i % ItemCountPerRow == 0) {
            row = &content.make<Element>();
            row->addClass("RealEnvList_Row");
        }
        auto& tile = row->make<LessonItemView>();
        tile.SetMode(LessonItemView::Mode::RealEnvLesson);
        tile.setTitle(sites[i].name);
        tile.setImage(sites[i].image);
        // The tile hands this position back on a tap, so it must match the order of the owner's
        // site list.
        tile.index = static_cast<std::int32_t>(i);
        tile.SetSelected(static_cast<int>(i) == selectedIndex);
        tile.ClickCallback = [this](std::int32_t index) { invokeSlot(clickCallback, static_cast<int>(index)); };
        tiles_.push_back(&tile);
    }
}

LessonItemView* RealEnvList::tile(int index) const {
    // Negative values are tested before the cast, which would turn -1 into a huge unsigned number.
    if (index < 0 || static_cast<std::size_t>(index) >= tiles_.size()) return nullptr;
    return tiles_[static_cast<std::size_t>(index)];
}

void RealEnvList::SetSelectedIndex(int index) {
    if (index == curSelectedIndex_) return;
    // Either lookup may find no tile: moving from -1 to 2 only marks tile 2, and moving from 2 to
    // -1 only clears it.
    if (auto* old = tile(curSelectedIndex_)) old->SetSelected(false);
    if (auto* now = tile(index)) now->SetSelected(true);
    // Stored even when no tile has this index, so selectedIndex returns what was last asked for.
    curSelectedIndex_ = index;
}

RealEnvSelectUI::RealEnvSelectUI() : ElementBase(true, false, "RealEnvSelectUI") {
    addClass("RealEnvSelect");
    topHeader_ = &make<TopHeader>();
    topHeader_->SetTitle(kDefaultTitle);
    topHeader_->returnClickCallback = [this] {
        // The click sounds before the callback, which may lead away from this screen.
        if (auto* audio = ClickAudio::Instance()) audio->Play(ClickAudio::Type::Main);
        invokeSlot(returnClickedCallback);
    };
    background_ = &make<Element>();
    background_->setName("background");
    background_->addClass("EnvBackground");
    envList_ = &background_->make<RealEnvList>();
    envList_->clickCallback = [this](int index) { invokeSlot(itemClickedCallback, index); };
}

void RealEnvSelectUI::SetTitle(std::string title) {
    topHeader_->SetTitle(std::move(title));
}

void RealEnvSelectUI::SetData(const std::vector<data::RealEnvItem>& sites, int selectedIndex) {
    envList_->SetData(sites, selectedIndex);
}

void RealEnvSelectUI::SetSelectedIndex(int index) {
    envList_->SetSelectedIndex(index);
}

void RealEnvSelectUI::ShowDeviceCheckAndDownloadView(services::PhotoEnvDeviceStatus deviceStatus,
                                                     const data::RealEnvItem& site, std::int32_t cityCode,
                                                     std::function<void()> callback) {
    auto* services = services::Services::main();
    // Without the services nothing opens, an open popup stays, and the callback is not run.
    if (!services) return;
    // Removes an earlier popup first; otherwise the handle below would be overwritten and the old
    // popup could no longer be reached from here.
    hideDeviceCheckAndDownloadView();
    services::SiteDownload::Needs needs{services->web(), services->downloader, services->host(),
                                        services->downloadChecks};
    auto& popup = make<DeviceCheckAndDownloadView>(std::move(deviceStatus), site, std::move(callback), needs, cityCode);
    // The popup asks to be closed through this callback, so its removal can run while its own code
    // is still on the stack.
    popup.closeCallback = [this] { hideDeviceCheckAndDownloadView(); };
    deviceCheckAndDownload_ = Handle<DeviceCheckAndDownloadView>(&popup);
}

void RealEnvSelectUI::hideDeviceCheckAndDownloadView() {
    if (auto* popup = deviceCheckAndDownload_.get()) {
        popup->Release();
        popup->destroy();  // deleted at the end of the frame, after the callback that asked for it
    }
    // Cleared at once, so popup() returns none although the element lives until the end of the
    // frame.
    deviceCheckAndDownload_.reset();
}

void RealEnvSelectUI::OnApplicationFocus(bool focus) {
    // Focus changes matter only to an open popup; without one the call does nothing.
    if (auto* popup = deviceCheckAndDownload_.get()) popup->OnApplicationFocus(focus);
}

void RealEnvSelectUI::Release() {
    // The popup goes first, while the screen's callbacks are still set; then the screen's own
    // slots and those of its children, which capture this, are emptied.
    hideDeviceCheckAndDownloadView();
    itemClickedCallback = nullptr;
    returnClickedCallback = nullptr;
    topHeader_->returnClickCallback = nullptr;
    envList_->clickCallback = nullptr;
}

}  // namespace vesk::ui
