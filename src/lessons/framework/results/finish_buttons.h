#pragma once
/// The row of three bottom buttons that every result page has: "Button1" to "Button3" in "BottomButtons". A hidden
/// button takes no room and cannot be tapped.

#include <functional>
#include <span>

#include "foundation/ui/attitude_button.h"
#include "lessons/framework/results/lesson_finish_info.h"

namespace vesk {

class FinishButtons {
public:
    static constexpr const char* kErrorText = "bottomButtonInfos not correct.";

    /// Builds the container with `containerStyle` under `parent`; a tap reports the button's meta value.
    FinishButtons(ui::Element& parent, const char* containerStyle, std::function<void(int)> clicked);

    /// Each button takes its entry in order. A list of any other length is logged and changes nothing.
    bool Apply(std::span<const BottomButtonInfo> infos);
    ui::Element& container() const { return *container_; }
    ui::AttitudeButton2& button(std::size_t index) const { return *buttons_.at(index); }
    void Release();

private:
    ui::Element* container_;
    std::array<ui::AttitudeButton2*, kBottomButtonCount> buttons_{};
};

}  // namespace vesk
