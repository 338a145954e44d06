/*
 * Makes result pages on demand, shows the one that fits the stored mode and outcome, and passes
 * their button taps to a single callback. SetInfo fills a page and records mode_ and isSuccess_;
 * playPageAnimation later picks the page from those two fields, so both must branch alike. Pointer
 * drags go to the camera controller, and the two static helpers run the pages' delayed animations.
 */
#include "lessons/framework/results/lesson_finish_ui.h"

namespace vesk {

LessonFinishUI::LessonFinishUI() : ui::ElementBase(true, true, "LessonFinishUI") {}

// Calls a copy, because the handler may lead to Release, which clears buttonCallback; the running
// function would otherwise be destroyed in the middle of its own call.
void LessonFinishUI::forward(ElementType element) {
    if (buttonCallback) {
        auto callback = buttonCallback;
        callback(element);
    }
}

void LessonFinishUI::SetInfo(LessonMode mode, bool isSuccess, const LessonFinishBasicInfo& basicInfo,
                             std::span<const BottomButtonInfo> bottomButtonInfos, ExamDataPtr run) {
    mode_ = mode;
    isSuccess_ = isSuccess;
    // The mode is tested first, so a demonstration gets the education page even when isSuccess is
    // false.
    if (mode == LessonMode::Education) {
        if (!educationView_) {
            auto& page = make<LessonFinish_Education>();
            page.setName("EduView");
            page.buttonCallback = [this](int meta) { forward(static_cast<ElementType>(meta)); };
            educationView_ = Handle<LessonFinish_Education>(&page);
        }
        educationView_->SetInfo(bottomButtonInfos);
    } else if (isSuccess) {
        if (!successView_) {
            auto& page = make<LessonFinish_Success>();
            page.setName("SuccessView");
            page.buttonCallback = [this](ElementType element) { forward(element); };
            successView_ = Handle<LessonFinish_Success>(&page);
        }
        successView_->SetInfo(&basicInfo, bottomButtonInfos);
    } else {
        if (!failedView_) {
            auto& page = make<LessonFinish_Failed>();
            page.setName("FailedView");
            page.buttonCallback = [this](ElementType element) { forward(element); };
            failedView_ = Handle<LessonFinish_Failed>(&page);
        }
        // Of the three pages, this one alone takes the run, for its records and photos.
        failedView_->SetInfo(&basicInfo, bottomButtonInfos, std::move(run));
    }
}

// A Show that came before initialisation played nothing, so the entrance is started here.
void LessonFinishUI::Init() {
    ElementBase::Init();
    playPageAnimation();
}

void LessonFinishUI::Show() {
    if (IsInited()) playPageAnimation();
}

// Pages from earlier runs stay in the tree, so the ones not wanted are hidden explicitly. A page
// that was never made is skipped.
void LessonFinishUI::playPageAnimation() {
    bool education = mode_ == LessonMode::Education;
    auto display = [](ui::Element* page, bool shown) {
        if (page) page->setStyle("display", shown ? "flex" : "none");
    };
    display(educationView_.get(), education);
    display(successView_.get(), !education && isSuccess_);
    display(failedView_.get(), !education && !isSuccess_);
    if (education) {
        if (auto* page = educationView_.get()) page->AnimShow();
    } else if (isSuccess_) {
        if (auto* page = successView_.get()) page->AnimShow();
    } else if (auto* page = failedView_.get()) {
        page->AnimShow();
    }
}

// Resets each page made so far, not just the visible one, since a hidden page may be shown again
// by a later run.
void LessonFinishUI::ReStart() {
    if (auto* page = educationView_.get()) page->ReStart();
    if (auto* page = successView_.get()) page->ReStart();
    if (auto* page = failedView_.get()) page->ReStart();
}

void LessonFinishUI::Release() {
    buttonCallback = nullptr;
    controller_.reset();
    // Forgotten pages leave the tree too, or a later run would find two of a kind.
    if (auto* page = educationView_.get()) {
        // The page gives up its resources before destroy takes it away.
        page->Release();
        page->destroy();
    }
    if (auto* page = successView_.get()) {
        page->Release();
        page->destroy();
    }
    if (auto* page = failedView_.get()) {
        page->Release();
        page->destroy();
    }
    // With the handles empty, the next SetInfo builds new pages.
    educationView_.reset();
    successView_.reset();
    failedView_.reset();
}

void LessonFinishUI::SetCameraController(VehicleCameraController* controller) {
    controller_ = Handle<VehicleCameraController>(controller);
}

// The automatic orbit stops while the finger is down, so that it does not work against the drag;
// OnPointerUp resumes it.
void LessonFinishUI::OnPointerDown(ui::PointerEvent&) {
    if (auto* camera = controller_.get()) camera->SetAutoAnimPaused(true);
}

void LessonFinishUI::OnPointerMove(ui::PointerEvent& e) {
    if (!isPressed()) return;
    // The drag becomes a fraction of the path: 192 units across give 192 / 1920 = 0.1.
    if (auto* camera = controller_.get()) camera->OffsetRotation(e.delta.x / kPathWidth);
}

void LessonFinishUI::OnPointerUp(ui::PointerEvent&) {
    if (auto* camera = controller_.get()) camera->SetAutoAnimPaused(false);
}

void LessonFinishUI::AnimPos(ui::Element& label, double delayMs, const char* styleClass, float endPos) {
    // The label may be gone before the delay or the slide ends, so the callbacks hold a handle and
    // check it each time. The class name is copied for the same reason: the caller's pointer need
    // not outlive the call.
    Handle<ui::Element> target(&label);
    std::string style(styleClass);
    label.schedule(
        [target, style, endPos] {
            auto* element = target.get();
            if (!element) return;
            element->addClass(style);
            // The start is read when the delay is over, not when the slide is scheduled. Without
            // an inline translate stored as a pair it is 0.
            float from = 0;
            if (auto current = element->inlineStyle(ui::StyleProperty::Translate))
                if (auto* pair = std::get_if<ui::LengthPair>(&*current)) from = pair->x.value;
            element->animate<float>(
                from, endPos, kSlideMs,
                [target](const float& x) {
                    if (auto* e = target.get())
                        e->setStyle(ui::StyleProperty::Translate, ui::LengthPair{ui::Length::px(x), ui::Length::px(0)});
                },
                ui::TimingFunction::OutCubic);
        },
        delayMs);
}

void LessonFinishUI::AnimAlpha(ui::Element& label, double delayMs) {
    // Set outside the scheduled callback, or the label would be visible until its delay ran out.
    label.setStyle(ui::StyleProperty::Opacity, 0.0f);
    Handle<ui::Element> target(&label);
    label.schedule(
        [target] {
            auto* element = target.get();
            if (!element) return;
            // A label with a 1600 ms delay is thus fully visible about 2600 ms after the call.
            element->animate<float>(
                0.0f, 1.0f, kFadeMs,
                [target](const float& alpha) {
                    if (auto* e = target.get()) e->setStyle(ui::StyleProperty::Opacity, alpha);
                },
                ui::TimingFunction::OutCubic);
        },
        delayMs);
}

}  // namespace vesk
