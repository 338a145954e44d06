#pragma once
/// The pause menu of the driving screen: a side navigation of three setting groups (vehicle, driving aids, sound), a
/// scrolling page that holds them, and the bottom buttons quit, restart and a third that switches to another mode.
/// The menu writes the device's settings itself, opens the seat and mirror adjusters and the wheel placement through
/// its host, and reports every other choice through `clickCallback`.

#include <functional>
#include <string>

#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/scroll_view.h"
#include "foundation/data/lesson_enums.h"
#include "foundation/data/lesson_type.h"
#include "foundation/ui/attitude_button.h"
#include "foundation/ui/element_base.h"
#include "foundation/ui/selectors.h"

namespace vesk {

/// What the pause menu needs of the driving screen that owns it.
class PausedViewHost {
public:
    virtual void ShowSeatModify(bool show) = 0;
    virtual void ShowRearMirrorModify(bool show) = 0;
    virtual void StartMoveSteeringWheel() = 0;
    /// The wheel-turns read-out setting of the current chapter; chapters without one read false.
    virtual bool GetSteeringRouteShow() = 0;
    /// Stores it (chapters without one store nothing) and shows or hides the read-out.
    virtual void SetSteeringRouteShow(bool show) = 0;

protected:
    ~PausedViewHost() = default;
};

/// An entry of the side navigation.
class LeftSideItem : public ui::ElementBase {
public:
    static constexpr const char* RootUSS = "PausedViewLeftSideItem";
    static constexpr const char* LabelUSS = "PausedViewLeftSideItem_Label";
    static constexpr const char* SelectedUSS = "PausedViewLeftSideItem_Selected";

    LeftSideItem();
    void Text(std::string text);
    std::string_view text() const override;
    void SetActive(bool) {}

    std::function<void()> clickCallback;

protected:
    void OnClicked(ui::PointerEvent&) override;

private:
    ui::Label* label_ = nullptr;
    Connection click_;
};

/// A big icon button of the vehicle group.
class VehicleSettingButton : public ui::ElementBase {
public:
    enum class Icon { Seat = 0, RearMirror = 1, Minimap = 2, SteeringWheel = 3 };
    static constexpr const char* RootUSS = "PausedView_VehicleSetting_Button";
    static constexpr const char* IconUSS = "PausedView_VehicleSetting_ButtonIcon";
    static constexpr const char* BottomUSS = "PausedView_VehicleSetting_ButtonBottom";
    static constexpr const char* LabelUSS = "PausedView_VehicleSetting_ButtonLabel";
    static constexpr const char* IconSeatUSS = "PausedView_VehicleSetting_ButtonIcon_Seat";
    static constexpr const char* IconRearMirrorUSS = "PausedView_VehicleSetting_ButtonIcon_RearMirror";
    static constexpr const char* IconMinimapUSS = "PausedView_VehicleSetting_ButtonIcon_Minimap";
    static constexpr const char* IconSteeringWheelUSS = "PausedView_VehicleSetting_ButtonIcon_SteeringWheel";
    static constexpr const char* PressedUSS = "PausedView_VehicleSetting_Button_Pressed";

    VehicleSettingButton();
    void SetIcon(Icon icon);
    void SetText(std::string text);
    std::string_view text() const override;
    ui::Element* icon() const { return icon_; }

    std::function<void()> clickCallback;

protected:
    void OnPointerDown(ui::PointerEvent&) override;
    void OnPointerUp(ui::PointerEvent&) override;
    void OnPointerCancel(ui::PointerEvent&) override;
    void OnClicked(ui::PointerEvent&) override;

private:
    ui::Element* icon_ = nullptr;
    ui::Label* label_ = nullptr;
};

class PausedView : public ui::ElementBase {
public:
    enum class Element {
        Resume = 0,
        Quit = 1,
        Restart = 2,
        StartEducation = 3,
        StartExercise = 4,
        StartExam = 5,
        ModifySeat = 6,
        ModifyRearMirror = 7,
        ModifyMinimap = 8,
        ModifySteeringWheel = 9,
    };
    enum class PrivateElement { LeftSideVehicleSetting = 0, LeftSideAudSetting = 1, LeftSideAudioSetting = 2 };

