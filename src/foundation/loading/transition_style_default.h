#pragma once
/// The loading screen: a picture and a tip in the middle, a progress bar with its percentage at the bottom. The bar
/// only ever moves forward; the picture comes from the style sheet.

#include "engine/ui/widgets/label.h"
#include "foundation/loading/transition_style.h"

namespace vesk {

class TransitionStyleDefault : public ui::Element, public scene_loading::TransitionStyle {
public:
    TransitionStyleDefault();

    ui::Element& Root() override { return *this; }
    void UpdateProgress(float progress) override { Progress(progress); }
    void NotifySceneLoaded() override {}
    void SetTip(std::string_view tip) override;

    float Progress() const { return progress_; }
    /// Ignored unless above the current value; the label shows whole percents, halves going to the even one.
    void Progress(float value);

    const ui::Label& progressLabel() const { return *progressLabel_; }
    const ui::Label& tipLabel() const { return *tipLabel_; }

private:
    ui::Element* image_ = nullptr;
    ui::Label* tipLabel_ = nullptr;
    ui::Element* progressBar_ = nullptr;
    ui::Element* progressFill_ = nullptr;
    ui::Label* progressLabel_ = nullptr;
    float progress_ = 0;
};

}  // namespace vesk
