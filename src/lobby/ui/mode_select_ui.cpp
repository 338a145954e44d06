/*
 * Lays out the mode screen and turns its buttons into two callbacks. The constructor creates every
 * element, and the setters then change texts, picture, emphasis and visibility in place, using the
 * stored pointers without checks. A press on a mode goes through OnSelected, which reports the
 * mode and then the start; a flag holds back further presses until OnShow or ClearClicked resets
 * it.
 */
#include "lobby/ui/mode_select_ui.h"

#include <algorithm>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/scroll_view.h"
#include "foundation/settings/screen_utils.h"
#include "foundation/ui/attitude_button.h"
#include "foundation/ui/plain_elements.h"
#include "foundation/windows/ui_utils.h"
#include "lobby/ui/picture.h"

namespace vesk::ui {

namespace {
void setVisible(Element& e, bool visible) {
    // The enum is stored as an int, the type isVisible looks for when it reads the style back.
    e.setStyle(StyleProperty::Visibility,
               StyleValue(static_cast<int>(visible ? Visibility::Visible : Visibility::Hidden)));
}
bool isVisible(const Element& e) {
    auto v = e.inlineStyle(StyleProperty::Visibility);
    auto* value = v ? std::get_if<int>(&*v) : nullptr;
    // Without an inline int value the element counts as visible, so a button whose visibility was
    // never set reports true.
    return !value || *value == static_cast<int>(Visibility::Visible);
}
}  // namespace

ModeSelectUI::ModeSelectUI() : ElementBase(true, false, "ModeSelectUI") {
    addClass("ModeSelect");
    auto& top = make<Element>();
    top.setName("TopContainer");
    top.addClass("TopContainer");
    returnBtn_ = &top.make<CommonButton>();
    returnBtn_->setName("ReturnBtn");
    returnBtn_->addClass("ReturnButton");
    // Return does not pass through OnSelected, so it still reports after a mode was pressed.
    returnBtn_->clickCallback = [this] { invokeSlot(btnClickCallback, ModeSelectButtonEnum::ReturnBtn); };
    logoLabel_ = &top.make<Label>();
    logoLabel_->setName("Logo");
    logoLabel_->addClass("Slogan");

    auto& container = make<Element>();
    container.setName("Container");
    container.addClass("ContentContainer");
    auto& description = container.make<Element>();
    description.setName("Description");
    description.addClass("Description");
    auto& saveArea = description.make<Element>();
    saveArea.setName("SaveArea");
    // A cutoff of 40 gives a width of 100 and one of 130 gives 130, so the description clears the
    // cutoff and keeps a least margin.
    saveArea.setStyle(StyleProperty::Width, Length::px(std::max(ScreenUtils::LeftCutoff(), kMinSaveArea)));
    picture_ = &description.make<Element>();
    picture_->setName("Picture");
    picture_->addClass("LessonPicture");
    UIUtils::Show(picture_, false);
    auto& scroll = description.make<ScrollView>(ScrollDirection::Vertical);
    scroll.setName("ScrollView");
    lessonDetail_ = &scroll.content().make<Label>();
    lessonDetail_->setName("LessonDetail");
    lessonDetail_->addClass("LessonDetail");

    auto& buttons = container.make<Element>();
    buttons.setName("ModeButtons");
    buttons.addClass("ModeButtons");
    auto mode = [&buttons, this](const char* name, LessonMode m) {
        auto& b = buttons.make<AttitudeButton2>();
        b.setName(name);
        b.addClass("ModeSelectButton");
        // The mode is captured by value, since a click comes after this lambda's argument is gone.
        b.clickCallback = [this, m](int) { OnSelected(m); };
        return &b;
    };
    educationModeBtn_ = mode("Education", LessonMode::Education);
    exerciseModeBtn_ = mode("Exercise", LessonMode::Exercise);
    exerciseModeBtn_->SetText("自由练习");
    examModeBtn_ = mode("Exam", LessonMode::Exam);
    examModeBtn_->SetText("开始考试");
    // Must follow the creation of all three buttons, as it dereferences each; Invalid matches none
    // of them, so all start out negative.
    SetRecommondMode(LessonMode::Invalid);
}

void ModeSelectUI::SetLessonName(std::string lessonName) {
    lessonName_ = std::move(lessonName);
    if (!lessonName_.empty()) logoLabel_->setText(lessonName_);
}

void ModeSelectUI::SetLessonDetail(std::string lessonDetail) {
    // The search resumes at the replaced spot, where the line break cannot match a backslash, so
    // the loop moves on. The four characters a, backslash, n, b become three.
    for (std::size_t at = lessonDetail.find("\\n"); at != std::string::npos; at = lessonDetail.find("\\n", at))
        lessonDetail.replace(at, 2, "\n");
    detailText_ = std::move(lessonDetail);
    // An empty text is stored, but the label keeps what it showed.
    if (!detailText_.empty()) lessonDetail_->setText(detailText_);
}

void ModeSelectUI::SetRecommondMode(LessonMode mode) {
    recommondMode_ = mode;
    auto attitude = [mode](LessonMode m) { return mode == m ? Attitude::Positive : Attitude::Negative; };
    educationModeBtn_->SetAttitude(attitude(LessonMode::Education));
    exerciseModeBtn_->SetAttitude(attitude(LessonMode::Exercise));
    examModeBtn_->SetAttitude(attitude(LessonMode::Exam));
}

void ModeSelectUI::SetLessonPicture(const AssetRef& picture) {
    // ShowPicture's answer decides the display: an unset reference returns false and hides the
    // element.
    UIUtils::Show(picture_, ShowPicture(*picture_, picture));
}

void ModeSelectUI::SetEduButtonText(std::string text) {
    educationModeBtn_->SetText(std::move(text));
}

bool ModeSelectUI::eduBtnVisible() const {
    return isVisible(*educationModeBtn_);
}
void ModeSelectUI::setEduBtnVisible(bool visible) {
    // Show closes the gap in the row; the visibility style is set along with it because
    // eduBtnVisible reads only that.
    UIUtils::Show(educationModeBtn_, visible);
    setVisible(*educationModeBtn_, visible);
}
bool ModeSelectUI::examBtnVisible() const {
    return isVisible(*examModeBtn_);
}
void ModeSelectUI::setExamBtnVisible(bool visible) {
    setVisible(*examModeBtn_, visible);
}
bool ModeSelectUI::exerciseBtnVisible() const {
    return isVisible(*exerciseModeBtn_);
}
void ModeSelectUI::setExerciseBtnVisible(bool visible) {
    setVisible(*exerciseModeBtn_, visible);
}

void ModeSelectUI::OnSelected(LessonMode mode) {
    log::info("Mode changed: {}", enumName(mode));
    if (hasClicked_) return;
    // Set before the callbacks, so that a ClearClicked call made inside one of them is not
    // overwritten afterwards.
    hasClicked_ = true;
    // The mode goes out first, so the owner has it when StartBtn arrives.
    invokeSlot(modeChangeCallback, mode);
    invokeSlot(btnClickCallback, ModeSelectButtonEnum::StartBtn);
}

}  // namespace vesk::ui
