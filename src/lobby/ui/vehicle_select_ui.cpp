/*
 * Lets the user browse licence classes and their vehicles and confirm a change. `SetData` loads
 * the catalogue and sets both the choice in use (`cur...`) and the highlight (`selected...`) to
 * the same values; the two lists then create and fill their rows through the bind methods. Tapping
 * a class refills the vehicle list, tapping a vehicle moves the highlight, and both update the
 * picture and the confirm button. Only `OnConfirmClicked` copies the highlight into the choice in
 * use, after reporting it.
 */
#include "lobby/ui/vehicle_select_ui.h"

#include <algorithm>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/list_view.h"
#include "foundation/audio/click_audio.h"
#include "foundation/settings/screen_utils.h"
#include "foundation/ui/attitude_button.h"
#include "foundation/ui/plain_elements.h"
#include "foundation/ui/popups.h"
#include "foundation/windows/ui_utils.h"
#include "lobby/ui/picture.h"

namespace vesk::ui {

namespace {
void playClick(ClickAudio::Type type) {
    if (auto* audio = ClickAudio::Instance()) audio->Play(type);
}
Element& addPart(Element& parent, const char* name, const char* uss) {
    auto& e = parent.make<Element>();
    e.setName(name);
    e.addClass(uss);
    return e;
}
}  // namespace

VehicleSelectUI::ExamTypeItem::ExamTypeItem() : Element("ExamTypeItem") {
    addClass("ExamTypeItem");
    addPart(*this, "TopLine", "ItemTopLine");
    background_ = &addPart(*this, "Background", "ExamTypeItemBackground");
    auto& cutoff = background_->make<Element>();
    cutoff.setName("Cutoff");
    // Keeps the left spacer between 60 and 150 whatever the screen reports: a cutoff of 0 gives
    // 60, 100 stays 100, and 200 gives 150.
    cutoff.setStyle(StyleProperty::Width, Length::px(std::clamp(ScreenUtils::LeftCutoff(), kMinCutoff, kMaxCutoff)));
    label_ = &background_->make<Label>();
    label_->setName("Label");
    label_->addClass("ExamTypeItemLabel");
    // The label is left out of hit testing, so a tap on the text lands on the elements beneath it
    // and reaches the row's handler.
    label_->setPickingMode(PickingMode::Ignore);
    click_ = on(PointerEventType::Click, [this](PointerEvent&) {
        // Calls a copy because binding the row again assigns `clickCallback`; if the handler led
        // to that, the function would otherwise be replaced while still running.
        auto callback = clickCallback;
        if (callback) callback(*this, index);
    });
}

void VehicleSelectUI::ExamTypeItem::Set(std::string text, std::int32_t i) {
    label_->setText(std::move(text));
    index = i;
}

void VehicleSelectUI::ExamTypeItem::SetSelected(bool selected, bool) {
    background_->enableClass("ExamTypeItemBackgroundSelected", selected);
    label_->enableClass("ExamTypeItemLabel_Selected", selected);
}

void VehicleSelectUI::ExamTypeItem::SetLast(bool isLast) {
    // The bottom line is made the first time a row is last, then shown or hidden, because the same
    // row may later be bound to another index.
    if (isLast && !bottomLine_) bottomLine_ = &addPart(*this, "BottomLine", "ItemBottomLine");
    UIUtils::Show(bottomLine_, isLast);
}

VehicleSelectUI::VehicleItem::VehicleItem() : Element("VehicleItem") {
    addClass("VehicleItem");
    background_ = &addPart(*this, "Background", "VehicleItemBackground");
    icon_ = &addPart(*background_, "Icon", "VehicleItemIcon");
    label_ = &background_->make<Label>();
    label_->setName("Label");
    label_->addClass("VehicleItemLabel");
    label_->setPickingMode(PickingMode::Ignore);
    click_ = on(PointerEventType::Click, [this](PointerEvent&) {
        auto callback = clickCallback;
        if (callback) callback(*this, index);
    });
}

void VehicleSelectUI::VehicleItem::Set(const AssetRef& icon, std::string text, std::int32_t i) {
    // The result of `ShowPicture` decides whether the icon element is shown, so a row without a
    // picture doesn't keep an empty icon.
    UIUtils::Show(icon_, ShowPicture(*icon_, icon));
    label_->setText(std::move(text));
    index = i;
}

void VehicleSelectUI::VehicleItem::SetSelected(bool selected) {
    background_->enableClass("VehicleItemBackgroundSelected", selected);
    label_->enableClass("VehicleItemLabel_Selected", selected);
}

VehicleSelectUI::VehicleSelectUI() : GradientElement("VehicleSelectUI") {
    addClass("VehicleSelect");
    auto& header = addPart(*this, "HeaderContainer", "TopContainer");
    returnBtn_ = &header.make<CommonButton>();
    returnBtn_->setName("ReturnBtn");
    returnBtn_->addClass("ReturnButton");
    returnBtn_->clickCallback = [this] {
        playClick(ClickAudio::Type::Main);
        // Going back carries no choice: `C1` and -1 only fill the arguments, and receivers should
        // look at the element first.
        invokeSlot(clickCallback, Elements::ReturnBtn, LicenseType::C1, -1);
    };
    auto& title = header.make<Label>("车辆选择");
    title.setName("HeaderLabel");
    title.addClass("Slogan");

    auto& main = addPart(*this, "MainContainer", "MainContainer");
    licenseTypeListView_ = &main.make<ListView>();
    licenseTypeListView_->setName("LicenseTypes");
    licenseTypeListView_->addClass("LicenseTypes");
    licenseTypeListView_->setRowHeight(kRowHeight);
    // The bind methods cast their row to the type created here and return without filling it if
    // the cast fails, so the two must change together.
    licenseTypeListView_->makeItem = [] { return std::make_unique<ExamTypeItem>(); };
    licenseTypeListView_->bindItem = [this](Element& row, std::size_t i) { licenseTypeBindItem(row, i); };
    vehicleListView_ = &main.make<ListView>();
    vehicleListView_->setName("VehicleListView");
    vehicleListView_->addClass("VehicleListView");
    vehicleListView_->setRowHeight(kRowHeight);
    vehicleListView_->makeItem = [] { return std::make_unique<VehicleItem>(); };
    vehicleListView_->bindItem = [this](Element& row, std::size_t i) { vehicleBindItem(row, i); };
    auto& frame = addPart(main, "VehicleImageContainer", "VehicleImageContainer");
    vehicleImage_ = &addPart(frame, "VehicleImage", "VehicleImage");
    confirmBtn_ = &main.make<AttitudeButton2>();
    confirmBtn_->setName("ConfirmBtn");
    confirmBtn_->addClass("ConfirmBtn");
    confirmBtn_->SetAttitude(Attitude::Positive);
    confirmBtn_->clickCallback = [this](int) { OnConfirmClicked(); };
}

// The result points into the catalogue and isn't a copy. It is null without a catalogue or for a
// class not listed here.
const std::vector<std::int32_t>* VehicleSelectUI::getVehicleIdsByLicenseType(LicenseType type) const {
    if (!vehicleData_) return nullptr;
    switch (type) {
        case LicenseType::C1: return &vehicleData_->c1Ids;
        case LicenseType::C2: return &vehicleData_->c2Ids;
        case LicenseType::B2: return &vehicleData_->b2Ids;
    }
    return nullptr;
}

const data::VehicleDataItem* VehicleSelectUI::entry(std::int32_t id) const {
    return vehicleData_ ? vehicleData_->GetDataItem(id) : nullptr;
}

void VehicleSelectUI::SetData(const data::VehicleData* vehicleData, LicenseType curLicenseType,
                              std::int32_t curVehicleId) {
    // Only the pointer is kept, so the catalogue must outlive its use by this view. It is set
    // first because the id lookup below reads it.
    vehicleData_ = vehicleData;
    curLicenseType_ = selectedLicenseType_ = curLicenseType;
    curVehicleId_ = selectedVehicleId_ = curVehicleId;
    licenseTypes_ =
        vehicleData ? std::vector{LicenseType::C1, LicenseType::C2, LicenseType::B2} : std::vector<LicenseType>{};
    selectedLicenseVehicleIds_ = getVehicleIdsByLicenseType(curLicenseType);
    // Cleared before the refresh, because binding the rows sets these handles again for the
    // highlighted ones.
    selectedLicenseTypeItem_.reset();
    selectedVehicleItem_.reset();
    licenseTypeListView_->setItemCount(licenseTypes_.size());
    licenseTypeListView_->refreshItems();
    vehicleListView_->setItemCount(selectedLicenseVehicleIds_ ? selectedLicenseVehicleIds_->size() : 0);
    vehicleListView_->refreshItems();
    updateImage();
    updateConfirmBtnInfo();
}

void VehicleSelectUI::licenseTypeBindItem(Element& row, std::size_t index) {
    if (index >= licenseTypes_.size()) {
        log::error("Index out of bound.");
        return;
    }
    auto* item = dynamic_cast<ExamTypeItem*>(&row);
    if (!item) return;
    LicenseType type = licenseTypes_[index];
    item->Set(std::string(enumName(type)), static_cast<std::int32_t>(index));
    bool selected = type == selectedLicenseType_;
    item->SetSelected(selected);
    // With three classes, index 2 gives 3 >= 3 and is the last row; indexes 0 and 1 hide any
    // bottom line left from earlier use.
    item->SetLast(index + 1 >= licenseTypes_.size());
    item->clickCallback = [this](ExamTypeItem& r, std::int32_t i) { onLicenseTypeSelected(r, i); };
    // Remembers the highlighted row so that the next tap can remove its highlight without
    // searching the list.
    if (selected) selectedLicenseTypeItem_ = Handle<Element>(item);
}

void VehicleSelectUI::vehicleBindItem(Element& row, std::size_t index) {
    if (!selectedLicenseVehicleIds_ || index >= selectedLicenseVehicleIds_->size()) {
        log::error("Index out of range.");
        return;
    }
    auto* item = dynamic_cast<VehicleItem*>(&row);
    if (!item) return;
    std::int32_t id = (*selectedLicenseVehicleIds_)[index];
    const auto* e = entry(id);
    // An id the catalogue doesn't know still gets a row, with no icon and an empty name, so row
    // positions keep matching the id list.
    item->Set(e ? e->icon : AssetRef{}, e ? e->name : std::string(), static_cast<std::int32_t>(index));
    bool selected = id == selectedVehicleId_;
    item->SetSelected(selected);
    if (selected) selectedVehicleItem_ = Handle<Element>(item);
    item->clickCallback = [this](VehicleItem& r, std::int32_t i) { onVehicleSelected(r, i); };
}

void VehicleSelectUI::onLicenseTypeSelected(ExamTypeItem& row, std::int32_t index) {
    playClick(ClickAudio::Type::Tab);
    // Tapping the highlighted class again only plays the sound; going on would throw away the
    // vehicle picked within it.
    if (selectedLicenseTypeItem_.get() == &row) return;
    if (index < 0 || static_cast<std::size_t>(index) >= licenseTypes_.size()) return;
    if (auto* old = dynamic_cast<ExamTypeItem*>(selectedLicenseTypeItem_.get())) old->SetSelected(false);
    row.SetSelected(true);
    selectedLicenseTypeItem_ = Handle<Element>(&row);
    selectedLicenseType_ = licenseTypes_[static_cast<std::size_t>(index)];
    selectedLicenseVehicleIds_ = getVehicleIdsByLicenseType(selectedLicenseType_);
    // Returning to the class in use highlights the vehicle in use; another class starts at its
    // first vehicle. With vehicle 7 of C1 in use, tapping C2 with ids 12 and 15 highlights 12, and
    // tapping C1 again highlights 7. An empty class gives -1, which can't be confirmed.
    if (selectedLicenseType_ == curLicenseType_)
        selectedVehicleId_ = curVehicleId_;
    else
        selectedVehicleId_ = selectedLicenseVehicleIds_ && !selectedLicenseVehicleIds_->empty()
                                 ? selectedLicenseVehicleIds_->front()
                                 : -1;
    updateImage();
    // The remembered row belongs to the previous class. It is dropped before the refresh, not
    // after, since binding may store the new highlighted row.
    selectedVehicleItem_.reset();
    vehicleListView_->setItemCount(selectedLicenseVehicleIds_ ? selectedLicenseVehicleIds_->size() : 0);
    vehicleListView_->refreshItems();
    updateConfirmBtnInfo();
}

void VehicleSelectUI::onVehicleSelected(VehicleItem& row, std::int32_t index) {
    playClick(ClickAudio::Type::Tab);
    if (!selectedLicenseVehicleIds_ || index < 0 ||
        static_cast<std::size_t>(index) >= selectedLicenseVehicleIds_->size())
        return;
    // The old highlight goes first, so tapping the row already highlighted still leaves it
    // highlighted.
    if (auto* old = dynamic_cast<VehicleItem*>(selectedVehicleItem_.get())) old->SetSelected(false);
    row.SetSelected(true);
    selectedVehicleItem_ = Handle<Element>(&row);
    selectedVehicleId_ = (*selectedLicenseVehicleIds_)[static_cast<std::size_t>(index)];
    updateImage();
    updateConfirmBtnInfo();
}

void VehicleSelectUI::updateImage() {
    const auto* e = entry(selectedVehicleId_);
    AssetRef image = e ? e->image : AssetRef{};
    // Skips reloading the same picture, but an unset image always goes on: on the first call it
    // equals the default `imageAsset_`, and the element still has to be hidden.
    if (image == imageAsset_ && image.isSet()) return;
    imageAsset_ = image;
    UIUtils::Show(vehicleImage_, ShowPicture(*vehicleImage_, image));
}

void VehicleSelectUI::updateConfirmBtnInfo() {
    // Compares the class as well as the id, so vehicle 7 under C2 counts as a change while vehicle
    // 7 under C1 is in use.
    bool changed = selectedVehicleId_ != curVehicleId_ || selectedLicenseType_ != curLicenseType_;
    confirmBtn_->SetAttitude(changed ? Attitude::Positive : Attitude::Negative);
    confirmBtn_->SetText(changed ? "更换车型" : "使用中");
}

void VehicleSelectUI::OnConfirmClicked() {
    playClick(ClickAudio::Type::Main);
    // -1 means that no vehicle is highlighted, as after tapping a class with an empty list;
    // nothing is reported then.
    if (!vehicleData_ || selectedVehicleId_ < 0) return;
    if (selectedVehicleId_ == curVehicleId_ && selectedLicenseType_ == curLicenseType_) {
        PopupMessage::Show("当前正在使用此车型");
        return;
    }
    invokeSlot(clickCallback, Elements::ConfirmBtn, selectedLicenseType_, selectedVehicleId_);
    // The callback returns no verdict, so the choice counts as in use once it returns. The button
    // update must follow these assignments, or it would still offer the change.
    curLicenseType_ = selectedLicenseType_;
    curVehicleId_ = selectedVehicleId_;
    updateConfirmBtnInfo();
    PopupMessage::Show("车型已更换");
}

}  // namespace vesk::ui
