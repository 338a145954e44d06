/*
 * Shows a grid of route buttons as an overlay and reports the one picked. Set rebuilds the grid
 * from captions and a selected index; a click on a button carries its index to `onSelected`, which
 * raises `itemSelectCallback` if the choice differs and then hides the view. Visibility goes
 * through Show, which works only once Init has run.
 */
#include "lessons/framework/popups/route_select_view.h"

#include "lessons/framework/popups/popup_style.h"
#include "lessons/framework/popups/view_display.h"

namespace vesk {

RouteSelectButton::RouteSelectButton() : ElementBase(true, true, "RouteSelectButton") {
    addClass(RootUSS);
    mainTextLabel_ = &make<ui::Label>();
    mainTextLabel_->setName("MainText");
    mainTextLabel_->addClass(MainLabelUSS);
}

void RouteSelectButton::mainText(std::string text) {
    mainTextLabel_->setText(std::move(text));
}

void RouteSelectButton::subText(const std::optional<std::string>& text) {
    // Missing and empty text are treated alike. The label is made on first real text, and later
    // only hidden, so buttons without a sub text never carry one.
    if (!text || text->empty()) {
        if (subTextLabel_) setDisplayed(*subTextLabel_, false);
        return;
    }
    if (!subTextLabel_) {
        subTextLabel_ = &make<ui::Label>();
        subTextLabel_->addClass(SubLabelUSS);
    }
    setDisplayed(*subTextLabel_, true);
    subTextLabel_->setText(*text);
}

void RouteSelectButton::SetSelected(bool selected) {
    // Safe to return early because the class and the icon are changed only together with
    // `isSelected_`. The icon is made on the first selection.
    if (selected == isSelected_) return;
    isSelected_ = selected;
    enableClass(SelectedUSS, selected);
    if (selected && !selectedIcon_) {
        selectedIcon_ = &make<ui::Element>();
        selectedIcon_->setName("SelectedIcon");
        selectedIcon_->addClass(SelectedIconUSS);
        selectedIcon_->setPickingMode(ui::PickingMode::Ignore);
    }
    if (selectedIcon_) setDisplayed(*selectedIcon_, selected);
}

void RouteSelectButton::Set(std::string main, const std::optional<std::string>& sub, int index, bool isSelected) {
    mainText(std::move(main));
    subText(sub);
    index_ = index;
    SetSelected(isSelected);
}

std::string_view RouteSelectButton::text() const {
    return mainTextLabel_->text();
}
void RouteSelectButton::OnPointerDown(ui::PointerEvent&) {
    addClass(PressedUSS);
}
void RouteSelectButton::OnPointerUp(ui::PointerEvent&) {
    removeClass(PressedUSS);
}
void RouteSelectButton::OnPointerCancel(ui::PointerEvent&) {
    removeClass(PressedUSS);
}
void RouteSelectButton::OnClicked(ui::PointerEvent&) {
    invokeSlot(selectCallback, index_);
}

RouteSelectView::RouteSelectView() : ElementBase(true, true, "RouteSelectView") {
    addClass(RootUSS);
    addLessonPopupStyle(*this);
    addClass(HideUSS);
    content_ = &make<ui::Element>();
    content_->setName("Content");
    content_->addClass(ContentUSS);
    auto& bg = content_->make<ui::Element>("GradientElement");
    bg.setName("BG");
    bg.addClass(BackgroundUSS);
    bg.setPickingMode(ui::PickingMode::Ignore);
    auto& title = content_->make<ui::Label>("选择路线");
    title.addClass(TitleUSS);
    title.setPickingMode(ui::PickingMode::Ignore);
    auto& close = content_->make<ui::Element>();
    close.setName("CloseBtn");
    close.addClass(CloseBtnUSS);
    btnContainer_ = &content_->make<ui::Element>();
    btnContainer_->setName("BtnContainer");
    btnContainer_->addClass(ContainerUSS);
}

void RouteSelectView::Set(const std::shared_ptr<RouteSelectData>& data) {
    // Null data empties the grid but keeps the previous `selectedIndex_`.
    if (!data) {
        if (btnContainer_) btnContainer_->clear();
        return;
    }
    selectedIndex_ = data->curSelection;
    build(data->mainText);
}

void RouteSelectView::Set(const std::vector<std::string>& data, int selectedIndex) {
    selectedIndex_ = selectedIndex;
    build(data);
}

void RouteSelectView::build(const std::vector<std::string>& captions) {
    if (!btnContainer_) return;
    btnContainer_->clear();
    // Rounds up so that a partly filled row counts. If countPerRow were 3, 7 captions would give
    // (7 + 2) / 3 = 3 rows, the last with one button and two dummies; no captions give 0 rows. A
    // single short row gets no dummies, having no columns to line up with.
    std::size_t rows = (captions.size() + countPerRow - 1) / countPerRow;
    for (std::size_t r = 0; r < rows; ++r) {
        auto& row = btnContainer_->make<ui::Element>();
        row.setName("Row");
        row.addClass(RowUSS);
        for (std::size_t slot = 0; slot < countPerRow; ++slot) {
            std::size_t i = r * countPerRow + slot;
            if (i < captions.size()) {
                auto& btn = row.make<RouteSelectButton>();
                btn.setName("btn");
                int index = static_cast<int>(i);
                btn.Set(captions[i], std::nullopt, index, index == selectedIndex_);
                btn.selectCallback = [this](int chosen) { onSelected(chosen); };
            } else if (rows > 1 && r == rows - 1) {
                // Keeps the columns of the rows above.
                auto& dummy = row.make<ui::Element>();
                dummy.setName("Dummy");
                // Shares the button's root class to take the same style rules, while hidden
                // visibility still keeps its place in the layout.
                dummy.addClass(RouteSelectButton::RootUSS);
                dummy.setStyle("visibility", "hidden");
            }
        }
    }
}

void RouteSelectView::onSelected(int index) {
    // Picking the current route again just closes the view. The new index is not stored here; Set
    // does that.
    if (index != selectedIndex_) invokeSlot(itemSelectCallback, index);
    Show(false);
}

void RouteSelectView::Show(bool show) {
    if (!IsInited()) return;
    // A hide still pending from an earlier call would otherwise blank a view that has just been
    // shown again.
    if (hideStep_.get()) hideStep_.get()->stop();
    if (show) {
        setDisplayed(*this, true);
        addClass(ShowUSS);
        removeClass(HideUSS);
        return;
    }
    addClass(HideUSS);
    removeClass(ShowUSS);
    // The classes swap at once but the view stays displayed for kHideMs more, which leaves time
    // for the hide style to be seen.
    hideStep_ = schedule([this] { setDisplayed(*this, false); }, kHideMs);
}

void RouteSelectView::Init() {
    if (IsInited()) return;
    // Must come before Show, which ignores calls until `IsInited()` is true.
    ElementBase::Init();
    Show(true);
}

// With `btnContainer_` null, a later Set builds nothing.
void RouteSelectView::Release() {
    itemSelectCallback = nullptr;
    content_ = nullptr;
    btnContainer_ = nullptr;
}

// Closes without a choice, so `itemSelectCallback` is not raised.
void RouteSelectView::OnClicked(ui::PointerEvent&) {
    Show(false);
}

}  // namespace vesk
