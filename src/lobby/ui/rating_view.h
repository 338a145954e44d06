#pragma once
/// The store-rating popup over the lesson list: "点个赞" and "吐下槽", and behind the second a short feedback form.
/// It enters by style transitions into its "_Show" classes once laid out; the rating prompt decides what the
/// answers do.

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
    static constexpr double kFormSwapMs = 100;

    explicit RatingView(services::RatingEvents events = {});
    void Init() override;
    void Release() override;

    /// Switches from the question to the feedback form.
    void ShowRoast();
    TextField& input() const { return *input_; }

private:
    Element& part(Element& parent, const char* name, const char* suffix);
    void report(services::RatingElement element);

    services::RatingEvents events_;
    Element* content_;
    Element* main_;
    Element* roast_;
    TextField* input_;
    Connections connections_;
};

/// Opens the popup on `host` as the rating prompt asks; `close` takes it off the screen.
services::OpenRatingPopup ratingPopupOn(Element& host);

}  // namespace vesk::ui
