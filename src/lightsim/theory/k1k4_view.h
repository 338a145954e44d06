#pragma once
/// The theory question bank for Subjects 1 and 4, in portrait: one question a page, pages swiped left and right,
/// a question answered by tapping a choice, a study mode ("背题") that shows every answer, the footer's position
/// and counts, a hint line and a settings panel. Answers and counts last as long as the screen.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/host/host.h"
#include "engine/ui/animation/schedule.h"
#include "foundation/ui/element_base.h"
#include "lightsim/theory/k1k4_page_content.h"

namespace vesk::ui {
class Label;
class SlideToggle;
}  // namespace vesk::ui

namespace vesk::lightsim::k1k4 {

struct Config {
    static constexpr float PageChangeVelocity = 1000.0f;  ///< units/s above which a release turns the page
    static constexpr float PageAnimSpeed = 2.0f;          ///< units/ms of the settling slide
    static constexpr double MessageShowTime = 1000;       ///< ms a hint stays before it fades
    static constexpr float DragStart = 8.0f;              ///< units a press moves before it is a drag or not
};

/// The hint line over the pages.
class Message : public ui::ElementBase {
public:
    Message();
    void Init() override;
    void Show(std::string text);
    void Hide();
    float fadeOutDuration() const { return fadeOutDuration_; }
    ui::Label* label() const { return label_; }

private:
    void showing();
    ui::Element* content_ = nullptr;
    ui::Label* label_ = nullptr;
    float fadeOutDuration_ = 1;  ///< s
    bool pending_ = false;
    Handle<ui::ScheduledItem> hider1_, hider2_;
};

/// "做题" or "背题".
class ModeButton : public ui::ElementBase {
public:
    explicit ModeButton(K1K4Mode mode);
    void SetMode(K1K4Mode mode);
    std::function<void(K1K4Mode)> OnModeChanged;
    ui::Label* exam() const { return exam_; }
    ui::Label* recite() const { return recite_; }

private:
    ui::Label* exam_ = nullptr;
    ui::Label* recite_ = nullptr;
    Connections clicks_;
};

class Setting : public ui::ElementBase {
public:
    static constexpr double SlideMs = 200;
    Setting();
    void Init() override;
    void AnimShow();
    void AnimHide();
    void KillAnimation();
    bool shown() const { return shown_; }

private:
    void slideTo(float y, bool hideAtEnd);
    ui::Element* content_ = nullptr;
    ui::Element* mask_ = nullptr;
    ui::SlideToggle* slideToggle_ = nullptr;
    float contentHeight_ = 0;
    float y_ = 0;
    bool shown_ = false;
    Handle<ui::ValueAnimation> showAnimation_;
    Connection click_;
};

class K1K4PageView : public ui::ElementBase {
public:
    K1K4PageView();
    ~K1K4PageView() override;
    void SetData(std::shared_ptr<const K1K4Data> data);
    void SetMode(K1K4Mode mode);
    void Init() override;

    int dataIndex() const { return dataIndex_; }
    int correctCount() const { return correctCount_; }
    int wrongCount() const { return wrongCount_; }
    K1K4Mode mode() const { return mode_; }
    PageContent* pageLeft() const { return pageLeft_; }
    PageContent* pageCenter() const { return pageCenter_; }
    PageContent* pageRight() const { return pageRight_; }
    K1K4PageViewFooter* footer() const { return footer_; }
    Message* message() const { return message_; }
    Setting* setting() const { return setting_; }
    ModeButton* modeButton() const { return modeButton_; }
    float pageWidth() const { return pageWidth_; }
    const std::vector<int>& curAnswers() const { return curAnswers_; }
    float pageVelocity() const { return pageVelocity_; }

protected:
    void OnAttachToPanel() override;
    void OnDetachFromPanel() override;

private:
    bool loaded() const { return data_ && !data_->data.empty(); }
    int count() const { return loaded() ? static_cast<int>(data_->data.size()) : 0; }
    bool isFirstPage() const { return dataIndex_ == 0; }
    bool isLastPage() const { return dataIndex_ + 1 >= count(); }
    void FillPage(int page);
    void SetFooterIndex();
    void showMessage(std::string text);
    void ShowSetting();
    void OnChoiceClicked(PageContent& page, int index);
    void OnAnswerFinished();
    void DeltaPage(float delta);
    void onDown(ui::PointerEvent& e);
    void onMove(ui::PointerEvent& e);
    void onUp(ui::PointerEvent& e);
    void AutoMovePage();
    void OnMoveFinished();
    void placePages();
    static float x(const PageContent* page);

    PageContent* pageLeft_ = nullptr;
    PageContent* pageCenter_ = nullptr;
    PageContent* pageRight_ = nullptr;
    K1K4Mode mode_ = K1K4Mode::Exam;
    K1K4PageViewFooter* footer_ = nullptr;
    Message* message_ = nullptr;
    Setting* setting_ = nullptr;
    ModeButton* modeButton_ = nullptr;
    float pageWidth_ = 0;
    std::shared_ptr<const K1K4Data> data_;
    int dataIndex_ = 0;
    int correctCount_ = 0, wrongCount_ = 0;
    std::vector<int> curAnswers_;
    AnswerRecord answerRecord_;
    float pageVelocity_ = 0;
    Handle<ui::ValueAnimation> animation_;
    bool isPointerDown_ = false, isChecked_ = false, ignoreMove_ = false;
    Vec2 touchPos_{0}, lastPos_{0};
    double lastMoveMs_ = 0;
    float preValue_ = 0;
    Connections pointerHandlers_, clicks_;
};

/// The screen's root: the pager between spacers for the system bars; loads the bank "k1data".
/// The room a phone's system bars take from the portrait screen: a spacer above the pages for the status bar and one
/// below them for the navigation bar, in panel units. A desktop has neither.
struct SystemBarSpacers {
    float statusBar = 0;
    float navigationBar = 0;
};
/// The status bar is the screen's long side less the safe area's, as the host reports it in pixels; the navigation
/// bar's pixels are turned into panel units across the screen's width.
SystemBarSpacers systemBarSpacers(Vec2 screenPixels, Vec2 panelSize, host::SafeArea safeArea, int navigationBarPixels);

class K1K4View : public ui::ElementBase {
public:
    static constexpr float DefaultNavigationBarHeight = 96;  ///< units, until measured
    K1K4View();
    void Init() override;
    K1K4PageView* pageView() const { return pageView_; }
    float NavigationBarHeight() const { return navigationBarHeight_; }

private:
    K1K4PageView* pageView_ = nullptr;
    std::shared_ptr<const K1K4Data> data_;
    float navigationBarHeight_ = DefaultNavigationBarHeight;
};

/// Registers the screen's element types with the layout factory.
void registerTheoryElements();

}  // namespace vesk::lightsim::k1k4
