#pragma once
/// The styled confirm button of alerts, dialogs and result pages: a positive or negative face, a caption, a bottom
/// line, an optional light sweep and a grey disabled look. And its older sibling that a layout document builds.

#include <functional>
#include <string>

#include "engine/ui/widgets/label.h"
#include "foundation/ui/element_base.h"

namespace vesk::ui {

enum class Attitude : std::uint8_t { Negative = 0, Positive = 1, Invalid = 2 };

class AttitudeButton2 : public ElementBase {
public:
    static constexpr const char* RootUSS = "AttitudeButton";
    static constexpr const char* RootPressedUSS = "AttitudeButton_Pressed";
    static constexpr const char* BGUSS = "AttitudeButton_BG";
    static constexpr const char* BGPositiveUSS = "AttitudeButton_BG_Positive";
    static constexpr const char* BGNegativeUSS = "AttitudeButton_BG_Negative";
    static constexpr const char* Label_USS = "AttitudeButton_Label";
    static constexpr const char* BottomLine_USS = "AttitudeButton_BottomLine";
    static constexpr const char* ShinyUSS = "AttitudeButton_Shiny";
    static constexpr const char* ShinyLightUSS = "AttitudeButton_Shiny_Light";

    static constexpr float kShinyStartX = -200;    ///< panel units left of the button
    static constexpr float kShinyOvershoot = 100;  ///< panel units past its right edge
    static constexpr double kShinySweepMs = 700;
    static constexpr double kShinyPauseMs = 1000;
    static constexpr Colour kDisabledTint{181 / 255.0f, 181 / 255.0f, 181 / 255.0f, 1};

    /// Positive, reporting 0.
    AttitudeButton2();
    explicit AttitudeButton2(int metaData);

    Attitude attitude() const { return attitude_; }
    void SetAttitude(Attitude attitude);
    void SetText(std::string text);
    std::string_view text() const override { return label_ ? label_->text() : std::string_view{}; }
    bool disabled() const { return disabled_; }
    /// Changes the look only: a disabled button still reports clicks. Times in seconds.
    void SetDisabled(bool disabled, bool anim = true, float animTime = 1.0f, float delay = 0.0f);
    int metaData = 0;

    /// Sweeps a light across the face `times` times after `delay` seconds.
    void ShowShinny(int times, float delay);
    void HideShinny();

    std::function<void(int)> clickCallback;

    void Release() override;
    Element* background() const { return background_; }
    Element* shiny() const { return shiny_; }
    bool setAttribute(std::string_view name, std::string_view value) override;

protected:
    void OnPointerDown(PointerEvent&) override { addClass(RootPressedUSS); }
    void OnPointerUp(PointerEvent&) override { removeClass(RootPressedUSS); }
    void OnPointerCancel(PointerEvent&) override { removeClass(RootPressedUSS); }
    void OnClicked(PointerEvent&) override { invokeSlot(clickCallback, metaData); }

private:
    void sweep(int remaining);

    std::string text_;
    Attitude attitude_ = Attitude::Invalid;
    Element* background_ = nullptr;
    Element* bottomLine_ = nullptr;
    Label* label_ = nullptr;
    Element* shiny_ = nullptr;
    bool disabled_ = false;
    Handle<ScheduledItem> sweepStep_;
    Handle<ValueAnimation> sweepAnim_;
};

/// The layout document's button: its parts "Positive", "Negative", "BottomLine" and "Label" come from the document
/// and are found at the first layout; what was set before that is applied then.
class AttitudeButton : public Element {
public:
    static constexpr const char* PointerDownUSS = "AttitudeButtonPressed";
    static constexpr Colour positiveColor{6 / 255.0f, 165 / 255.0f, 6 / 255.0f, 1};
    static constexpr Colour negativeColor{6 / 255.0f, 92 / 255.0f, 6 / 255.0f, 1};
    static constexpr Colour negativeTextColor{253 / 255.0f, 253 / 255.0f, 253 / 255.0f, 1};
    static constexpr Colour positiveTextColor{138 / 255.0f, 84 / 255.0f, 0, 1};

    AttitudeButton();
    void SetAttitude(Attitude attitude);
    void SetText(std::string text);
    Attitude attitude() const { return attitude_; }
    int metaData = -1;
    std::function<void(int)> clickCallback;

private:
    void findParts();
    std::string text_;
    Attitude attitude_ = Attitude::Invalid;
    Element *positive_ = nullptr, *negative_ = nullptr, *bottomLine_ = nullptr;
    Label* label_ = nullptr;
    Connections connections_;
    Connection firstLayout_;
};

}  // namespace vesk::ui