    static constexpr const char* RootUSS = "PausedViewRoot";
    static constexpr const char* ContentUSS = "PausedViewContent";
    static constexpr const char* LeftSideContainerUSS = "PausedViewLeftSideContainer";
    static constexpr const char* LeftHighlightUSS = "PausedViewLeftSideHighlight";
    static constexpr const char* MainContainerUSS = "PausedViewMainContainer";
    static constexpr const char* ScrollViewUSS = "PausedViewScrollView";
    static constexpr const char* BottomContainerUSS = "PausedViewBottomContainer";
    static constexpr const char* BottomBtnUSS = "PausedViewBottomBtn";
    static constexpr const char* CloseBtnUSS = "PausedViewCloseBtn";
    static constexpr const char* SettingBlockUSS = "PausedViewSettingBlock";
    static constexpr const char* SettingBlockTitleUSS = "PausedViewSettingBlock_Title";
    static constexpr const char* RowUSS = "PausedViewSettingBlock_Row";
    static constexpr const char* Row2USS = "PausedViewSettingBlock_Row2";
    static constexpr const char* ItemUSS = "PausedViewSettingBlock_Row_Item";
    static constexpr const char* ItemTitleUSS = "PausedViewSettingBlock_Row_Item_Title";
    static constexpr const char* ItemToggleUSS = "PausedViewSettingBlock_Row_Item_Toggle";
    static constexpr const char* ItemSliderUSS = "PausedViewSettingBlock_Row_Item_Slider";

    /// A group is current while its top lies less than this below the page view's top edge.
    static constexpr float kCurrentGroupTop = 300;  ///< panel units
    static constexpr float kHighlightMsPerUnit = 3;

    /// Without a host the seat, mirror and wheel entries and the wheel-turns toggle only report.
    PausedView() : PausedView(nullptr) {}
    explicit PausedView(PausedViewHost* mainUI);

    std::function<void(Element)> clickCallback;

    void SetModeChapter(LessonMode lessonMode, Chapter chapter, LessonType lesson);
    /// Works out the third bottom button from the mode, chapter and lesson.
    void RefreshUI();
    /// Every frame while shown: a page scrolled by touch moves the highlight to the group in view.
    void Update();
    void SetThirdButton(Element element, std::string text);
    void ShowBeginExamBtn();
    void HideBeginExamBtn();
    void OnClick(Element element);
    /// Selects the vehicle group.
    void Reset();
    void Init() override;
    void Release() override;

    // For the screen's tests and the developer scene.
    ui::AttitudeButton2* quitButton() const { return quit_; }
    ui::AttitudeButton2* restartButton() const { return restart_; }
    ui::AttitudeButton2* thirdButton() const { return beginExerExam_; }
    ui::ScrollView* scrollView() const { return scrollView_; }
    ui::Element* highlight() const { return hightLight_; }
    /// The side entry that the highlight last moved to.
    ui::Element* highlightedItem() const { return preHighlightEle_.get(); }
    void selectGroup(PrivateElement group);

protected:
    void OnClicked(ui::PointerEvent&) override;

private:
    void build();
    void buildVehicleGroup(ui::Element& block);
    void buildAuxiliaryGroup(ui::Element& block);
    void buildAudioGroup(ui::Element& block);
    ui::Element& makeBlock(const char* name, const std::string& title);
    ui::ToggleButton2& makeToggleItem(ui::Element& row, const std::string& caption, const char* toggleName);
    void moveHighlightTo(ui::Element& item);
    void onThirdButton(int metaData);

    LessonMode lessonMode_ = LessonMode::Invalid;
    Chapter chapter_ = Chapter::Invalid;
    LessonType lesson_ = LessonType::Invalid;

    ui::AttitudeButton2* quit_ = nullptr;
    ui::AttitudeButton2* restart_ = nullptr;
    ui::AttitudeButton2* beginExerExam_ = nullptr;
    ui::Element* bottomContainer_ = nullptr;
    ui::ScrollView* scrollView_ = nullptr;
    ui::Element* vehicleSettingBlock_ = nullptr;
    ui::Element* auxiliarySettingBlock_ = nullptr;
    ui::Element* audioSettingBlock_ = nullptr;
    ui::Element* hightLight_ = nullptr;
    LeftSideItem* vehicleSettingItem_ = nullptr;
    LeftSideItem* auxiliarySettingItem_ = nullptr;
    LeftSideItem* audioSettingItem_ = nullptr;
    float hightLightOriY_ = 0;
    Handle<ui::ValueAnimation> hightlightAnim_;
    bool isScrollViewTouched_ = false;
    PausedViewHost* lessonMainUI_ = nullptr;
    Handle<ui::Element> preHighlightEle_;
    Connections connections_;
};

}  // namespace vesk
