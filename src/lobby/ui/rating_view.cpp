/*
 * Builds the rating popup, swaps its question for a feedback form and back, and passes the answers
 * to the handler given at construction. The popup does not close itself on an answer: report only
 * calls the handler, and whoever holds the RatingPopup handle takes the view down through close.
 * The swap runs as two opposite fades plus a change of the container's height, which starts from
 * the height measured in Init. The opener made by ratingPopupOn ties these together, creating the
 * view on a host and returning its handle.
 */
#include "lobby/ui/rating_view.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/text_field.h"
#include "foundation/audio/click_audio.h"
#include "foundation/ui/animated_row.h"
#include "foundation/ui/attitude_button.h"
#include "foundation/windows/ui_utils.h"

namespace vesk::ui {

namespace {
std::string uss(const char* suffix) {
    // The suffix Content gives the class RatingView_Content, and Content_Show gives
    // RatingView_Content_Show.
    return std::string(RatingView::kRootUss) + "_" + suffix;
}

void playClick() {
    // Without a click player the press simply stays silent.
    if (auto* audio = ClickAudio::Instance()) audio->Play(ClickAudio::Type::Main);
}

/// Fades `e` from one opacity to the other; it is displayed for the fade and stays displayed only when `keep`.
void fade(Element& e, float from, float to, bool keep) {
    // Displayed before the animation starts, since an element that was hidden by an earlier fade
    // would otherwise not be seen fading in.
    UIUtils::Show(&e, true);
    e.setStyle(StyleProperty::Opacity, from);
    auto* self = &e;  // the animation ends with its element
    auto animation = e.animate<float>(
        from, to, RatingView::kFormSwapMs, [self](const float& v) { self->setStyle(StyleProperty::Opacity, v); },
        TimingFunction::Linear);
    if (auto* a = animation.get())
        a->onCompleted([self, to, keep] {
            // Pins the exact end value, then takes a faded-out element off the display so that it
            // no longer covers the part that replaced it.
            self->setStyle(StyleProperty::Opacity, to);
            UIUtils::Show(self, keep);
        });
}

/// The prompt's handle on a popup; closing takes the popup off at the end of the frame.
class RatingPopupHandle : public services::RatingPopup {
public:
    explicit RatingPopupHandle(RatingView& view) : view_(&view) {}
    void close() override {
        // The view may already be gone, and after the first close the handle is reset, so a
        // further call does nothing.
        if (auto* v = view_.get()) {
            v->Release();
            v->destroy();
        }
        view_.reset();
    }

private:
    Handle<RatingView> view_;
};
}  // namespace

RatingView::RatingView(services::RatingEvents events)
    : ElementBase(true, false, "RatingView"), events_(std::move(events)) {
    addClass(kRootUss);
    // Taps on the dim background, and on the card around its buttons, go no further.
    connections_ += on(PointerEventType::Click, [](PointerEvent& e) { e.stopPropagation(); });
    content_ = &part(*this, "Content", "Content");
    connections_ += content_->on(PointerEventType::Click, [](PointerEvent& e) { e.stopPropagation(); });
    auto& bg = content_->make<GradientElement>();
    bg.setName("BG");
    bg.addClass(uss("BG"));
    bg.setPickingMode(PickingMode::Ignore);
    auto& title = content_->make<Label>(kTitle);
    title.setName("Title");
    title.addClass(uss("Title"));
    part(*content_, "Line", "Line");

    main_ = &part(*content_, "MainContainer", "MainContainer");
    elements_ = &part(*main_, "ElementsContainer", "EleContainer");
    auto& desc = elements_->make<Label>(kQuestion);
    desc.setName("MainDesc");
    desc.addClass(uss("MainDesc"));
    auto& buttons = part(*elements_, "MainBtns", "MainBtns");
    // Returns the inner element that takes the click, not the item around it. The caption is a
    // sibling of that element and ignores picking, so it does not catch taps itself.
    auto button = [&](const char* name, const char* buttonUss, const char* caption) -> Element& {
        auto& item = part(buttons, "BtnItem", "BtnItem");
        auto& pressed = part(item, name, buttonUss);
        auto& label = item.make<Label>(caption);
        label.setName("Label");
        label.addClass(uss("BtnItemLabel"));
        label.setPickingMode(PickingMode::Ignore);
        return pressed;
    };
    auto& roastBtn = button("Roast", "RoastBtn", "吐下槽");
    auto& thumbsBtn = button("ThumbsUp", "ThumbsUpBtn", "点个赞");
    connections_ += roastBtn.on(PointerEventType::Click, [this](PointerEvent& e) {
        e.stopPropagation();
        playClick();
        // Opening the form is handled inside the view; the handler hears nothing until a later
        // answer.
        ShowRoastView(true);
    });
    connections_ += thumbsBtn.on(PointerEventType::Click, [this](PointerEvent& e) {
        e.stopPropagation();
        playClick();
        report(services::RatingElement::Rating);
    });

    auto& close = part(*content_, "Close", "CloseBtn");
    connections_ += close.on(PointerEventType::Click, [this](PointerEvent& e) {
        e.stopPropagation();
        playClick();
        report(services::RatingElement::Close);
    });
}

// Creates a named child whose style class carries the popup's prefix; the element name itself
// stays without it.
Element& RatingView::part(Element& parent, const char* name, const char* suffix) {
    auto& e = parent.make<Element>();
    e.setName(name);
    e.addClass(uss(suffix));
    return e;
}

void RatingView::buildRoastForm() {
    roast_ = &part(*main_, "RoastEleContainer", "RoastContainer");
    auto& label = roast_->make<Label>(kRoastPrompt);
    label.setName("RoastLabel");
    label.addClass(uss("RoastLabel"));
    input_ = &roast_->make<TextField>();
    input_->setName("RoastText");
    input_->addClass(uss("InputText"));
    input_->setMultiline(true);
    auto& bottom = part(*roast_, "BottomBtns", "BottomBtns");
    auto& back = bottom.make<AttitudeButton2>();
    back.setName("ReturnBtn");
    back.addClass(uss("BottomBtn"));
    back.SetAttitude(Attitude::Negative);
    back.SetText("返回");
    // These two buttons report through clickCallback and not through connections_, so clearing the
    // connections does not detach them.
    back.clickCallback = [this](int) {
        playClick();
        ShowRoastView(false);
    };
    auto& submit = bottom.make<AttitudeButton2>();
    submit.setName("SubmitBtn");
    submit.addClass(uss("BottomBtn"));
    submit.SetAttitude(Attitude::Positive);
    submit.SetText("提交");
    submit.clickCallback = [this](int) {
        playClick();
        report(services::RatingElement::SubmitRoast);
    };
    // Starts hidden, because ShowRoastView fades it in right after building it.
    UIUtils::Show(roast_, false);
}

void RatingView::Init() {
    ElementBase::Init();
    // The height is measured before any swap, while the question fills the container; both target
    // heights are computed from it.
    mainContainerInitialHeight_ = main_->layout().height;
    // Added here and not in the constructor, so that the style change happens on an element that
    // already exists without these classes and can run as a transition.
    addClass(uss("Show"));
    content_->addClass(uss("Content_Show"));
}

void RatingView::ShowRoastView(bool show) {
    log::info("ShowRoastView: {}", show);
    if (show && !roast_) buildRoastForm();
    // Question and form fade in opposite directions: with show true the question goes from 1 to 0
    // and the form from 0 to 1. Going back before the form exists fades only the question.
    fade(*elements_, show ? 1.0f : 0.0f, show ? 0.0f : 1.0f, !show);
    if (roast_) fade(*roast_, show ? 0.0f : 1.0f, show ? 1.0f : 0.0f, show);

    // The container grows for the form at once, and shrinks back only once the form has mostly faded.
    const float from = main_->layout().height;
    // With an initial height of 200, opening aims at 300 and going back aims at 200.
    const float to = show ? kFormHeightRatio * mainContainerInitialHeight_ : mainContainerInitialHeight_;
    // The width is fixed at its present value, so the swap alters only the height.
    main_->setStyle(StyleProperty::Width, Length::px(main_->layout().width));
    auto* m = main_;
    // The start height is copied when ShowRoastView runs, so the delayed shrink begins from the
    // height measured then. It starts after 70 ms and takes 100, ending about 170 ms after the
    // press.
    auto resize = [m, from, to] {
        m->animate<float>(
            from, to, kFormSwapMs, [m](const float& h) { m->setStyle(StyleProperty::Height, Length::px(h)); },
            TimingFunction::Linear);
    };
    if (show)
        resize();
    else
        main_->schedule(resize, kShrinkDelayMs);
}

void RatingView::report(services::RatingElement element) {
    // The handler may close the popup, and Release then clears events_ in the middle of the call;
    // the copy keeps the running function alive.
    auto events = events_;
    // The text goes along with every answer: after typing, going back and pressing the thumbs-up,
    // the handler still receives it. It is empty if the form was never built.
    std::string roast(input_ ? std::string(input_->text()) : std::string());
    if (events) events(element, roast);
}

void RatingView::Release() {
    // With the handler cleared, report finds nothing to call, even if a form button still fires.
    events_ = nullptr;
    connections_.clear();
}

void VerificationCode::Init() {
    ElementBase::Init();
    const auto box = layout();
    log::info("Verification Code Transformation: {},{} {}, {}", box.x, box.y, box.width, box.height);
}

services::OpenRatingPopup ratingPopupOn(Element& host) {
    // The opener may be called after the host has gone, so it holds a handle and returns null in
    // that case.
    Handle<Element> target(&host);
    return [target](services::RatingEvents events) -> std::shared_ptr<services::RatingPopup> {
        auto* h = target.get();
        if (!h) return nullptr;
        auto& view = h->make<RatingView>(std::move(events));
        view.setName("RatingView");
        return std::make_shared<RatingPopupHandle>(view);
    };
}

}  // namespace vesk::ui
