#pragma once
/// The store-rating popup over the lesson list: "您觉得 Vesk学车 怎么样?" with "吐下槽" and "点个赞", and behind the
/// first a short feedback form. It enters by style transitions into its "_Show" classes once laid out; the rating
/// prompt decides what the answers do.

#include <functional>
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "foundation/ui/element_base.h"
#include "services/rating.h"

namespace vesk::ui {

class TextField;

class RatingView : public ElementBase {
public:
    static constexpr const char* kRootUss = "RatingView";
    static constexpr const char* kTitle = "温馨提示";
    static constexpr const char* kQuestion = "您觉得 Vesk学车 怎么样?";
    static constexpr const char* kRoastPrompt = "请输入您的反馈:";
    static constexpr double kFormSwapMs = 100;
    static constexpr double kShrinkDelayMs = 70;  ///< the form fades before the container shrinks back
    static constexpr float kFormHeightRatio = 1.5f;

    explicit RatingView(services::RatingEvents events = {});
    void Init() override;
    void Release() override;

    /// Opens the feedback form in place of the question (true), or goes back to the question (false). The form is
    /// built on first use and keeps its text.
    void ShowRoastView(bool show);
    /// The form's text field; none before the form was first opened.
    TextField* input() const { return input_; }

private:
    Element& part(Element& parent, const char* name, const char* suffix);
    void buildRoastForm();
    void report(services::RatingElement element);

    services::RatingEvents events_;
    Element* content_;
    Element* main_;
    Element* elements_;
    Element* roast_ = nullptr;
    TextField* input_ = nullptr;
    float mainContainerInitialHeight_ = 0;
    Connections connections_;
};

/// A place for the feedback form in a layout document; it does nothing of its own.
class RoastView : public ElementBase {
public:
    RoastView() : ElementBase(true, false, "RoastView") {}
};

/// Where a layout would put the host's verification-code input; it only tells where it lies each time it moves.
class VerificationCode : public ElementBase {
public:
    VerificationCode() : ElementBase(false, false, "VerificationCode") {}
    void Init() override;
};

/// Opens the popup on `host` as the rating prompt asks; `close` takes it off the screen.
services::OpenRatingPopup ratingPopupOn(Element& host);

}  // namespace vesk::ui
