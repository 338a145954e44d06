#pragma once
/// The three app-wide message forms, each raised from anywhere with one static call: a modal alert with one or two
/// buttons over a dimmed background, stacking toasts that stay 1500 ms each, and a confirmation dialog that slides
/// in from above. Each form's host is made by the first call and serves every later one; a request made before
/// the host has started waits (the latest one only) and is shown when it starts.

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/widgets/label.h"
#include "foundation/ui/animated_row.h"
#include "foundation/ui/attitude_button.h"
#include "foundation/ui/popup_view_base.h"

namespace vesk::ui {

using Callback = std::function<void()>;

class AlertView : public ElementBase {
public:
    static constexpr float kShownOpacity = 0.6f;
    static constexpr double kEntranceMs = 150;
    static constexpr float kEntranceScale = 0.6f;
    static constexpr float kBackgroundFadeSeconds = 1;

    AlertView();
    void Show(std::string message, std::string btnText, bool bgCanBeTouched, Callback callback);
    void Show(std::string message, std::string leftBtnText, std::string rightBtnText, bool bgCanBeTouched,
              Callback leftBtnCallback, Callback rightBtnCallback);
    void Hide();
    void Release() override;

    AttitudeButton2& leftBtn() const { return *leftBtn_; }
    AttitudeButton2& rightBtn() const { return *rightBtn_; }
    FadableBackgroundView& background() const { return *background_; }
    Label& message() const { return *message_; }

private:
    void entrance();
    void pressed(bool right);

    FadableBackgroundView* background_;
    Element* content_;
    Label* message_;
    AttitudeButton2 *leftBtn_, *rightBtn_;
    Callback leftBtnCallback_, rightBtnCallback_;
    bool bgCanBeTouched_ = false;
};

class Alert {
public:
    static constexpr const char* kLayout = "ui/popups/alert.xml";

    /// One button, the positive one on the right.
    static void Show(std::string message, std::string btnText, bool bgCanBeTouched, Callback callback);
    /// The left (negative) and right (positive) buttons.
    static void Show(std::string message, std::string btn1Text, std::string btn2Text, bool bgCanBeTouched,
                     Callback btn1Callback, Callback btn2Callback);
    /// What the host does when it starts: takes the view and shows the kept request.
    static void Attach(AlertView& view);
    /// Forgets the view and any kept request, as at the start of the process.
    static void Reset();
    static AlertView* view();
};

class PopupMessageItemView : public ElementBase {
public:
    static constexpr double kShowMs = 1500;
    static constexpr const char* kRootUss = "PopupMessageItem";
    static constexpr const char* kShowUss = "PopupMessageItem_Show";
    static constexpr const char* kTextUss = "PopupMessageText";

    PopupMessageItemView();
    void Show(std::string message);
    void Init() override;
    Callback finishCallback;
    Label& label() const { return *label_; }

private:
    void show();
    Label* label_;
    std::string message_;
    bool leaving_ = false;
    Connection transitionEnd_;
};

class PopupMessageView : public ElementBase {
public:
    PopupMessageView();
    void Show(std::string message);
    void Init() override;
    Element& container() const { return *container_; }
    std::size_t cached() const { return cache_.size(); }

private:
    void addToast();
    void remove(PopupMessageItemView& item);
    Element* container_;
    std::deque<std::unique_ptr<Element>> cache_;
    std::string message_;
};

class PopupMessage {
public:
    static constexpr const char* kLayout = "ui/popups/popup_message.xml";
    static void Show(std::string message);
    /// What the host does when it starts.
    static void Attach(PopupMessageView& view);
    static void Reset();
};

class PopupWindowView : public Element {
public:
    static constexpr float kHiddenY = -810;  ///< panel units above its place
    static constexpr double kSlideMs = 400;
    static constexpr const char* kShowedUss = "PopupWindowShowed";

    PopupWindowView();
    void Show(std::string title, std::string message, std::string ok, std::string cancel);
    void Hide();
    Callback agreeCallback, cancelCallback;

    AttitudeButton2& agreeBtn() const { return *agreeBtn_; }
    AttitudeButton2& cancelBtn() const { return *cancelBtn_; }
    Element& content() const { return *content_; }
    Label& title() const { return *title_; }

private:
    void Reset();
    void pressed(bool agree);
    Element* content_;
    Label *title_, *message_;
    AttitudeButton2 *agreeBtn_, *cancelBtn_;
    Handle<ValueAnimation> posAnim_;
};

class PopupWindow {
public:
    static constexpr const char* kLayout = "ui/popups/popup_window.xml";

    struct WindowData {
        std::string title, message, ok, cancel;
        bool valid() const { return !title.empty() || !message.empty(); }
        void reset() {
            title.clear();
            message.clear();
        }
    };

    static void Show(std::string title, std::string message, std::string ok, std::string cancel,
                     Callback successCallback, Callback failCallback);
    static void Show(std::string title, std::string message, Callback successCallback, Callback failCallback);
    /// From a `Show` until one of the dialog's buttons is pressed.
    static bool isShow();
    static void Attach(PopupWindowView& view);
    static void Reset();
};

}  // namespace vesk::ui
