/*
 * Builds the alert, toast and dialog forms and the static front ends that raise them. A front
 * end's `Show` goes straight to its live view; with none, it stores the request in a static state
 * object and asks for a `PopupHost`. When the host has opened the layout, its callback finds the
 * view and calls `Attach`, which replays the stored request. The alert and the dialog hide
 * themselves before they run a button's callback, while a toast leaves on a timer and is kept for
 * reuse.
 */
#include "foundation/ui/popups.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "foundation/ui/popup_host.h"

namespace vesk::ui {

namespace {
void setDisplayed(Element& e, bool on) {
    e.setStyle(StyleProperty::Display, StyleValue(static_cast<int>(on ? Display::Flex : Display::None)));
}
void setVisible(Element& e, bool on) {
    e.setStyle(StyleProperty::Visibility, StyleValue(static_cast<int>(on ? Visibility::Visible : Visibility::Hidden)));
}
template <class T>
T* firstOfType(Document& doc) {
    // Covers a layout whose root element is itself the wanted view.
    if (auto* t = dynamic_cast<T*>(&doc.root())) return t;
    return doc.root().findByType<T>();
}
}  // namespace

// ---- Alert ---------------------------------------------------------------------------------------------------

AlertView::AlertView() : ElementBase(true, false, "AlertView") {
    addClass("AlertView");
    background_ = &make<FadableBackgroundView>(kShownOpacity);
    background_->setName("BG");
    background_->clickCallback = [this] {
        // The layer catches the tap either way; when the flag is set, the tap counts as the right
        // button and runs the same callback.
        if (!bgCanBeTouched_) return;
        pressed(true);
    };
    content_ = &make<GradientElement>();
    content_->setName("Content");
    content_->addClass("AlertView_Content");
    auto& contentBg = content_->make<GradientElement>();
    contentBg.setName("ContentBG");
    contentBg.addClass("AlertView_Content_BG");
    contentBg.setPickingMode(PickingMode::Ignore);
    message_ = &content_->make<Label>();
    message_->setName("Message");
    message_->addClass("AlertView_Message");
    auto& buttons = content_->make<Element>();
    buttons.setName("BtnContainer");
    buttons.addClass("AlertView_BtnContainer");
    // The 0 carries no meaning here: the callbacks below ignore their argument and pass their own
    // side to `pressed`.
    leftBtn_ = &buttons.make<AttitudeButton2>(0);
    leftBtn_->setName("LeftBtn");
    leftBtn_->SetAttitude(Attitude::Negative);
    rightBtn_ = &buttons.make<AttitudeButton2>(0);
    rightBtn_->setName("RightBtn");
    rightBtn_->SetAttitude(Attitude::Positive);
    for (auto* b : {leftBtn_, rightBtn_}) b->addClass("AlertView_Btn");
    leftBtn_->clickCallback = [this](int) { pressed(false); };
    rightBtn_->clickCallback = [this](int) { pressed(true); };
    setDisplayed(*this, false);
}

// The one-button form uses the right button alone, so its callback becomes the right one. The left
// callback is cleared, letting go of whatever an earlier two-button alert captured.
void AlertView::Show(std::string message, std::string btnText, bool bgCanBeTouched, Callback callback) {
    message_->setText(std::move(message));
    setDisplayed(*leftBtn_, false);
    rightBtn_->SetText(std::move(btnText));
    leftBtnCallback_ = nullptr;
    rightBtnCallback_ = std::move(callback);
    bgCanBeTouched_ = bgCanBeTouched;
    entrance();
}

void AlertView::Show(std::string message, std::string leftBtnText, std::string rightBtnText, bool bgCanBeTouched,
                     Callback leftBtnCallback, Callback rightBtnCallback) {
    message_->setText(std::move(message));
    // Displayed again explicitly, because an earlier one-button alert may have switched it off.
    setDisplayed(*leftBtn_, true);
    leftBtn_->SetText(std::move(leftBtnText));
    rightBtn_->SetText(std::move(rightBtnText));
    leftBtnCallback_ = std::move(leftBtnCallback);
    rightBtnCallback_ = std::move(rightBtnCallback);
    bgCanBeTouched_ = bgCanBeTouched;
    entrance();
}

void AlertView::entrance() {
    Element* c = content_;
    // Set directly as well, so that the content is not seen at its previous scale before the
    // animation's first step.
    c->setStyle(StyleProperty::Scale, StyleValue(Vec2{kEntranceScale, kEntranceScale}));
    animate<float>(
        kEntranceScale, 1, kEntranceMs,
        [c](const float& v) { c->setStyle(StyleProperty::Scale, StyleValue(Vec2{v, v})); }, TimingFunction::OutQuad);
    setDisplayed(*this, true);
    // On the first show the layer may not be initialised yet; it then stores the fade and starts
    // it in its own `Init`.
    background_->Show(true, true, kBackgroundFadeSeconds);
}

void AlertView::Hide() {
    setDisplayed(*this, false);
}

void AlertView::pressed(bool right) {
    Hide();
    // Through a copy: the callback may raise the next alert, which replaces both callbacks.
    invokeSlot(right ? rightBtnCallback_ : leftBtnCallback_);
}

// The parts are released while they still exist, because `clear` removes them from the view. The
// member pointers are not reset, so `Show` must not be called afterwards.
void AlertView::Release() {
    background_->Release();
    leftBtnCallback_ = nullptr;
    rightBtnCallback_ = nullptr;
    leftBtn_->Release();
    rightBtn_->Release();
    clear();
}

namespace {
// Room for one waiting request: a second `Show` before the host has started overwrites the first
// message. `btnCount` decides which of the view's overloads `Attach` calls.
struct AlertState {
    std::string message, btn1Text, btn2Text;
    Callback btn1Callback, btn2Callback;
    bool bgCanBeTouched = false;
    int btnCount = 1;
    Handle<scene::SceneObject> host;  ///< the kept object that opens the form, once asked for
    Handle<Element> ui;
};
AlertState& alert() {
    static AlertState s;
    return s;
}
/// Asks for the form's host unless one lives; a host goes with its world, and a program made anew asks again.
void askForHost(Handle<scene::SceneObject>& host, const char* name, const char* layout, int order,
                PopupHost::Started started) {
    if (host) return;
    // `create` gives null when no world runs. The handle then stays empty, so the request remains
    // stored and the next `Show` asks again.
    host = Handle<scene::SceneObject>(PopupHost::create(name, layout, order, std::move(started)));
}
}  // namespace

AlertView* Alert::view() {
    // The cast relies on `ui` being filled in `Attach`, which takes an `AlertView&`.
    return static_cast<AlertView*>(alert().ui.get());
}

void Alert::Show(std::string message, std::string btnText, bool bgCanBeTouched, Callback callback) {
    if (auto* ui = view()) {
        ui->Show(std::move(message), std::move(btnText), bgCanBeTouched, std::move(callback));
        return;
    }
    auto& s = alert();
    s.message = std::move(message);
    // With one button, `btn1` ends up as the view's right button; with two, `btn1` is the left and
    // `btn2` the right.
    s.btnCount = 1;
    s.btn1Text = std::move(btnText);
    s.btn1Callback = std::move(callback);
    s.bgCanBeTouched = bgCanBeTouched;
    // Captures nothing: `Attach` reads the state when the host starts, so it shows what was stored
    // last, not what this call passed.
    askForHost(s.host, "Alert", kLayout, kAlertSortingOrder, [](Document& doc) {
        if (auto* v = firstOfType<AlertView>(doc)) Attach(*v);
    });
}

void Alert::Show(std::string message, std::string btn1Text, std::string btn2Text, bool bgCanBeTouched,
                 Callback btn1Callback, Callback btn2Callback) {
    if (auto* ui = view()) {
        ui->Show(std::move(message), std::move(btn1Text), std::move(btn2Text), bgCanBeTouched, std::move(btn1Callback),
                 std::move(btn2Callback));
        return;
    }
    auto& s = alert();
    s.message = std::move(message);
    s.btnCount = 2;
    s.btn1Text = std::move(btn1Text);
    s.btn2Text = std::move(btn2Text);
    s.btn1Callback = std::move(btn1Callback);
    s.btn2Callback = std::move(btn2Callback);
    s.bgCanBeTouched = bgCanBeTouched;
    askForHost(s.host, "Alert", kLayout, kAlertSortingOrder, [](Document& doc) {
        if (auto* v = firstOfType<AlertView>(doc)) Attach(*v);
    });
}

void Alert::Attach(AlertView& view) {
    auto& s = alert();
    s.ui = Handle<Element>(&view);
    // A view that attaches with nothing waiting stays hidden. A message alone or a callback alone
    // is enough to count as a request.
    if (s.message.empty() && !s.btn1Callback && !s.btn2Callback) return;
    // Taken out of the state, so that a later `Attach`, for instance by a new document, does not
    // raise the same alert again.
    auto message = std::exchange(s.message, {});
    if (s.btnCount == 1)
        view.Show(std::move(message), std::move(s.btn1Text), s.bgCanBeTouched, std::exchange(s.btn1Callback, nullptr));
    else
        view.Show(std::move(message), std::move(s.btn1Text), std::move(s.btn2Text), s.bgCanBeTouched,
                  std::exchange(s.btn1Callback, nullptr), std::exchange(s.btn2Callback, nullptr));
}

void Alert::Reset() {
    // Forgets the waiting request and both handles, so the next `Show` goes through `askForHost`
    // again.
    alert() = AlertState{};
}

// ---- Toasts --------------------------------------------------------------------------------------------------

PopupMessageItemView::PopupMessageItemView() : ElementBase(true, false, "PopupMessageItemView") {
    addClass(kRootUss);
    label_ = &make<Label>();
    label_->setName("Text");
    label_->addClass(kTextUss);
    // Transition ends arrive for the entrance as well as the exit. The class test skips those of
    // the entrance; `leaving_` lets through the first of the exit, so if opacity and position both
    // end, the second is ignored.
    transitionEnd_ = transitionEnded.connect([this](StyleProperty) {
        if (hasClass(kShowUss) || !leaving_) return;
        leaving_ = false;  // one end a toast, however many properties its sheet leaves with
        invokeSlot(finishCallback);
    });
}

void PopupMessageItemView::Show(std::string message) {
    message_ = std::move(message);
    // Before `Init` the text is just kept. Adding the class after the first layout gives the
    // transition a laid-out state to start from.
    if (IsInited()) show();
}

void PopupMessageItemView::Init() {
    ElementBase::Init();
    if (!message_.empty()) show();
}

// Adding the class starts the entrance, and removing it after `kShowMs` starts the exit, whose end
// runs `finishCallback`. This depends on the style sheet: if removing the class starts no
// transition, no end is signalled and the toast is not taken out.
void PopupMessageItemView::show() {
    label_->setText(message_);
    leaving_ = false;
    addClass(kShowUss);
    schedule(
        [this] {
            // Set before the class goes, so that an end signalled at once is already accepted.
            leaving_ = true;
            removeClass(kShowUss);
        },
        kShowMs);
}

PopupMessageView::PopupMessageView() : ElementBase(true, false, "PopupMessageView") {
    addClass("PopupMessage");
    container_ = &make<Element>();
    container_->setName("Container");
    container_->addClass("PopupMessageContainer");
    // View and container let touches through to whatever lies behind the toasts.
    setPickingMode(PickingMode::Ignore);
    container_->setPickingMode(PickingMode::Ignore);
}

void PopupMessageView::Show(std::string message) {
    // Before `Init` one text is kept, so of several early calls the last becomes a toast; after
    // it, each call adds its own.
    message_ = std::move(message);
    if (IsInited()) addToast();
}

void PopupMessageView::Init() {
    ElementBase::Init();
    if (!message_.empty()) addToast();
}

void PopupMessageView::addToast() {
    log::info("DoShow");
    std::unique_ptr<Element> item;
    if (!cache_.empty()) {
        // A cached item has been initialised, so its `Show` starts the entrance at once, while a
        // new one waits for its first layout. An item is made only when the cache is empty, so
        // three overlapping toasts need three items, which later ones reuse.
        item = std::move(cache_.front());
        cache_.pop_front();
    } else {
        item = std::make_unique<PopupMessageItemView>();
    }
    auto& toast = static_cast<PopupMessageItemView&>(*item);
    toast.Show(message_);
    // Handles rather than plain pointers: view or item may be destroyed before the transition ends
    // or before the next tick, so both are looked up again inside the scheduled call.
    Handle<Element> self(this);
    Handle<Element> weak(&toast);
    toast.finishCallback = [self, weak] {
        // Taken out on the next tick, not inside the item's own transition handler.
        auto* view = static_cast<PopupMessageView*>(self.get());
        if (!view) return;
        view->schedule(
            [self, weak] {
                auto* v = static_cast<PopupMessageView*>(self.get());
                auto* t = static_cast<PopupMessageItemView*>(weak.get());
                if (v && t) v->remove(*t);
            },
            0);
    };
    container_->add(std::move(item));
}

void PopupMessageView::remove(PopupMessageItemView& item) {
    // An item already taken out no longer has this parent, so a repeated call does nothing and
    // cannot put it in the cache twice.
    if (item.parent() != container_) return;
    // Ownership passes from the container to the cache, which keeps the item alive until
    // `addToast` takes it.
    cache_.push_back(item.removeFromParent());
    log::info("Remove, current count {}", container_->childCount());
}

namespace {
struct MessageState {
    std::string message;
    Handle<scene::SceneObject> host;  ///< the kept object that opens the form, once asked for
    Handle<Element> ui;
};
MessageState& toasts() {
    static MessageState s;
    return s;
}
}  // namespace

void PopupMessage::Show(std::string message) {
    auto& s = toasts();
    if (auto* ui = static_cast<PopupMessageView*>(s.ui.get())) {
        ui->Show(std::move(message));
        return;
    }
    s.message = std::move(message);
    askForHost(s.host, "PopupMessage", kLayout, kPopupMessageSortingOrder, [](Document& doc) {
        // Found by element name, not by type as the other forms are. Unless the element named
        // "Root" is a `PopupMessageView`, nothing attaches and the message stays stored.
        auto* root = doc.root().find("Root");
        if (auto* v = dynamic_cast<PopupMessageView*>(root)) Attach(*v);
    });
}

void PopupMessage::Attach(PopupMessageView& view) {
    auto& s = toasts();
    s.ui = Handle<Element>(&view);
    // Emptied as it is shown, so that a view attached later does not repeat it.
    if (!s.message.empty()) view.Show(std::exchange(s.message, {}));
}

void PopupMessage::Reset() {
    toasts() = MessageState{};
}

// ---- Dialog --------------------------------------------------------------------------------------------------

PopupWindowView::PopupWindowView() : Element("PopupWindowView") {
    addClass("PopupWindow");
    content_ = &make<Element>();
    content_->setName("Content");
    content_->addClass("Background");
    title_ = &content_->make<Label>("Title");
    title_->setName("title");
    title_->addClass("Title");
    message_ = &content_->make<Label>("Message");
    message_->setName("message");
    message_->addClass("Message");
    auto& buttons = content_->make<Element>();
    buttons.setName("ButtonContainer");
    buttons.addClass("ButtonContainer");
    cancelBtn_ = &buttons.make<AttitudeButton2>(0);
    cancelBtn_->SetAttitude(Attitude::Negative);
    cancelBtn_->SetText("取消");
    agreeBtn_ = &buttons.make<AttitudeButton2>(0);
    agreeBtn_->SetAttitude(Attitude::Positive);
    agreeBtn_->SetText("确定");
    cancelBtn_->clickCallback = [this](int) { pressed(false); };
    agreeBtn_->clickCallback = [this](int) { pressed(true); };
    // Uses visibility where the alert uses display, so the dialog keeps its layout while hidden.
    setVisible(*this, false);
}

void PopupWindowView::Reset() {
    if (auto* a = posAnim_.get()) a->stop();
    posAnim_.reset();
}

void PopupWindowView::Show(std::string title, std::string message, std::string ok, std::string cancel) {
    // Stops a slide that is still running; otherwise two animations would write the content's
    // translation at the same time.
    Reset();
    title_->setText(std::move(title));
    message_->setText(std::move(message));
    agreeBtn_->SetText(std::move(ok));
    cancelBtn_->SetText(std::move(cancel));
    setVisible(*this, true);
    Element* c = content_;
    // The horizontal part is read once and kept, so the slide changes the vertical part alone.
    auto pos = c->style().pair(StyleProperty::Translate);
    auto at = [c, pos](float y) {
        c->setStyle(StyleProperty::Translate, StyleValue(LengthPair{pos.x, Length::px(y)}));
    };
    // Moves the content to the start of the slide at once, so that it is not seen at its resting
    // place first.
    at(kHiddenY);
    posAnim_ = animate<float>(kHiddenY, 0, kSlideMs, at, TimingFunction::OutBack);
    addClass(kShowedUss);
}

void PopupWindowView::Hide() {
    removeClass(kShowedUss);
    setVisible(*this, false);
}

void PopupWindowView::pressed(bool agree) {
    log::info("{}", agree ? "Agreeed" : "Canceled");
    // Hidden first, so that a callback that raises the next dialog is not hidden after it.
    Hide();
    // These are the functions that `Attach` installs, which in turn run the caller's callbacks
    // from the shared state.
    invokeSlot(agree ? agreeCallback : cancelCallback);
}

namespace {
// The callbacks stay here even when a view is live, unlike the alert's, which move into the view.
// `windowData` holds texts just while they wait for one.
struct DialogState {
    PopupWindow::WindowData windowData;
    Callback successCallback, failCallback;
    bool isShow = false;
    Handle<scene::SceneObject> host;  ///< the kept object that opens the form, once asked for
    Handle<Element> ui;
};
DialogState& dialog() {
    static DialogState s;
    return s;
}
}  // namespace

void PopupWindow::Show(std::string title, std::string message, std::string ok, std::string cancel,
                       Callback successCallback, Callback failCallback) {
    auto& s = dialog();
    // Drops texts still waiting from an earlier call, so that a later `Attach` does not show them.
    s.windowData.reset();
    s.successCallback = std::move(successCallback);
    s.failCallback = std::move(failCallback);
    if (auto* ui = static_cast<PopupWindowView*>(s.ui.get())) {
        ui->Show(std::move(title), std::move(message), std::move(ok), std::move(cancel));
    } else {
        s.windowData = {std::move(title), std::move(message), std::move(ok), std::move(cancel)};
        askForHost(s.host, "PopupWindow", kLayout, kPopupWindowSortingOrder, [](Document& doc) {
            if (auto* v = firstOfType<PopupWindowView>(doc)) Attach(*v);
        });
    }
    // Set even while the dialog still waits for its host, so `isShow` means asked for and not yet
    // answered. A button press or `Reset` clears it.
    s.isShow = true;
}

void PopupWindow::Show(std::string title, std::string message, Callback successCallback, Callback failCallback) {
    Show(std::move(title), std::move(message), "确定", "取消", std::move(successCallback), std::move(failCallback));
}

bool PopupWindow::isShow() {
    return dialog().isShow;
}

void PopupWindow::Attach(PopupWindowView& view) {
    auto& s = dialog();
    s.ui = Handle<Element>(&view);
    // Each callback is copied before it runs and `isShow` cleared first: it may raise the next dialog.
    view.agreeCallback = [] {
        auto& d = dialog();
        d.isShow = false;
        auto done = d.successCallback;
        if (done) done();
    };
    view.cancelCallback = [] {
        auto& d = dialog();
        d.isShow = false;
        auto done = d.failCallback;
        if (done) done();
    };
    if (s.windowData.valid()) {
        // The texts leave the state before the view shows them, so they are replayed once. The
        // callbacks stay behind for the buttons.
        auto data = std::exchange(s.windowData, {});
        view.Show(std::move(data.title), std::move(data.message), std::move(data.ok), std::move(data.cancel));
    }
}

void PopupWindow::Reset() {
    // Clears the callbacks and `isShow` too. A view still on screen can be pressed afterwards: it
    // hides, finds no callback and runs nothing.
    dialog() = DialogState{};
}

}  // namespace vesk::ui
