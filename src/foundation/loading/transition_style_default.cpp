/*
 * Builds the loading screen's element tree once, in the constructor, and keeps pointers to the
 * parts that change later. UpdateProgress only forwards to Progress, so that setter alone decides
 * whether the bar and its label move.
 */
#include "foundation/loading/transition_style_default.h"

#include <fmt/format.h>

#include "engine/core/math.h"

namespace vesk {

namespace {
ui::Element& named(ui::Element& parent, std::string name, std::string_view styleClass) {
    auto& e = parent.make<ui::Element>();
    e.setName(std::move(name));
    e.addClass(styleClass);
    return e;
}
}  // namespace

TransitionStyleDefault::TransitionStyleDefault() : ui::Element("TransitionStyleDefault") {
    addClass("Loading");
    addClass("WindowBackground");
    auto& main = named(*this, "MainContainer", "MainContainer");
    image_ = &named(main, "Image", "LoadingImage");
    tipLabel_ = &main.make<ui::Label>();
    tipLabel_->setName("Tip");
    tipLabel_->addClass("TipText");
    auto& bottom = named(*this, "BottomContainer", "BottomContainer");
    progressBar_ = &named(bottom, "ProgressBar", "LoadingBar");
    progressFill_ = &named(*progressBar_, "Fill", "LoadingBar_Fill");
    // Matches the starting progress_ of 0: Progress ignores 0 itself, so the empty width has to be
    // set here.
    progressFill_->setStyle(ui::StyleProperty::Width, ui::Length::percent(0));
    progressLabel_ = &bottom.make<ui::Label>();
    progressLabel_->setName("LoadingLabel");
    progressLabel_->addClass("ProgressLabel");
}

void TransitionStyleDefault::SetTip(std::string_view tip) {
    tipLabel_->setText(std::string(tip));
}

void TransitionStyleDefault::Progress(float value) {
    // The negated comparison turns away a NaN as well as a lower or equal value.
    if (!(value > progress_)) return;
    progress_ = value;
    progressFill_->setStyle(ui::StyleProperty::Width, ui::Length::percent(std::min(value, 1.0f) * 100));
    // 0.125 gives 12.5 and shows 12%; 0.375 gives 37.5 and shows 38%.
    progressLabel_->setText(fmt::format("{}%", static_cast<int>(roundHalfEven(value * 100))));
}

}  // namespace vesk
