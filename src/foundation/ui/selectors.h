#pragma once
/// The selecting controls of the kit: tab buttons that a group keeps one of selected, the two-option open/close
/// selectors, the on/off switch and the setting slider with its fill bar.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/slider.h"
#include "foundation/ui/element_base.h"

namespace vesk::ui {

/// A button that can be selected; a `ButtonGroup` listens to `onSelected`.
class GButton {
public:
    virtual ~GButton() = default;
    Signal<> onSelected;
    virtual void SetSelected(bool isAnimation = true, bool callback = true) = 0;
    virtual void SetUnSelected(bool isAnimation = true) = 0;
};

class ModeSelectButton : public Element, public GButton {
public:
    static constexpr const char* SelectedStyle = "ModeButton_Selected";
    static constexpr const char* AnimStyle = "ModeButton_Anim";

    ModeSelectButton();
    void SetSelected(bool isAnimation = true, bool callback = true) override;
    void SetUnSelected(bool isAnimation = true) override;
    void Release() { pointerDown_.disconnect(); }

private:
    Connection pointerDown_;
};

/// Keeps one of its direct children selected: selecting one unselects the others.
class ButtonGroup : public ElementBase {
public:
    ButtonGroup() : ElementBase(true, false, "ButtonGroup") {}
    void Init() override;
    const std::vector<GButton*>& buttons() const { return buttons_; }

private:
    std::vector<GButton*> buttons_;
    Connections connections_;
};

/// What both open/close selectors share: the state, the two halves' colours and their animation.
struct ToggleColours {
    Colour openSelected, openDeselected, closeSelected, closeDeselected;
    Colour openText, closeText;  ///< of the close half when open, and when closed
};

class ToggleLogic {
public:
    static constexpr double kColourAnimMs = 100;
    enum class ButtonEnum { Open = 0, Close = 1 };

    std::function<void(bool)> stateChangeCallback;
    bool isOpened() const { return isOpen_; }

protected:
    void doUpdateState(Element& owner, bool isOpen, bool isAnim);
    void clicked(Element& owner, ButtonEnum button);

    bool isOpen_ = true;
    Element* openBtn_ = nullptr;
    Element* closeBtn_ = nullptr;
    ToggleColours colours_;
    Handle<ValueAnimation> openAnim_, closeAnim_;
};

/// The open/close selector whose halves "OpenBtn" and "CloseBtn" come from its layout document.
class ToggleButton : public Element, public ToggleLogic {
public:
    ToggleButton();
    void setOpened(bool open);
    void DoUpdateState(bool isOpen, bool isAnim = true) { doUpdateState(*this, isOpen, isAnim); }
    void OnClicked(ButtonEnum button) { clicked(*this, button); }

private:
    Connection firstLayout_;
    Connections clicks_;
};

/// The open/close selector that builds its own two labelled halves.
class ToggleButton2 : public ElementBase, public ToggleLogic {
public:
    static constexpr const char* RootUSS = "ToggleButton";
    static constexpr const char* ItemUSS = "ToggleButton--Item";
    static constexpr const char* ItemOpenUSS = "ToggleButton--Item--Open";
    static constexpr const char* ItemCloseUSS = "ToggleButton--Item--Close";

    ToggleButton2();
    ToggleButton2(std::string openText, Colour openSelectedColor, Colour openTextColor, std::string closeText,
                  Colour closeSelectedColor, Colour closeTextColor);
    void setOpened(bool open);
    void DoUpdateState(bool isOpen, bool isAnim = true) { doUpdateState(*this, isOpen, isAnim); }
    using ElementBase::OnClicked;
    void OnClicked(ButtonEnum button) { clicked(*this, button); }
    void Init() override;

private:
    Connections presses_;
};

/// The on/off switch: a knob in a rounded input that slides when the value is true.
class SlideToggle : public Element {
public:
    static constexpr const char* RootUSS = "SlideToggle";
    static constexpr const char* InputUSS = "SlideToggleInput";
    static constexpr const char* Checked = "SlideToggleInput_Checked";
    static constexpr const char* KnobUSS = "SlideToggleKnob";

    explicit SlideToggle(std::string label = {});

    bool value() const { return value_; }
    /// Sets the value and tells `valueChanged` when it changes.
    void setValue(bool value);
    /// Every change of the value passes through here.
    virtual void SetValueWithoutNotify(bool newValue);
    /// Without `anim` the knob jumps: the transitions are off until the next tick.
    void SetValueWithoutNotify(bool newValue, bool anim);
    void ToggleValue() { setValue(!value_); }

    Element& input() const { return *input_; }
    Element& knob() const { return *knob_; }
    Signal<bool> valueChanged;

private:
    bool value_ = false;
    Element* input_;
    Element* knob_;
    Connection click_;
};

/// A slider whose fill bar "slider-progress" shows the value from the low end.
class SettingSlider : public Slider {
public:
    SettingSlider();
    void setValue(float value) { Slider::setValue(value, true); }
    void SetValueWithoutNotify(float newValue);
    Element* progress() const { return progress_; }

private:
    void refresh();
    Element* progress_ = nullptr;
    Connection changed_;
    Connection geometry_;
};

}  // namespace vesk::ui
