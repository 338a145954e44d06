/*
 * Looks up the entry tiles and the top bar by name, adds the two top icons and turns pointer
 * events into callbacks. Most setters may be called before `Init`: they keep their value in a
 * field, and `Init` applies it once the elements are there. The city picker and the licence
 * chooser are made on demand as children, held by handle, and released and destroyed when they
 * close. `Release` cuts callbacks and connections first and drops the children last.
 */
#include "lobby/ui/lobby_ui.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/ui/panel.h"
#include "engine/ui/widgets/label.h"
#include "foundation/windows/ui_utils.h"
#include "lobby/ui/city_select_view.h"
#include "lobby/ui/income_ui.h"
#include "lobby/ui/license_select_view.h"
#include "lobby/ui/lobby_top_icon.h"

namespace vesk::ui {

namespace {
constexpr double kLayoutRetryMs = 50;  // how often the chooser looks whether the vehicle icon is laid out

// Passes a null parent on as null, so a container absent from the layout makes the lookups below
// it null too, and `wire` skips those elements.
Element* childOf(Element* parent, std::string_view name) {
    return parent ? parent->find(name) : nullptr;
}
}  // namespace

LobbyUI::LobbyUI() : ElementBase(true, false, "LobbyUI") {
    // Listens on the screen's root, so it sees a click only if no element below stopped it; the
    // handlers made by `wire` do stop it.
    connections_ += on(PointerEventType::Click, [this](PointerEvent& e) {
        auto* panel = this->panel();
        if (!panel) return;
        Vec2 screen = UIUtils::GetScreenPos(*panel, e.position);
        log::info("Empty clicked, ui: ({}, {}), screen: ({}, {})", e.position.x, e.position.y, screen.x, screen.y);
        invokeSlot(emptyClickCallback, screen);
    });
}

// The handles are typed `Element`, so these casts rely on each handle being set only from an
// element of the matching type. An empty handle gives null.
LobbyTopIcon* LobbyUI::location() const {
    return static_cast<LobbyTopIcon*>(location_.get());
}
LobbyTopIcon* LobbyUI::vehicleSelect() const {
    return static_cast<LobbyTopIcon*>(vehicleSelect_.get());
}
CitySelectView* LobbyUI::citySelect() const {
    return static_cast<CitySelectView*>(citySelect_.get());
}
LicenseSelectView* LobbyUI::licenseSelect() const {
    return static_cast<LicenseSelectView*>(licenseSelect_.get());
}

void LobbyUI::Init() {
    ElementBase::Init();
    Element* entries = find("EntryButtons");
    Element* row1 = childOf(entries, "Row1");
    Element* row2 = childOf(entries, "Row2");
    k2_ = childOf(row1, "K2");
    k3_ = childOf(row1, "K3");
    basicPractice_ = childOf(row2, "BasicPractice");
    advancedPractice_ = childOf(row2, "AdvancedPractice");
    imageBasicPractice_ = childOf(row2, "ImageLeft");
    imageAdvancedPractice_ = childOf(row2, "ImageRight");
    wire(k2_, LobbyButton::K2, k2_);
    wire(k3_, LobbyButton::K3, k3_);
    // K2 and K3 take the pressed tint themselves, but the practice entries pass it to separate
    // image elements in the same row.
    wire(basicPractice_, LobbyButton::BasicPractice, imageBasicPractice_);
    wire(advancedPractice_, LobbyButton::AdvancedPractice, imageAdvancedPractice_);

    Element* top = find("TopContainer");
    if (Element* group = childOf(top, "ButtonGroup")) {
        auto location = std::make_unique<LobbyTopIcon>();
        location->setName("Location");
        location->addClass("TopIcon_Location");
        if (!cityName_.empty()) location->SetLabel(cityName_);
        // The handle is taken from the reference `insert` returns, since the pointer has been
        // moved from. Indices 0 and 1 put the city first and the vehicle second, ahead of whatever
        // the layout has in the group.
        location_ = Handle<Element>(&group->insert(0, std::move(location)));
        auto vehicle = std::make_unique<LobbyTopIcon>();
        vehicle->setName("VehicleSelect");
        vehicle->addClass("TopIcon_VehicleSelect");
        vehicle->SetLabel("车辆选择");
        vehicleSelect_ = Handle<Element>(&group->insert(1, std::move(vehicle)));
        wire(location_.get(), LobbyButton::Location, nullptr);
        wire(vehicleSelect_.get(), LobbyButton::VehicleSelect, nullptr);
    }
    userInfo_ = childOf(top, "UserInfo");
    userIconVe_ = childOf(userInfo_, "Icon");
    userNameLabel_ = dynamic_cast<Label*>(childOf(userInfo_, "Name"));
    settings_ = childOf(top, "Settings");
    wire(userInfo_, LobbyButton::UserInfo, userInfo_);
    wire(settings_, LobbyButton::Settings, settings_);

    // From here on, calls made before the layout are replayed. This has to follow the lookups, and
    // the chooser also needs the vehicle icon made above.
    if (disableK3Advanced_) applyDisabled(true);
    applyUser();
    if (showIncomeBtn_) ShowIncomeBtn();
    if (licenseSelectPending_) openLicenseSelect();
}

// `element` may be null, and then nothing is connected. A null `tinted` gives a click without
// pressed feedback. The tint is held by handle because it can be a different element from the one
// listened to.
void LobbyUI::wire(Element* element, LobbyButton button, Element* tinted) {
    if (!element) return;
    Handle<Element> tint(tinted);
    connections_ += element->on(PointerEventType::Click, [this, button](PointerEvent& e) {
        // Keeps the root listener from also reporting this press as an empty click.
        e.stopPropagation();
        OnClick(button);
    });
    if (!tinted) return;
    connections_ += element->on(PointerEventType::Down, [tint](PointerEvent&) {
        if (auto* t = tint.get()) t->setStyle(StyleProperty::ImageTint, kPressedColor);
    });
    // Cancel and Leave count as well as Up: a press that slides off the element may never get its
    // Up here, and the tint would stick.
    for (auto type : {PointerEventType::Up, PointerEventType::Cancel, PointerEventType::Leave})
        connections_ += element->on(type, [tint](PointerEvent&) {
            if (auto* t = tint.get()) t->clearStyle(StyleProperty::ImageTint);
        });
}

void LobbyUI::SetUserNameAndIcon(std::string userName, std::string userIcon) {
    userName_ = std::move(userName);
    userIcon_ = std::move(userIcon);
    applyUser();
}

// Runs from the setter and from `Init`; before `Init` both pointers are null and nothing happens.
// Name and icon fall back separately, so a user with a name but no icon gets that name beside the
// default avatar.
void LobbyUI::applyUser() {
    if (userNameLabel_) userNameLabel_->setText(userName_.empty() ? kSignInText : userName_);
    if (userIconVe_)
        userIconVe_->setStyle("background-image",
                              fmt::format("url(\"{}\")", userIcon_.empty() ? kDefaultAvatar : userIcon_));
}

void LobbyUI::ShowIncomeBtn() {
    showIncomeBtn_ = true;
    if (inComeBtn_ || !settings_ || !settings_->parent()) return;  // before `Init`, `Init` makes it
    auto button = std::make_unique<InComeBtnView>();
    button->clickCallback = [this] { OnClick(LobbyButton::InCome); };
    auto& parent = *settings_->parent();
    // Inserting at the settings button's own index places the new button just before it: with
    // settings at index 2, the button takes 2 and settings moves to 3. Without an index it goes to
    // the end.
    auto& made = parent.insert(settings_->indexInParent().value_or(parent.childCount()), std::move(button));
    inComeBtn_ = Handle<Element>(&made);
}

// An empty name kept until `Init` leaves the icon's "..." caption, while one passed later is set
// as it is.
void LobbyUI::SetLocatedCity(std::string cityName) {
    cityName_ = std::move(cityName);
    if (auto* icon = location()) icon->SetLabel(cityName_);
}

// The field serves only calls that come before the tiles are found; afterwards the state lives in
// the style classes and the field is not updated.
void LobbyUI::DisableK3Advanced(bool disable) {
    if (k3_ && basicPractice_ && advancedPractice_)
        applyDisabled(disable);
    else
        disableK3Advanced_ = disable;
}

// Marks K3 and both practice images, basic as well as advanced. Only the style class changes here;
// the click connections stay.
void LobbyUI::applyDisabled(bool disable) {
    for (auto* e : {k3_, imageBasicPractice_, imageAdvancedPractice_})
        if (e) e->enableClass(kDisabledUss, disable);
}

void LobbyUI::ShowCitySelectView() {
    // An open picker is reused. Closing destroys it and empties the handle, so the next call
    // builds a new one.
    if (!citySelect_) {
        auto view = std::make_unique<CitySelectView>();
        view->setName("CitySelect");
        view->selectCallback = [this](const std::string& name, std::int32_t code) { OnCityClicked(name, code); };
        view->closeCallback = [this] { HideCitySelectView(); };
        citySelect_ = Handle<Element>(&add(std::move(view)));
    }
    UIUtils::Show(citySelect_.get(), true);
}

void LobbyUI::HideCitySelectView() {
    if (auto* view = citySelect()) {
        view->Release();
        view->destroy();
    }
    citySelect_.reset();
}

// Before `Init` this only stores the request, which `Init` then picks up. A later call replaces
// the callback of an earlier one.
void LobbyUI::ShowLicenseSelect(std::function<void(LicenseType)> callback) {
    licenseSelectCallback_ = std::move(callback);
    licenseSelectPending_ = true;
    if (IsInited()) openLicenseSelect();
}

void LobbyUI::openLicenseSelect() {
    auto* icon = vehicleSelect();
    // The chooser flies into the vehicle icon, which exists only once the screen has been laid out.
    if (!icon || icon->layout().width <= 0) {
        // Looks again every 50 ms until the icon has a width above zero; its bounds would give no
        // usable target before that.
        schedule([this] { openLicenseSelect(); }, kLayoutRetryMs);
        return;
    }
    // Two requests can leave two waits running. The first to get here clears the flag and opens
    // the chooser, and the other stops at this test.
    if (!licenseSelectPending_) return;
    licenseSelectPending_ = false;
    auto r = icon->worldBound();
    // The target is the icon's centre: bounds at (300, 20) with a size of 80 by 60 give (340, 50).
    auto view = std::make_unique<LicenseSelectView>(Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f));
    view->setName("LicenseSelect");
    view->licenseSelectCallback = [this](LicenseType type) { onLicenseSelected(type); };
    view->fadeoutFinishCallback = [this] { onLicenseFadeoutFinished(); };
    auto& ref = static_cast<LicenseSelectView&>(add(std::move(view)));
    licenseSelect_ = Handle<Element>(&ref);
    ref.Show();
}

