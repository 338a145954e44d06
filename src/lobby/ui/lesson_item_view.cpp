/*
 * Builds the lesson tile and switches its parts to suit the mode. Picture, title and top border
 * exist from the start, while the city, proficiency, download, selection and placeholder parts are
 * created when first needed and afterwards only shown or hidden. The setters therefore store their
 * value as well as writing it, so that a part created later can start from it. SetMode and setters
 * such as setExp or setCityName can then be called in either order.
 */
#include "lobby/ui/lesson_item_view.h"

#include <fmt/format.h>

#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/progress_bar.h"
#include "foundation/data/lesson_enums.h"
#include "foundation/windows/ui_utils.h"
#include "lessons/framework/lesson_utils.h"
#include "lobby/ui/picture.h"

namespace vesk::ui {

AddingView::AddingView() : Element("AddingView") {
    label_ = &make<Label>();
}

void AddingView::setText(std::string text) {
    label_->setText(std::move(text));
}

std::string_view AddingView::text() const {
    return label_->text();
}

bool AddingView::show() const {
    return UIUtils::IsShow(this);
}

void AddingView::setShow(bool show) {
    UIUtils::Show(this, show);
}

DownloadProgressBar::DownloadProgressBar() : Element("DownloadProgressBar") {
    addClass("DownloadProgressBar");
    bar_ = &make<ProgressBar>();
}

float DownloadProgressBar::progress() const {
    return bar_->value();
}

void DownloadProgressBar::setProgress(float value) {
    bar_->setValue(value);
}

LessonItemView::LessonItemView() : Element("LessonItemView") {
    addClass(kRootUss);
    imageView_ = &make<Element>();
    imageView_->setName("image");
    imageView_->addClass(kImageUss);
    backgroundView_ = &make<Element>();
    backgroundView_->setName("background");
    backgroundView_->addClass(kBackgroundUss);
    topBorder_ = &backgroundView_->make<Element>();
    topBorder_->setName("TopBorder");
    topBorder_->addClass(kTopBorderUss);
    label_ = &backgroundView_->make<Label>();
    label_->addClass(kLabelUss);
    label_->setMaxLines(1);
    label_->setPickingMode(PickingMode::Ignore);
    // The index is read at the time of the click, so a tile bound to another item reports its new
    // place without reconnecting.
    click_ = on(PointerEventType::Click, [this](PointerEvent& e) {
        e.stopPropagation();
        invokeSlot(ClickCallback, index);
    });
}

void LessonItemView::SetMode(Mode mode) {
    mode_ = mode;
    showCity(mode == Mode::RealEnvLessonEntry);
    showExp(mode == Mode::NormalLesson);
    // The background holds the title, the top border and the proficiency label, so hiding it
    // removes all three at once.
    UIUtils::Show(backgroundView_, mode != Mode::ToBeContined);
    // Both picture classes come off before one goes on, so a tile that changes mode never carries
    // the two together.
    for (auto* c : {kImageUss, kImageToBeContinuedUss}) imageView_->removeClass(c);
    imageView_->addClass(mode == Mode::ToBeContined ? kImageToBeContinuedUss : kImageUss);
    // showExp above has created the label; this second call hides it again while there is no
    // proficiency, as with the initial -1.
    if (mode == Mode::NormalLesson && expLabel_) showExp(expValue_ > 0);
    // The tile of lessons to come has no title: a line on its picture says what it is.
    if (mode == Mode::ToBeContined && !toBeContinued_) {
        toBeContinued_ = &imageView_->make<Label>(kToBeContinuedText);
        toBeContinued_->addClass(kToBeContinuedUss);
        toBeContinued_->setPickingMode(PickingMode::Ignore);
    }
    UIUtils::Show(toBeContinued_, mode == Mode::ToBeContined);
}

void LessonItemView::setTitle(std::string title) {
    title_ = std::move(title);
    label_->setText(title_);
}

void LessonItemView::setImage(const AssetRef& image) {
    // Skips loading a picture that is already set, so rebinding the same item costs nothing here.
    if (image == image_) return;
    image_ = image;
    ShowPicture(*imageView_, image);
}

// The tint is set even before the label exists; showExp later writes the text from expValue_. A
// value of 0 gets the tint of the lowest band but an empty, hidden label. Going from 45 to 55
// moves the border from Blue to Orange and the text to "熟练度55".
void LessonItemView::setExp(std::int32_t value) {
    if (value == expValue_) return;
    expValue_ = value;
    topBorder_->setStyle(StyleProperty::ImageTint,
                         LessonUtils::GetLessonColor(Chapter::Invalid, value, Blue, Orange, Purple));
    if (!expLabel_) return;
    expLabel_->setText(value > 0 ? fmt::format("熟练度{}", value) : std::string());
    // Other modes keep the label hidden whatever the value; SetMode settles it on a return to
    // NormalLesson.
    if (mode_ == Mode::NormalLesson) showExp(value > 0);
}

void LessonItemView::setCityName(std::string name) {
    cityNameValue_ = std::move(name);
    if (cityNameView_) cityNameView_->setText(cityNameValue_);
}

// progressValue_ starts at -1, meaning no progress has been reported. The value is kept while
// there is no bar, and ShowProgressBar copies it over when it makes one.
void LessonItemView::setProgress(float value) {
    if (value == progressValue_) return;
    progressValue_ = value;
    if (progressBar_) progressBar_->setProgress(value);
}

void LessonItemView::showCity(bool show) {
    if (show && !cityNameView_) {
        cityNameView_ = &make<AddingView>();
        cityNameView_->setName("cityName");
        cityNameView_->addClass(kCityLabelUss);
        cityNameView_->setPickingMode(PickingMode::Ignore);
        cityNameView_->setText(cityNameValue_);
    }
    if (cityNameView_) cityNameView_->setShow(show);
}

void LessonItemView::showExp(bool show) {
    if (show && !expLabel_) {
        expLabel_ = &backgroundView_->make<Label>();
        expLabel_->setName("ExpLabel");
        expLabel_->addClass(kExpLabelUss);
        expLabel_->setPickingMode(PickingMode::Ignore);
        // Written here because setExp may have run before the label existed, and calling it again
        // with the same value would do nothing.
        expLabel_->setText(expValue_ > 0 ? fmt::format("熟练度{}", expValue_) : std::string());
    }
    UIUtils::Show(expLabel_, show);
}

void LessonItemView::SetSelected(bool isSelected) {
    selected_ = isSelected;
    // The line and the arrow are created together, so testing one is enough. A tile that is never
    // selected gets neither.
    if (isSelected && !selectedBottomLine_) {
        selectedBottomLine_ = &make<Element>();
        selectedBottomLine_->setName("SelectedBottomLine");
        selectedBottomLine_->addClass(kSelectedBottomLineUss);
        selectedArrow_ = &make<Element>();
        selectedArrow_->setName("SelectedArrow");
        selectedArrow_->addClass(kSelectedArrowUss);
    }
    for (auto* e : {selectedBottomLine_, selectedArrow_})
        if (e) UIUtils::Show(e, isSelected);
}

void LessonItemView::ShowProgressBar(bool show) {
    if (show && !progressBar_) {
        progressBar_ = &make<DownloadProgressBar>();
        // A value below 0 is the unset mark and must not reach the bar.
        if (progressValue_ >= 0) progressBar_->setProgress(progressValue_);
    }
    if (progressBar_) UIUtils::Show(progressBar_, show);
}

// Going back to -1 also lets the next setExp through when it brings the same proficiency as
// before, which the equality test would otherwise drop, leaving the default tint.
void LessonItemView::Reset() {
    expValue_ = -1;
    topBorder_->setStyle(StyleProperty::ImageTint, Default);
    if (expLabel_) expLabel_->setText({});
}

// Measures the picture and not the proficiency label, which may not exist yet. A picture at x 10
// with width 100 gives x 60.
Vec2 LessonItemView::GetExpTextPos() const {
    auto r = imageView_->worldBound();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace vesk::ui
