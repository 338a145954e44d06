/*
 * Runs the lesson selection screen: it wires the list, return button and city icon to one
 * clickCallback and opens the city picker, location request and proficiency popup over them. Data,
 * title, scroll target, banner and location request may all be set before Init, which is when the
 * child elements are looked up. Such calls store their arguments, and Init replays them in a fixed
 * order. The overlays are created on demand and held through handles, so each use first checks
 * that the element is there.
 */
#include "lobby/ui/lesson_select_ui.h"

#include "engine/core/log.h"
#include "engine/ui/widgets/label.h"
#include "foundation/audio/click_audio.h"
#include "foundation/settings/local_data.h"
#include "foundation/ui/plain_elements.h"
#include "foundation/windows/ui_utils.h"
#include "lobby/ui/city_select_view.h"
#include "lobby/ui/gain_proficiency_view.h"
#include "lobby/ui/lesson_list_view.h"
#include "lobby/ui/lobby_top_icon.h"
#include "lobby/ui/location_request_view.h"

namespace vesk::ui {

LessonSelectUI::LessonSelectUI() : ElementBase(true, false, "LessonSelectUI") {}

LobbyTopIcon* LessonSelectUI::location() const {
    return static_cast<LobbyTopIcon*>(location_.get());
}
CitySelectView* LessonSelectUI::citySelectView() const {
    return static_cast<CitySelectView*>(citySelectView_.get());
}
LocationRequestView* LessonSelectUI::locationRequestView() const {
    return static_cast<LocationRequestView*>(locationRequestView_.get());
}
GainProficiencyView* LessonSelectUI::gainProficiencyView() const {
    return static_cast<GainProficiencyView*>(gainProficiencyView_.get());
}

// Looks the children up by name and type. One that is missing leaves a null pointer, and the code
// that uses it skips its work, so the rest of the screen still comes up.
void LessonSelectUI::Init() {
    ElementBase::Init();
    label_ = dynamic_cast<Label*>(find("Label"));
    if (label_ && !labelText_.empty()) label_->setText(labelText_);
    Element* top = find("TopContainer");
    if (auto* back = top ? dynamic_cast<CommonButton*>(top->find("BtnReturn")) : nullptr)
        back->clickCallback = [this] { onClicked(LessonSelectButton::ReturnButton, -1); };
    Element* background = find("LessonListBackground");
    Element* list = background ? background->find("LessonList") : nullptr;
    lessonListView_ = list ? dynamic_cast<LessonListView*>(list->find("Root")) : nullptr;
    if (lessonListView_)
        lessonListView_->OnItemClicked = [this](std::int32_t index) { onClicked(LessonSelectButton::Lesson, index); };
    nolessonLabel_ = background ? dynamic_cast<Label*>(background->find("NoLessonText")) : nullptr;
    // Hidden until DoSetData knows whether the list is empty, so the notice does not show while
    // data is awaited.
    UIUtils::Show(nolessonLabel_, false);

    if (top) {
        auto icon = std::make_unique<LobbyTopIcon>();
        icon->setName("Location");
        icon->addClass("TopIcon_Location");
        // The picker opens on the press itself.
        connections_ += icon->on(PointerEventType::Down, [this](PointerEvent& e) {
            e.stopPropagation();
            onClicked(LessonSelectButton::Locatoin, -1);
        });
        // The saved city labels the icon at first; SetSelectedCity changes it later.
        auto city = LocalData::Instance().GetSelectedCity().name;
        if (!city.empty()) icon->SetLabel(city);
        location_ = Handle<Element>(&top->add(std::move(icon)));
    }
    // The rows must exist before the two steps that depend on them: ScrollTo searches them for the
    // lesson, and a banner shown earlier would be wiped by the rebuild.
    DoSetData();
    if (lessonScrollTo_ != LessonType::Invalid && lessonListView_) lessonListView_->ScrollTo(lessonScrollTo_);
    if (showLocationRequestViewAfterInit_) {
        showLocationRequestViewAfterInit_ = false;
        doShowLocationRequestView();
    }
    if (changeEnvParameters_.IsValid()) {
        doShowChangeEnv();
        changeEnvParameters_ = ChangeEnvView::ChangeEnvParameters::Default();
    }
}

void LessonSelectUI::OnShow() {
    // Lets the next lesson click through again; onClicked accepts one for each time the screen is
    // shown.
    hasClicked_ = false;
}

void LessonSelectUI::OnHide() {
    // Stops a popup that is still waiting to fly, so it does not run on a hidden screen.
    if (auto* gain = gainProficiencyView()) gain->Reset();
}

void LessonSelectUI::SetLabel(std::string label) {
    labelText_ = std::move(label);
    if (label_) label_->setText(labelText_);
}

// Copies the list of pointers, so the caller's vector may go away but the lessons themselves may
// not. A null list is ignored, while an empty one counts as data and brings up the notice that
// there are no lessons.
void LessonSelectUI::SetData(const std::vector<const LessonData*>* itemSource) {
    if (!itemSource) return;
    itemSource_ = *itemSource;
    hasItems_ = true;
    DoSetData();
}

void LessonSelectUI::DoSetData() {
    // Called from both SetData and Init, and acts only when the data and both elements are
    // present, so whichever comes second fills the list.
    if (!hasItems_ || !lessonListView_ || !nolessonLabel_) return;
    UIUtils::Show(nolessonLabel_, itemSource_.empty());
    UIUtils::Show(lessonListView_, !itemSource_.empty());
    lessonListView_->SetData(&itemSource_);
}

void LessonSelectUI::ScrollTo(LessonType lesson) {
    lessonScrollTo_ = lesson;
    if (lessonListView_) lessonListView_->ScrollTo(lesson);
}

void LessonSelectUI::ShowChangeEnv(std::optional<std::string> cityName, std::optional<std::string> envName,
                                   Attitude btnAttitude, std::string btnText, bool anim) {
    // Kept in the member in both cases: before Init it waits there, and afterwards doShowChangeEnv
    // reads it from there. It is then set back to the default, so the banner is not shown a second
    // time from old values.
    changeEnvParameters_ = {std::move(cityName), std::move(envName), btnAttitude, std::move(btnText), anim};
    if (!IsInited()) return;
    doShowChangeEnv();
    changeEnvParameters_ = ChangeEnvView::ChangeEnvParameters::Default();
}

void LessonSelectUI::doShowChangeEnv() {
    if (!lessonListView_) return;
    lessonListView_->ShowChangeEnvView(changeEnvParameters_);
    lessonListView_->changeEnvClickCallback = [this] { onClicked(LessonSelectButton::ChangeEnv, -1); };
}

void LessonSelectUI::HideChangeEnv() {
    // Before the first layout only the kept request can go.
    changeEnvParameters_ = ChangeEnvView::ChangeEnvParameters::Default();
    if (lessonListView_) lessonListView_->HideChangeEnvView();
}

// Does nothing before Init has made the icon, which then takes its text from the saved city
// instead.
void LessonSelectUI::SetSelectedCity(const std::string& cityName) {
    if (cityName.empty()) return;
    if (auto* icon = location()) icon->SetLabel(cityName);
}

// The new callbacks replace the old even if a request is already open. Its buttons read these
// members when pressed, so they call the latest pair.
void LessonSelectUI::ShowLocationRequestView(std::function<void()> accept, std::function<void()> refuse) {
    acceptCallback_ = std::move(accept);
    refuseCallback_ = std::move(refuse);
    if (IsInited())
        doShowLocationRequestView();
    else
        showLocationRequestViewAfterInit_ = true;
}

void LessonSelectUI::doShowLocationRequestView() {
    // Keeps a second request from being stacked on one that is still there.
    if (locationRequestView_) return;
    auto view = std::make_unique<LocationRequestView>();
    view->OnOkClicked = [this] { invokeSlot(acceptCallback_); };
    view->OnCancelClicked = [this] { invokeSlot(refuseCallback_); };
    auto& ref = static_cast<LocationRequestView&>(add(std::move(view)));
    locationRequestView_ = Handle<Element>(&ref);
    ref.Show();
}

// The target is measured now, while the tile is in place, but the number on it rises only when the
// popup lands. The callback holds a handle instead of a plain pointer because the list may be gone
// by then.
void LessonSelectUI::ShowGainProficiency(LessonType lesson, const std::string& lessonName, std::int32_t gain) {
    if (!gainProficiencyView_) gainProficiencyView_ = Handle<Element>(&make<GainProficiencyView>());
    Vec2 target = lessonListView_ ? lessonListView_->GetExpTextPos(lesson) : Vec2(0, 0);
    Handle<LessonListView> list(lessonListView_);
    gainProficiencyView()->Show(lessonName, gain, target, [list, lesson, gain] {
        if (auto* l = list.get()) l->SetGainedExp(lesson, gain);
    });
}

void LessonSelectUI::onClicked(LessonSelectButton button, std::int32_t index) {
    switch (button) {
        case LessonSelectButton::ReturnButton: invokeSlot(clickCallback, button, -1); break;
        case LessonSelectButton::Locatoin:
            if (auto* audio = ClickAudio::Instance()) audio->Play(ClickAudio::Type::Main);
            showCitySelectView();
            break;
        case LessonSelectButton::Lesson:
            // A second quick tap must not open another lesson. The guard covers lessons only, so
            // the return button, city icon and banner keep working after a lesson has been
            // clicked.
            if (hasClicked_) return;
            hasClicked_ = true;
            invokeSlot(clickCallback, button, index);
            break;
        case LessonSelectButton::ChangeEnv: invokeSlot(clickCallback, button, -1); break;
    }
}

// Builds the picker when there is none. Choosing a city only reports it through
// citySelectCallback; the picker goes away through its closeCallback, and the next opening builds
// a new one.
void LessonSelectUI::showCitySelectView() {
    if (!citySelectView_) {
        auto view = std::make_unique<CitySelectView>();
        view->setName("CitySelect");
        view->selectCallback = [this](const std::string& name, std::int32_t code) {
            invokeSlot(citySelectCallback, name, code);
        };
        view->closeCallback = [this] { hideCitySelectView(); };
        citySelectView_ = Handle<Element>(&add(std::move(view)));
    }
    UIUtils::Show(citySelectView_.get(), true);
}

void LessonSelectUI::hideCitySelectView() {
    if (auto* view = citySelectView()) {
        view->Release();
        view->destroy();
    }
    citySelectView_.reset();
}

// Outside callbacks are dropped first, so nothing done while the children are torn down can reach
// their owner. The picker is removed whether or not it is open, and the list is released only if
// Init found it.
void LessonSelectUI::Release() {
    clickCallback = nullptr;
    citySelectCallback = nullptr;
    connections_.clear();
    hideCitySelectView();
    if (lessonListView_) lessonListView_->Release();
}

}  // namespace vesk::ui
