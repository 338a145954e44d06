/*
 * Declares the panels as passive views: setters push finished text in, and each press comes out as
 * an enum value through a slot the owner fills. The simulation panel wraps a confirm view and a
 * question panel and offers one slot for both, while the exam uses the question panel in its other
 * form. Several parts are built late or only in one mode, so many accessors can return null.
 */
#pragma once
/// The mode panels of the light-usage screen: an introduction with one button, the free exercise's panel, the
/// question panel (the instruction, the answer countdown and the verdict; in the simulation a column of previous,
/// repeat and next, in the exam a score line and buttons to try again or take the next set), and the simulation's
/// panel, which holds an introduction and then a question panel. They hold no drill logic: the controller fills them
/// through the screen, and they report presses.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "foundation/ui/element_base.h"

namespace vesk::ui {
class Label;
class AttitudeButton2;
}  // namespace vesk::ui

namespace vesk::lightsim {

// A text over a single button, used as the introduction of both the exercise and the simulation.
// It does not hide itself when pressed; its owner does that from the slot.
class LightSimulationConfirmView : public ui::ElementBase {
public:
    static constexpr std::string_view RootUSS = "LightSimulationConfirmView";
    static constexpr std::string_view TextUSS = "LightSimulationConfirmView_Text";
    static constexpr std::string_view ButtonUSS = "LightSimulationConfirmView_Button";

    LightSimulationConfirmView(std::string text, std::string buttonText);
    void Release() override;
    ui::AttitudeButton2* confirmBtn() const { return confirmBtn_; }

    // Filled by the owning panel in its constructor and emptied by Release.
    std::function<void()> confirmClickCallback;

private:
    ui::Label* label_ = nullptr;
    ui::AttitudeButton2* confirmBtn_ = nullptr;
};

class LightSimulationExerciseView : public ui::ElementBase {
public:
    static constexpr std::string_view RootUSS = "LightSimulation_Exercise";
    static constexpr const char* IntroductionText =
        "练习模式您可以随意操作以熟悉车辆的灯光操作，\n如果需要了解各个按钮的作用可以转到教学模式，\n"
        "如果已经熟悉了，可以转到模拟模式或者考试模式";

    LightSimulationExerciseView();
    void Release() override;
    LightSimulationConfirmView* confirmView() const { return confirmView_; }

private:
    LightSimulationConfirmView* confirmView_ = nullptr;
};

class LightSimulationQuestionView : public ui::ElementBase {
public:
    // Previous, next and repeat come from the right-hand column, the other two from the bottom
    // buttons. The numbering differs from the simulation panel's enum, so convert by name and
    // never by cast.
    enum class Element : std::int32_t {
        PreQuestion = 0,
        NextQuestion = 1,
        RepeatQuestion = 2,
        Restart = 3,
        NextQuestionSet = 4
    };
    static constexpr std::string_view RootUSS = "LightSimulation_Question";
    static constexpr std::string_view QAContainerUSS = "LightSimulation_Question_QAContainer";
    static constexpr std::string_view QAUSS = "LightSimulation_Question_QA";
    static constexpr std::string_view RightBtnContainerUSS = "LightSimulation_Question_RightBtnsContainer";
    static constexpr std::string_view RightBtnContainerShowUSS = "LightSimulation_Question_RightBtnsContainer_Show";
    static constexpr std::string_view RightBtnUSS = "LightSimulation_Question_RightBtn";
    static constexpr std::string_view RightBtnGrayUSS = "LightSimulation_Question_RightBtn_Gray";
    static constexpr std::string_view ExamScoreUSS = "LightSimulation_Question_ExamScore";
    static constexpr std::string_view BottomBtnContainerUSS = "LightSimulation_Question_BottomBtnContainer";
    static constexpr std::string_view BottomBtnUSS = "LightSimulation_Question_BottomBtn";
    static constexpr std::string_view BottomBtnTextUSS = "LightSimulation_Question_BottomBtn_Text";

    // The mode is fixed here and decides which parts exist: true makes the score line, false the
    // column of three buttons.
    explicit LightSimulationQuestionView(bool examMode);

