#pragma once
/// The scene viewer's screen: a return button, the walking stick, the eye-height slider and the switch between
/// walking (first person) and looking down from above. Drags on the free screen turn the view or pan the top view;
/// a two-finger pinch zooms the top view. The screen only reports; its window moves the cameras.

#include <functional>
#include <limits>
#include <map>
#include <utility>

#include "engine/core/math.h"
#include "foundation/settings/settings_enums.h"
#include "foundation/ui/element_base.h"
#include "foundation/ui/plain_elements.h"
#include "foundation/ui/selectors.h"
#include "lessons/framework/scene_viewing/joy_stick.h"

namespace vesk {

class SceneViewingUI : public ui::ElementBase {
public:
    enum class Elements { ReturnBtn = 0 };
    static constexpr const char* RootUSS = "SceneViewing";
    static constexpr const char* SliderUSS = "HeightSlider";
    static constexpr const char* ReturnBtnUSS = "ReturnButton";
    static constexpr const char* ReturnIconUSS = "ReturnButton_Icon";
    static constexpr const char* CommonBtnUSS = "CommonButton";
    static constexpr const char* ModeSwitchBtnUSS = "ModeSwitchButton";
    static constexpr const char* SliderLabelUSS = "HeightSlider_Label";
    static constexpr float kSliderMax = 100;
    static constexpr float kZoomPerUnit = 0.1f;
    static constexpr float kNoDistance = std::numeric_limits<float>::max();

    SceneViewingUI();

    std::function<void(bool)> pressCallback;
    std::function<void(float, float)> directionChangeCallback;
    std::function<void(Vec3)> moveCallback;
    std::function<void(Elements)> clickCallback;
    std::function<void(SceneViewMode)> ViewModeChangeCallback;
    std::function<void(float, Vec2)> ZoomCallback;
    std::function<void(float)> heightChangeCallback;

    void SwitchViewModeTo(SceneViewMode mode);
    void SetHightValue(float h);
    /// Forgets every tracked finger.
    void Reset();
    SceneViewMode curViewMode() const { return curViewMode_; }

    JoyStick* joystick() const { return joystick_; }
    ui::SettingSlider* slider() const { return slider_; }
    ui::Element* sliderRoot() const { return sliderRoot_; }
    ui::CommonButton* returnBtn() const { return returnBtn_; }
    ui::ToggleButton2* modeSwitchBtn() const { return modeSwitchBtn_; }
    std::size_t trackedPointers() const { return points_.size(); }
    /// Whether Back was pressed while the view showed, since the last call; the window answers it as the return
    /// button.
    bool TakeBackPressed() { return std::exchange(backPressed_, false); }
    void Init() override;
    void Release() override;

protected:
    void OnPointerDown(ui::PointerEvent& e) override;
    void OnPointerMove(ui::PointerEvent& e) override;
    void OnPointerUp(ui::PointerEvent& e) override;
    void OnPointerCancel(ui::PointerEvent& e) override;

private:
    JoyStick* joystick_ = nullptr;
    bool pointerDown_ = false;
    Vec2 pointPos_{0, 0};
    ui::Element* sliderRoot_ = nullptr;
    ui::SettingSlider* slider_ = nullptr;
    ui::CommonButton* returnBtn_ = nullptr;
    ui::ToggleButton2* modeSwitchBtn_ = nullptr;
    SceneViewMode curViewMode_ = SceneViewMode::Invalid;
    bool settingMode_ = false;
    bool settingHeight_ = false;
    float preDistance_ = kNoDistance;
    std::map<int, Vec2> points_;
    bool backPressed_ = false;
    Connection escape_;
    Connections connections_;
};

}  // namespace vesk
