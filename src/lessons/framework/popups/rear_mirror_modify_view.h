#pragma once
/// The overlays that aim the two rear mirrors and move the driver's seat. Each pad has four arrows that repeat
/// while held and a centre button that resets; the pads only report steps, which the lesson window turns into the
/// stored angles or offset and applies to the car.

#include <functional>

#include "engine/core/handle.h"
#include "engine/ui/widgets/label.h"
#include "foundation/ui/element_base.h"
#include "lessons/framework/lesson/lesson_screen.h"

namespace vesk {

class RearMirrorModifyView : public ui::ElementBase {
public:
    using ModifyBtns = vesk::ModifyBtns;

    /// One pad button; the arrows repeat while held.
    class ModifyBtn : public ui::ElementBase {
    public:
        static constexpr const char* BtnUSS = "RearMirrorModifyBtn";
        static constexpr const char* BtnPressed = "RearMirrorModifyBtnPressed";
        static constexpr double kRepeatMs = 30;

        explicit ModifyBtn(ModifyBtns btn);
        ModifyBtns btn() const { return btn_; }
        bool repeating() const { return loop_.get() != nullptr; }
        std::function<void(ModifyBtns)> clickCallback;
        void Release() override;

    protected:
        void OnPointerDown(ui::PointerEvent& e) override;
        void OnPointerUp(ui::PointerEvent& e) override;
        void OnPointerCancel(ui::PointerEvent& e) override;
        void OnClicked(ui::PointerEvent& e) override;

    private:
        void cancelRepeat();
        ModifyBtns btn_;
        Handle<ui::ScheduledItem> loop_;
        int pressedPointId_ = 0;
        bool pressed_ = false;
    };

    /// One pad of four arrows round a centre.
    class ModifyView : public ui::Element {
    public:
        static constexpr const char* RootUSS = "RearMirrorModifyItem";
        static constexpr const char* BtnLeftUSS = "RearMirrorModifyBtnLeft";
        static constexpr const char* BtnRightUSS = "RearMirrorModifyBtnRight";
        static constexpr const char* BtnTopUSS = "RearMirrorModifyBtnTop";
        static constexpr const char* BtnBottomUSS = "RearMirrorModifyBtnBottom";
        static constexpr const char* BtnCenterUSS = "RearMirrorModifyBtnCenter";

        ModifyView();
        std::function<void(ModifyBtns)> clickCallback;
        ModifyBtn* button(ModifyBtns btn) const;
        void Release();

    private:
        ModifyBtn *btnLeft_ = nullptr, *btnRight_ = nullptr, *btnTop_ = nullptr, *btnBottom_ = nullptr,
                  *btnCenter_ = nullptr;
    };

    static constexpr const char* RootUSS = "RearMirrorModify";
    static constexpr const char* LeftModifyUSS = "RearMirrorModifyItemLeft";
    static constexpr const char* RightModifyUSS = "RearMirrorModifyItemRight";
    static constexpr const char* TitleUSS = "RearMirrorModifyTitle";

    RearMirrorModifyView();

    std::function<void(bool isLeft, ModifyBtns)> clickCallback;
    std::function<void()> closeCallback;
    std::function<void()> modifySteeringWheelPosCallback;  ///< never raised by the view

    ModifyView* left() const { return left_; }
    ModifyView* right() const { return right_; }
    void Release() override;

protected:
    void OnClicked(ui::PointerEvent& e) override;

private:
    ModifyView* left_ = nullptr;
    ModifyView* right_ = nullptr;
};

class SeatModifyView : public ui::ElementBase {
public:
    using ModifyBtns = vesk::ModifyBtns;
    static constexpr const char* RootUSS = "SeatModifyView";
    static constexpr const char* ContentUSS = "SeatModifyView_Content";
    static constexpr const char* BtnsUSS = "SeatModifyView_Btns";
    static constexpr const char* LabelUSS = "SeatModifyView_Label";
    static constexpr const char* kWarning = "调整座椅将会影响点位，请谨慎调整\n(建议使用默认值)";

    SeatModifyView();

    std::function<void(ModifyBtns)> clickCallback;
    std::function<void()> closeCallback;  ///< never raised by the view

    void Show(bool show);
    RearMirrorModifyView::ModifyView* btns() const { return btns_; }
    ui::Label* label() const { return label_; }
    void Release() override;

protected:
    void OnPointerDown(ui::PointerEvent& e) override;

private:
    RearMirrorModifyView::ModifyView* btns_ = nullptr;
    ui::Label* label_ = nullptr;
};

/// A holder that layout documents may place round the adjusters; it only stops listening to its layout.
class MirrorSeatAdjustView : public ui::Element {
public:
    MirrorSeatAdjustView();
    virtual void Init() {}
    virtual void Delete() {}

private:
    Connection firstLayout_;
};

}  // namespace vesk
