/*
 * Binds type names to constructors, so that a layout document can create the kit's elements by
 * name. The strings are the contract with those documents: renaming one here breaks each document
 * that uses it, whatever the C++ class is called.
 */
#include "foundation/ui/kit.h"

#include "foundation/ui/animated_row.h"
#include "foundation/ui/attitude_button.h"
#include "foundation/ui/plain_elements.h"
#include "foundation/ui/popup_view_base.h"
#include "foundation/ui/popups.h"
#include "foundation/ui/screen_blur.h"
#include "foundation/ui/selectors.h"

namespace vesk::ui {

void registerKit(ElementFactory& f) {
    f.add<ElementBase>("ElementBase");
    f.add<CommonButton>("CommonButton");
    f.add<CanBeDisabledElement>("CanBeDisabledElement");
    f.add<DynamicImageView>("DynamicImageView");
    // Built with the constructor's defaults, among them `animShow` true, so a popup made from a
    // document plays its entrance at `Init`.
    f.add("PopupViewBase", [] { return std::make_unique<PopupViewBase>(); });
    f.add("FadableBackgroundView", [] { return std::make_unique<FadableBackgroundView>(); });
    f.add<AlertView>("AlertView");
    f.add<PopupMessageView>("PopupMessageView");
    f.add<PopupMessageItemView>("PopupMessageItemView");
    f.add<PopupWindowView>("PopupWindowView");
    // Two separate classes: this one derives from `ElementBase` and has its lifecycle, while
    // `AttitudeButton` derives straight from `Element`.
    f.add<AttitudeButton2>("AttitudeButton2");
    f.add<AttitudeButton>("AttitudeButton");
    f.add<ModeSelectButton>("ModeSelectButton");
    f.add<ButtonGroup>("ButtonGroup");
    f.add<ToggleButton>("ToggleButton");
    f.add<ToggleButton2>("ToggleButton2");
    f.add("SlideToggle", [] { return std::make_unique<SlideToggle>(); });
    f.add<SettingSlider>("SettingSlider");
    f.add<AnimatedContainer>("AnimatedContainer");
    f.add("GradientElement", [] { return std::make_unique<GradientElement>(); });
    f.add<RunningCircle2>("RunningCircle2");
    f.add<CircleBackground>("CircleBackground");
    f.add<Circle>("Circle");
    f.add<ScrollableText>("ScrollableText");
    f.add<BlurImagePanel>("BlurImagePanel");
}

}  // namespace vesk::ui
