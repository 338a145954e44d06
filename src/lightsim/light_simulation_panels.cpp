/*
 * Builds the mode panels out of plain elements and labels and wires their presses upward. A
 * button's handler calls its view's slot with an enum value; the simulation panel renames the
 * question panel's events to its own before passing them on. Parts that may never be needed, such
 * as the bottom buttons and the simulation's question panel, are built on the first call that
 * shows them and afterwards only hidden. Release empties the slots first, then clears the
 * children, then nulls the pointers to them.
 */
#include "lightsim/light_simulation_panels.h"

#include "engine/ui/widgets/label.h"
#include "foundation/audio/click_audio.h"
#include "foundation/ui/attitude_button.h"

namespace vesk::lightsim {

namespace {
constexpr const char* kStartText = "开始";

// The parent makes the label, so the returned reference is for further set-up only and is good as
// long as the parent keeps it.
ui::Label& label(ui::Element& parent, std::string_view name, std::string_view uss, std::string text = {}) {
    auto& l = parent.make<ui::Label>(std::move(text));
    l.setName(std::string(name));
    l.addClass(uss);
    return l;
}
}  // namespace

// Visibility is only a style: a hidden element stays in the tree with its text, classes and
// handlers, and can be shown again without being rebuilt. The null test lets callers pass parts
// that were not built yet.
void showElement(ui::Element* element, bool show) {
    if (element) element->setStyle("display", show ? "flex" : "none");
}

LightSimulationConfirmView::LightSimulationConfirmView(std::string text, std::string buttonText)
    : ElementBase(true, false, "LightSimulationConfirmView") {
    addClass(RootUSS);
    label_ = &label(*this, "Label", TextUSS, std::move(text));
    confirmBtn_ = &make<ui::AttitudeButton2>();
    confirmBtn_->setName("ConfirmBtn");
    confirmBtn_->addClass(ButtonUSS);
    confirmBtn_->SetText(std::move(buttonText));
    confirmBtn_->clickCallback = [this](int) {
        if (auto* audio = ClickAudio::Instance()) audio->Play(ClickAudio::Type::Main);
        // Called after the sound, since the slot may hide this very view.
        invokeSlot(confirmClickCallback);
    };
}

void LightSimulationConfirmView::Release() {
    // The button's handler captures this view, so it is cut before the children are cleared and
    // the pointers nulled.
    if (confirmBtn_) confirmBtn_->clickCallback = nullptr;
    confirmClickCallback = nullptr;
    clear();
    label_ = nullptr;
    confirmBtn_ = nullptr;
}

LightSimulationExerciseView::LightSimulationExerciseView() : ElementBase(true, false, "LightSimulationExerciseView") {
    addClass(RootUSS);
    confirmView_ = &make<LightSimulationConfirmView>(IntroductionText, kStartText);
    confirmView_->setName("ConfirmView");
    // The start button of the free exercise only uncovers the controls. Nothing is reported
    // upward, because this mode has no drill to start.
    confirmView_->confirmClickCallback = [this] { showElement(confirmView_, false); };
}

void LightSimulationExerciseView::Release() {
    if (confirmView_) confirmView_->Release();
    clear();
    confirmView_ = nullptr;
}

LightSimulationQuestionView::LightSimulationQuestionView(bool examMode)
    : ElementBase(true, false, "LightSimulationQuestionView"), examMode_(examMode) {
    addClass(RootUSS);
    qaContainer_ = &make<ui::Element>();
    qaContainer_->setName("QAContainer");
    qaContainer_->addClass(QAContainerUSS);
    // The score line is made before the question so that it comes first in the container. Outside
    // the exam examScore_ stays null, which is what ShowScore and SetScore rely on.
    if (examMode_) {
        examScore_ = &label(*qaContainer_, "ScoreLabel", QAUSS);
        examScore_->addClass(ExamScoreUSS);
        showElement(examScore_, false);
    }
    question_ = &label(*qaContainer_, "Question", QAUSS);
    countDown_ = &label(*qaContainer_, "CountDown", QAUSS);
    answer_ = &label(*qaContainer_, "Answer", QAUSS);
    // Only the simulation lets the user step through questions, so in the exam the container and
    // both stored buttons stay null.
    if (!examMode_) {
        rightBtnContainer_ = &make<ui::Element>();
        rightBtnContainer_->setName("BtnContainer");
        rightBtnContainer_->addClass(RightBtnContainerUSS);
        preQuestionBtn_ = &rightButton("PreQuestion", "上一题", Element::PreQuestion);
        rightButton("Repeat", "重试", Element::RepeatQuestion);
        nextQuestionBtn_ = &rightButton("NextQuestion", "下一题", Element::NextQuestion);
    }
}

// Needs rightBtnContainer_ to exist already, so it may be called only after the constructor has
// made the container.
ui::Element& LightSimulationQuestionView::rightButton(std::string_view name, std::string text, Element report) {
    auto& b = rightBtnContainer_->make<ui::Element>();
    b.setName(std::string(name));
    b.addClass(RightBtnUSS);
    label(b, "Label", "LightSimulation_Question_RightBtn_Text", std::move(text))
        .setPickingMode(ui::PickingMode::Ignore);
    presses_ += b.on(ui::PointerEventType::Down, [this, report](ui::PointerEvent& e) {
        // Keeps the press from travelling on to the parent elements, which have pointer handlers
        // of their own.
        e.stopPropagation();
        invokeSlot(clickCallback, report);
    });
    return b;
}

// Takes the parent as an argument because the single restart button hangs on the view itself,
// while the pair shares a container.
ui::Element& LightSimulationQuestionView::createBelowBtn(ui::Element& parent, std::string text, Element report) {
    auto& b = parent.make<ui::Element>();
    b.setName("BottomBtn");
    b.addClass(BottomBtnUSS);
    label(b, "BottomBtnLabel", BottomBtnTextUSS, std::move(text)).setPickingMode(ui::PickingMode::Ignore);
    presses_ += b.on(ui::PointerEventType::Down, [this, report](ui::PointerEvent& e) {
        e.stopPropagation();
        invokeSlot(clickCallback, report);
    });
    return b;
}

void LightSimulationQuestionView::SetQuestion(std::string text) {
    question_->setText(std::move(text));
}
void LightSimulationQuestionView::SetCountDown(std::string text) {
    countDown_->setText(std::move(text));
}
void LightSimulationQuestionView::SetAnswer(std::string text) {
    answer_->setText(std::move(text));
}

// Outside the exam examScore_ is null and showElement does nothing.
void LightSimulationQuestionView::ShowScore(bool show) {
    showElement(examScore_, show);
}

void LightSimulationQuestionView::SetScore(std::string text) {
    if (!examScore_) return;
    // Setting a score also reveals the line, so no separate ShowScore(true) is needed; it stays
    // visible until ShowScore(false).
    showElement(examScore_, true);
    examScore_->setText(std::move(text));
}

// Toggles a class rather than the display style, so how the column appears is left to the style
// sheet.
void LightSimulationQuestionView::ShowRightBtn(bool show) {
    if (rightBtnContainer_) rightBtnContainer_->enableClass(RightBtnContainerShowUSS, show);
}

void LightSimulationQuestionView::SetGray(Element e, bool gray) {
    // Only previous and next can turn gray; any other value gives null and is ignored, as are both
    // in the exam. The change is to the class alone, and the press handler stays connected.
    auto* b = e == Element::PreQuestion ? preQuestionBtn_ : e == Element::NextQuestion ? nextQuestionBtn_ : nullptr;
    if (b) b->enableClass(RightBtnGrayUSS, gray);
}

void LightSimulationQuestionView::ShowRestartBtn(bool show) {
    if (!restartBtn_) {
        // Hiding a button that was never built must not build it.
        if (!show) return;
        restartBtn_ = &createBelowBtn(*this, "再试一次", Element::Restart);
    }
    showElement(restartBtn_, show);
}

void LightSimulationQuestionView::ShowRestartAndNextSetBtn(bool show) {
    if (!btnContainer_) {
        // As for the single button: the first show builds the container and both buttons, and
        // later calls only switch the display.
        if (!show) return;
        btnContainer_ = &make<ui::Element>();
        btnContainer_->setName("BtnContainer");
        btnContainer_->addClass(BottomBtnContainerUSS);
        createBelowBtn(*btnContainer_, "再练一次", Element::Restart);
        createBelowBtn(*btnContainer_, "下一组题", Element::NextQuestionSet);
    }
    showElement(btnContainer_, show);
}

LightSimulationSimulationView::LightSimulationSimulationView()
    : ElementBase(true, false, "LightSimulationSimulationView") {
    addClass(RootUSS);
    confirmView_ = &make<LightSimulationConfirmView>(IntroductionText, kStartText);
    confirmView_->confirmClickCallback = [this] { onClicked(Element::Confirm); };
}

void LightSimulationSimulationView::onClicked(Element e) {
    // The question panel is built before the press is reported, because the text setters below do
    // nothing while questionView_ is null. A listener that sets the first question from inside the
    // callback would otherwise lose it.
    if (e == Element::Confirm) {
        ShowConfirmView(false);
        ShowQuestionView(true);
    }
    invokeSlot(clickCallback, e);
}

void LightSimulationSimulationView::ShowConfirmView(bool show) {
    showElement(confirmView_, show);
}

void LightSimulationSimulationView::ShowQuestionView(bool show) {
    if (!questionView_) {
        if (!show) return;
        questionView_ = &make<LightSimulationQuestionView>(false);
        questionView_->clickCallback = [this](LightSimulationQuestionView::Element e) {
            using Q = LightSimulationQuestionView::Element;
            // The two enums number the same events differently: PreQuestion is 0 in the question
            // panel but 1 here, where 0 is Confirm. A cast would report the wrong event, so each
            // value is named. Restart and NextQuestionSet have no counterpart here and are
            // dropped.
            switch (e) {
                case Q::PreQuestion: invokeSlot(clickCallback, Element::PreQuestion); break;
                case Q::NextQuestion: invokeSlot(clickCallback, Element::NextQuestion); break;
                case Q::RepeatQuestion: invokeSlot(clickCallback, Element::RepeatQuestion); break;
                default: break;
            }
        };
    }
    showElement(questionView_, show);
}

// Blanks the three texts but leaves the panel, its buttons and their gray state as they are.
void LightSimulationSimulationView::ClearQuestionAnswer() {
    if (!questionView_) return;
    questionView_->SetQuestion({});
    questionView_->SetAnswer({});
    questionView_->SetCountDown({});
}

// This and the setters below are dropped without notice until ShowQuestionView(true) has built the
// panel; nothing is stored for later.
void LightSimulationSimulationView::ShowRightBtns(bool show) {
    if (questionView_) questionView_->ShowRightBtn(show);
}
void LightSimulationSimulationView::GrayBtn(LightSimulationQuestionView::Element e, bool gray) {
    if (questionView_) questionView_->SetGray(e, gray);
}
void LightSimulationSimulationView::SetQuestion(std::string text) {
    if (questionView_) questionView_->SetQuestion(std::move(text));
}
void LightSimulationSimulationView::SetCountDown(std::string text) {
    if (questionView_) questionView_->SetCountDown(std::move(text));
}
void LightSimulationSimulationView::SetAnswer(std::string text) {
    if (questionView_) questionView_->SetAnswer(std::move(text));
}

void LightSimulationSimulationView::Release() {
    // Emptied first, so nothing that happens during the rest of the teardown can reach the screen.
    clickCallback = nullptr;
    if (confirmView_) confirmView_->Release();
    if (questionView_) questionView_->clickCallback = nullptr;
    clear();
    confirmView_ = nullptr;
    questionView_ = nullptr;
}

}  // namespace vesk::lightsim