    // The three text setters work in both modes, as their labels are made in the constructor
    // either way.
    void SetQuestion(std::string text);
    void SetCountDown(std::string text);
    void SetAnswer(std::string text);
    void ShowScore(bool show);
    // Also makes the score line visible; without exam mode it does nothing.
    void SetScore(std::string text);
    void ShowRightBtn(bool show);
    // Acts on PreQuestion and NextQuestion only.
    void SetGray(Element e, bool gray);
    // Independent of the pair below: showing one does not hide the other, so the caller has to
    // hide what it no longer wants.
    void ShowRestartBtn(bool show);
    void ShowRestartAndNextSetBtn(bool show);

    bool examMode() const { return examMode_; }
    ui::Label* question() const { return question_; }
    ui::Label* countDown() const { return countDown_; }
    ui::Label* answer() const { return answer_; }
    // Null outside exam mode.
    ui::Label* examScore() const { return examScore_; }
    // Null in exam mode.
    ui::Element* rightBtnContainer() const { return rightBtnContainer_; }
    // Null until ShowRestartBtn(true) has been called once; btnContainer() likewise waits for
    // ShowRestartAndNextSetBtn(true).
    ui::Element* restartBtn() const { return restartBtn_; }
    ui::Element* btnContainer() const { return btnContainer_; }

    std::function<void(Element)> clickCallback;

private:
    ui::Element& createBelowBtn(ui::Element& parent, std::string text, Element report);
    ui::Element& rightButton(std::string_view name, std::string text, Element report);

    bool examMode_;
    // This and the element pointers after it do not own: the elements belong to the view's tree,
    // and the pointers serve to find them again.
    ui::Element* qaContainer_ = nullptr;
    ui::Label* question_ = nullptr;
    ui::Label* countDown_ = nullptr;
    ui::Label* answer_ = nullptr;
    ui::Label* examScore_ = nullptr;
    ui::Element* rightBtnContainer_ = nullptr;
    ui::Element* preQuestionBtn_ = nullptr;
    ui::Element* nextQuestionBtn_ = nullptr;
    ui::Element* restartBtn_ = nullptr;
    ui::Element* btnContainer_ = nullptr;
    // Holds the connections of both kinds of button, whose handlers capture this view.
    Connections presses_;
};

class LightSimulationSimulationView : public ui::ElementBase {
public:
    // Confirm comes from the introduction's button, the rest from the question panel.
    enum class Element : std::int32_t { Confirm = 0, PreQuestion = 1, NextQuestion = 2, RepeatQuestion = 3 };
    static constexpr std::string_view RootUSS = "LightSimulation_Simulation";
    // The 5 is plain text: nothing here ties it to the number of questions the drill draws, so the
    // two have to be changed together.
    static constexpr const char* IntroductionText =
        "模拟模式从题库中随机抽取5道题目进行练习，\n使用右侧按钮进行题目的切换";

    LightSimulationSimulationView();
    void Release() override;

    void ShowConfirmView(bool show);
    // The first call with true builds the question panel; before that the question, answer,
    // countdown and button setters have no effect.
    void ShowQuestionView(bool show);
    void ClearQuestionAnswer();
    void ShowRightBtns(bool show);
    void GrayBtn(LightSimulationQuestionView::Element e, bool gray);
    void SetQuestion(std::string text);
    void SetCountDown(std::string text);
    void SetAnswer(std::string text);
    // Null until the question panel has been shown once, and again after Release.
    LightSimulationQuestionView* questionView() const { return questionView_; }
    LightSimulationConfirmView* confirmView() const { return confirmView_; }

    // Gets Confirm after the panel has already moved from the introduction to the question.
    std::function<void(Element)> clickCallback;

private:
    void onClicked(Element e);

    LightSimulationConfirmView* confirmView_ = nullptr;
    LightSimulationQuestionView* questionView_ = nullptr;
};

/// Shows (`display: flex`) or hides (`display: none`) an element; nothing for none.
void showElement(ui::Element* element, bool show);

}  // namespace vesk::lightsim
