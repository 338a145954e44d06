/*
 * Puts a background, a title and the button row into the popup's content and hands each tap's meta
 * value to buttonCallback.
 */
#include "lessons/framework/results/lesson_finish_education.h"

#include "foundation/ui/animated_row.h"

namespace vesk {

LessonFinish_Education::LessonFinish_Education() : ui::PopupViewBase(true, true, true, "LessonFinish_Education") {
    addClass(RootUSS);
    auto& box = content();
    box.addClass(ContentUSS);
    auto& background = box.make<ui::GradientElement>();
    background.setName("Background");
    background.addClass(BackgroundUSS);
    background.setPickingMode(ui::PickingMode::Ignore);
    title_ = &box.make<ui::Label>(kTitle);
    title_->setName("title");
    title_->addClass(TitleUSS);
    buttons_ = std::make_unique<FinishButtons>(box, BottomButtonsUSS, [this](int meta) {
        // Read at each tap, so it can be set after construction; the copy keeps the function alive
        // if the handler clears buttonCallback, as Release does.
        if (buttonCallback) {
            auto callback = buttonCallback;
            callback(meta);
        }
    });
}

void LessonFinish_Education::SetInfo(std::span<const BottomButtonInfo> buttons) {
    if (buttons_) buttons_->Apply(buttons);
}

void LessonFinish_Education::Release() {
    buttonCallback = nullptr;
    if (buttons_) buttons_->Release();
    // From here on SetInfo does nothing, and buttons() and title() return null.
    buttons_.reset();
    title_ = nullptr;
}

}  // namespace vesk
