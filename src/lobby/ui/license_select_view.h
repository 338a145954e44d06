#pragma once
/// The popup that asks a new learner which licence they study: three tiles, C1, C2 and B2; a tap chooses at once,
/// and the popup then flies into the main screen's vehicle icon. It stores nothing itself.

#include <functional>

#include "engine/core/handle.h"
#include "foundation/data/vehicle_enums.h"
#include "foundation/ui/popup_view_base.h"

namespace vesk::ui {

class ScheduledItem;
class ValueAnimation;

class LicenseItem : public ElementBase {
public:
    static constexpr const char* kRootUss = "LicenseItem";
    static constexpr const char* kImageUss = "LicenseItem_Image";
    static constexpr const char* kImagePressedUss = "LicenseItem_Image_Pressed";
    static constexpr const char* kLabelUss = "LicenseItem_Label";

    explicit LicenseItem(LicenseType licenseType = LicenseType::C1);

    LicenseType licenseType() const { return licenseType_; }
    std::function<void(LicenseType)> clickCallback;

protected:
    void OnPointerDown(PointerEvent&) override;
    void OnPointerUp(PointerEvent&) override;

private:
    LicenseType licenseType_;
    Element* image_;
};

class LicenseSelectView : public PopupViewBase {
public:
    static constexpr const char* kRootUss = "LicenseSelect";
    static constexpr const char* kContentUss = "LicenseSelect_Content";
    static constexpr const char* kFadeoutUss = "LicenseSelect_Fadeout";
    static constexpr double kBackgroundFadeMs = 150;
    static constexpr double kFlightDelayMs = 50;
    static constexpr double kFlightMs = 200;

    /// `fadeoutWorldPos`: where the popup flies to, in panel units.
    explicit LicenseSelectView(Vec2 fadeoutWorldPos = {0, 0});

    std::function<void(LicenseType)> licenseSelectCallback;
    std::function<void()> fadeoutFinishCallback;

    void Release() override;
    bool chosen() const { return chosen_; }

private:
    void onLicenseSelected(LicenseType type);
    void fadeOut();

    Vec2 fadeoutWorldPos_;
    bool chosen_ = false;
    Handle<ScheduledItem> flightStart_;
    Handle<ValueAnimation> flight_;
};

}  // namespace vesk::ui
