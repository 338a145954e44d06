#include "lobby/ui/rating_view.h"

#include <string>

#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/text_field.h"
#include "foundation/ui/animated_row.h"
#include "foundation/ui/attitude_button.h"
#include "foundation/windows/ui_utils.h"

namespace vesk::ui {

namespace {
std::string uss(const char* suffix) {
    return std::string(RatingView::kRootUss) + "_" + suffix;
}

/// The prompt's handle on a popup; closing takes the popup off at the end of the frame.
class RatingPopupHandle : public services::RatingPopup {
public:
    explicit RatingPopupHandle(RatingView& view) : view_(&view) {}
    void close() override {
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
    content_ = &part(*this, "Content", "Content");
    auto& bg = content_->make<GradientElement>();
    bg.setName("BG");
    bg.addClass(uss("BG"));
    auto& title = content_->make<Label>("喜欢Vesk学车吗？");
    title.setName("Title");
    title.addClass(uss("Title"));
    part(*content_, "Line", "Line");
    auto& close = part(*content_, "Close", "CloseBtn");
    connections_ += close.on(PointerEventType::Click, [this](PointerEvent& e) {
        e.stopPropagation();
        report(services::RatingElement::Close);
    });

    auto& holder = part(*content_, "Holder", "EleContainer");
    main_ = &part(holder, "MainContainer", "MainContainer");
    auto& desc = main_->make<Label>("满分通过！您的认可是我们做好产品最大的动力。");
    desc.setName("MainDesc");
    desc.addClass(uss("MainDesc"));
    auto& buttons = part(*main_, "MainBtns", "MainBtns");
    auto button = [&](const char* name, const char* iconUss, const char* caption) -> Element& {
        auto& item = part(buttons, name, "BtnItem");
        part(item, name, iconUss);
        auto& label = item.make<Label>(caption);
        label.addClass(uss("BtnItemLabel"));
        label.setPickingMode(PickingMode::Ignore);
        return item;
    };
    auto& roastBtn = button("Roast", "RoastBtn", "吐下槽");
    auto& thumbsBtn = button("ThumbsUp", "ThumbsUpBtn", "点个赞");
    connections_ += roastBtn.on(PointerEventType::Click, [this](PointerEvent& e) {
        e.stopPropagation();
        ShowRoast();
    });
    connections_ += thumbsBtn.on(PointerEventType::Click, [this](PointerEvent& e) {
        e.stopPropagation();
        report(services::RatingElement::Rating);
    });

    roast_ = &part(holder, "RoastContainer", "RoastContainer");
    auto& roastLabel = roast_->make<Label>("说说哪里用得不顺手：");
    roastLabel.addClass(uss("RoastLabel"));
    input_ = &roast_->make<TextField>();
    input_->setName("InputText");
    input_->addClass(uss("InputText"));
    input_->setMultiline(true);
    auto& bottom = part(*roast_, "BottomBtns", "BottomBtns");
    auto& cancel = bottom.make<AttitudeButton2>();
    cancel.addClass(uss("BottomBtn"));
    cancel.SetAttitude(Attitude::Negative);
    cancel.SetText("取消");
    cancel.clickCallback = [this](int) { report(services::RatingElement::Close); };
    auto& submit = bottom.make<AttitudeButton2>();
    submit.addClass(uss("BottomBtn"));
    submit.SetAttitude(Attitude::Positive);
    submit.SetText("提交");
    submit.clickCallback = [this](int) { report(services::RatingElement::SubmitRoast); };
    UIUtils::Show(roast_, false);
    // Taps on the dim background go no further.
    connections_ += on(PointerEventType::Click, [](PointerEvent& e) { e.stopPropagation(); });
}

Element& RatingView::part(Element& parent, const char* name, const char* suffix) {
    auto& e = parent.make<Element>();
    e.setName(name);
    e.addClass(uss(suffix));
    return e;
}

void RatingView::Init() {
    ElementBase::Init();
    addClass(uss("Show"));
    content_->addClass(uss("Content_Show"));
}

void RatingView::ShowRoast() {
    UIUtils::Show(roast_, true);
    Handle<RatingView> self(this);
    schedule(
        [self] {
            if (auto* v = self.get()) UIUtils::Show(v->main_, false);
        },
        kFormSwapMs);
}

void RatingView::report(services::RatingElement element) {
    auto events = events_;
    std::string roast(input_->text());
    if (events) events(element, roast);
}

void RatingView::Release() {
    events_ = nullptr;
    connections_.clear();
}

services::OpenRatingPopup ratingPopupOn(Element& host) {
    Handle<Element> target(&host);
    return [target](services::RatingEvents events) -> std::shared_ptr<services::RatingPopup> {
        auto* h = target.get();
        if (!h) return nullptr;
        auto& view = h->make<RatingView>(std::move(events));
        return std::make_shared<RatingPopupHandle>(view);
    };
}

}  // namespace vesk::ui