void LobbyUI::onLicenseSelected(LicenseType type) {
    log::info("Select {}", static_cast<int>(type));
    invokeSlot(licenseSelectCallback_, type);
    // Passes the comparison, not just true, so choosing C1 or C2 also takes the disabled look off
    // again.
    DisableK3Advanced(type == LicenseType::B2);
}

void LobbyUI::onLicenseFadeoutFinished() {
    if (auto* view = licenseSelect()) {
        view->Release();
        view->destroy();
    }
    licenseSelect_.reset();
    // The pulse comes after the popup is gone, at the moment the content has reached the icon.
    if (auto* icon = vehicleSelect()) icon->EnlargeAnimation();
}

void LobbyUI::Release() {
    // Callbacks go first, so that nothing done below can still report to the window.
    clickCallback = nullptr;
    citySelectCallback = nullptr;
    emptyClickCallback = nullptr;
    licenseSelectCallback_ = nullptr;
    connections_.clear();
    HideCitySelectView();
    // These raw pointers lead to children that `clear` is about to remove and, unlike handles,
    // would not notice it, so they are nulled by hand.
    basicPractice_ = k2_ = k3_ = advancedPractice_ = nullptr;
    imageBasicPractice_ = imageAdvancedPractice_ = userInfo_ = settings_ = userIconVe_ = nullptr;
    userNameLabel_ = nullptr;
    location_.reset();
    vehicleSelect_.reset();
    licenseSelect_.reset();
    clear();
}

}  // namespace vesk::ui
