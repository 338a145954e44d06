#pragma once
/// Asks the learner for leave to locate the device, so that the lesson list can offer the city's exam sites.

#include <functional>

#include "foundation/ui/popup_view_base.h"

namespace vesk::ui {

class AttitudeButton2;

class LocationRequestView : public PopupViewBase {
public:
    static constexpr const char* kRootUss = "LocationRequest";
    static constexpr const char* kText = "Vesk学车需要获取地理位置权限，以便于为您提供考场信息。";

    LocationRequestView();

    /// Each button hides the popup first; it stays in the screen.
    std::function<void()> OnOkClicked, OnCancelClicked;

    AttitudeButton2& btnOk() const { return *btnOk_; }
    AttitudeButton2& btnCancel() const { return *btnCancel_; }

private:
    void answer(bool ok);
    AttitudeButton2 *btnCancel_, *btnOk_;
};

}  // namespace vesk::ui
