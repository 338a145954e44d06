#pragma once
/// The small overlays of the driving screen that carry text and timing to the learner: the notice before a
/// demonstration starts (which can be switched off for good), the demonstration's caption, its play-speed control,
/// a pulsing warning text and the seconds left of a timed item. The screen makes the optional ones on first use.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/ui/widgets/check_box.h"
#include "engine/ui/widgets/label.h"
#include "foundation/ui/element_base.h"

namespace vesk {

/// The notice before a demonstration: a tap anywhere but on its check box starts the demonstration.
class EduBeginTip : public ui::ElementBase {
public:
    static constexpr std::string_view RootUSS = "EduBeginTip";
    static constexpr std::string_view ContainerUSS = "EduBeginTip_Container";
    static constexpr std::string_view LabelUSS = "EduBeginTip_MainText";
    static constexpr std::string_view ToggleUSS = "EduBeginTip_Toggle";
    static constexpr std::string_view kMainText = "教学模式车辆自动行驶，点击任意位置继续";
    static constexpr std::string_view kToggleText = "我已了解，不再提示";

    EduBeginTip();
    void Release() override;

    ui::CheckBox* toggle() const { return toggle_.get(); }
    std::function<void()> clickCallback;

protected:
    void OnClicked(ui::PointerEvent& e) override;

private:
    Handle<ui::CheckBox> toggle_;
    Connection changed_, toggleClick_;
};

/// The demonstration's caption line; touches pass through it.
class EducationTextView : public ui::Element {
public:
    static constexpr std::string_view RootUSS = "EducationText";
    static constexpr std::string_view LabelUSS = "EducationLabel";

    EducationTextView();
    /// A backslash followed by "n" breaks the line.
    void SetText(std::string_view text);
    /// The caption alpha of the demonstration; kept, not shown (captions do not fade).
    float textAlpha() const { return textAlpha_; }
    void textAlpha(float alpha) { textAlpha_ = alpha; }
    /// Applies an alpha to the caption's text colour.
    void SetAlpha(float alpha);
    void Release() {}

    ui::Label* label() const { return label_.get(); }

private:
    Handle<ui::Label> label_;
    float textAlpha_ = 1;
};

/// The button of the play-speed control, showing the speed in use.
class PersistBtn : public ui::ElementBase {
public:
    static constexpr std::string_view RootUSS = "PersisiBtn";
    static constexpr std::string_view LabelUSS = "SpeedItemLabel";

    PersistBtn();
    void SetSpeed(float speed, std::string speedStr);
    void Release() override;
    ui::Label* label() const { return label_.get(); }
    std::function<void()> clickCallback;

protected:
    void OnClicked(ui::PointerEvent&) override;

private:
    Handle<ui::Label> label_;
};

/// One speed to choose.
class SpeedItem : public ui::ElementBase {
public:
    static constexpr std::string_view RootUSS = "SpeedItem";
    static constexpr std::string_view RootSelectedUSS = "SpeedItemSelected";
    static constexpr std::string_view LabelUSS = "SpeedItemLabel";

    SpeedItem(float speed, std::string speedStr);
    void SetSelected(bool selected);
    void Release() override;

    float speed() const { return speed_; }
    const std::string& speedStr() const { return speedStr_; }
    std::function<void(float, const std::string&)> clickCallback;

protected:
    void OnClicked(ui::PointerEvent&) override;

private:
    float speed_;
    std::string speedStr_;
};

/// The play-speed control of a demonstration, 0.75x to 2.0x: a button that opens the choices.
class PlaySpeedView : public ui::ElementBase {
public:
    static constexpr std::string_view RootUSS = "PlaySpeedView";
    static constexpr std::string_view PopupContentUSS = "PopupContent";
    struct Choice {
        float speed;
        std::string_view text;
    };
    static constexpr Choice kChoices[] = {
        {0.75f, "0.75x"}, {1.0f, "1.0x"}, {1.25f, "1.25x"}, {1.5f, "1.5x"}, {2.0f, "2.0x"}};

    PlaySpeedView();
    void ShowPopup();
    void HidePopup();
    void PopupItemClicked(float speed, const std::string& speedStr);
    void Release() override;

    float curSpeed() const { return curSpeed_; }
    PersistBtn* persistBtn() const { return persistBtn_.get(); }
    ui::Element* popupContent() const { return popupContent_.get(); }
    std::vector<SpeedItem*> items() const;
    std::function<void(float)> speedChangeCallback;

private:
    Handle<PersistBtn> persistBtn_;
    Handle<ui::Element> popupContent_;
    std::vector<Handle<SpeedItem>> items_;
    float curSpeed_ = 1;
};

/// A warning text that pulses in a given colour while it is shown.
class AttentionTextView : public ui::Element {
public:
    static constexpr float kPulseScale = 1.5f;
    static constexpr float kPulseSeconds = 0.6f;

    AttentionTextView();
    void SetTextAndColor(std::string text, ui::Colour color);
    bool visible() const;
    /// Shown, the pulse starts from the label's current scale; hidden, it stops where it is.
    void visible(bool shown);
    void Release();

    ui::Label* label() const { return label_.get(); }
    bool pulsing() const { return tweener_ && tweener_->active(); }

private:
    void firstLayout();
    void startPulse();
    void stopPulse();

    std::string text_;
    ui::Colour color_{1, 1, 1, 1};
    Handle<ui::Label> label_;
    Handle<animation::Tween> tweener_;
    Connection layout_;
};

/// The seconds left of a timed item, "倒计时:5s".
class CountDownView : public ui::Element {
public:
    static constexpr std::string_view RootUSS = "CountDown";
    static constexpr std::string_view LabelUSS = "CountDownLabel";

    CountDownView();
    void SetTime(int seconds);
    bool visible() const;
    void visible(bool shown);
    void Release() {}
    ui::Label* label() const { return label_.get(); }

private:
    Handle<ui::Label> label_;
    int preTime_ = -1;
};

}  // namespace vesk
