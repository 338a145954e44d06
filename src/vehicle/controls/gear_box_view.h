#pragma once
/// The gear lever of the driving screen. One element holds three lever layouts and shows the one that fits the
/// vehicle: the automatic lever with P, R, N and D on a vertical track, or the manual gate, H or T, with slots N,
/// 1 to 5 and R and a knob that travels along the gate. Every gear the learner chooses is reported; lessons and
/// demonstrations move the lever from outside with `SetGear`.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/ui/animation/schedule.h"
#include "engine/ui/widgets/label.h"
#include "foundation/data/vehicle_enums.h"
#include "foundation/ui/element_base.h"

namespace vesk {

/// One lever layout.
class GearBase {
public:
    virtual ~GearBase() = default;
    virtual void Show(bool show) = 0;
    virtual void SetGear(GearEnum gear, bool animation) = 0;
    /// The element that stands for `gear` here, or null.
    virtual ui::Element* GetGearVE(GearEnum gear) const = 0;
    virtual void ReStart() {}
    virtual void Release() = 0;
    std::function<void(GearEnum)> gearChangeCallback;
};

/// The automatic lever: drag the grip or tap a label. It announces every gear it is put on, also from outside.
class GearAuto : public GearBase {
public:
    struct Gear {
        Handle<ui::Element> label;
        float posY = 0;  ///< centre of the label, in the lever's space
        GearEnum gear = GearEnum::Count;
    };
    static constexpr ui::Colour kWhiteColor{0.8117647f, 0.8117647f, 0.8117647f, 1};
    static constexpr ui::Colour kGreenColor{0, 1, 0, 1};

    explicit GearAuto(ui::Element& root);

    void Show(bool show) override;
    void SetGear(GearEnum gear, bool animation) override;
    ui::Element* GetGearVE(GearEnum gear) const override;
    void Release() override;
    void SetCurGear(std::size_t index);

    GearEnum curGear() const { return curGearIndex_ < gears_.size() ? gears_[curGearIndex_].gear : GearEnum::Count; }
    bool isPointerDown() const { return isPointerDown_; }

private:
    void onMove(ui::PointerEvent& e);
    void setGripPos(float y);

    Handle<ui::Element> root_, grip_;
    Vec2 gripOriginalPos_{0, 0};
    bool isPointerDown_ = false;
    int pointerId_ = 0;
    std::size_t curGearIndex_ = 0;
    std::vector<Gear> gears_;
    Connections handlers_;
};

/// The manual gate, H or T: tap a slot and the knob travels there through the neutral row. Only the learner's
/// taps are announced.
class GearManu : public GearBase {
public:
    static constexpr float MoveSpeed = 1.2f;  ///< ms of knob travel a panel unit

    struct Slot {
        Vec2 pos{0, 0};  ///< centre at construction, in the gate's space
        GearEnum gear = GearEnum::Count;
        Handle<ui::Element> root;
        std::string text;
        Handle<ui::ValueAnimation> pressAnimation;
    };

    GearManu(ui::Element& root, float pressedScale, int animDuration);

    void Show(bool show) override;
    void SetGear(GearEnum gear, bool animation) override;
    ui::Element* GetGearVE(GearEnum gear) const override;
    void Release() override;

    /// The gear of the slot the knob stands in or travels to.
    GearEnum knobGear() const { return knobGear_; }
    bool moving() const { return knobAnimation_.get() != nullptr; }
    ui::Element* knob() const { return knob_.get(); }

private:
    Slot* slotOf(GearEnum gear);
    void onSlotUp(Slot& slot, bool announce, bool animation);
    void pressFeedback(Slot& slot, float scale);
    void moveTo(const Slot& slot, bool animation);
    void leg(Vec2 to, float distance, ui::TimingFunction easing, std::function<void()> then);

    Handle<ui::Element> root_;
    float pressedScale_;
    int animDuration_;
    std::array<Slot, 7> slots_;
    Handle<ui::Element> knob_;
    Handle<ui::Label> knobLabel_;
    Vec2 knobCentre_{0, 0};  ///< the knob's rest point, on the neutral row
    GearEnum knobGear_ = GearEnum::GearN;
    Handle<ui::ValueAnimation> knobAnimation_;
    Connections handlers_;
};

class GearBoxView : public ui::ElementBase {
public:
    static constexpr float kPressedScale = 1.6f;
    static constexpr int kAnimDuration = 100;  ///< ms

    GearBoxView();
    ~GearBoxView() override;

    void Init() override;
    void Release() override;
    void SetType(GearType gearType, ManualGearType manualGearType);
    void SetGear(GearEnum gear, bool animation);
    ui::Element* GetGearVE(GearEnum gear) const;
    void ReStart();

    GearEnum currentGear() const { return currentGear_; }
    GearBase* gearBase() const { return gearBase_; }

    std::function<void(GearEnum)> gearChangeCallback;

private:
    void OnGearChanged(GearEnum gear);

    GearEnum currentGear_ = GearEnum::GearN;
    GearBase* gearBase_ = nullptr;
    Handle<ui::Element> manualHRoot_, manualTRoot_, autoRoot_;
    std::unique_ptr<GearAuto> gearAuto_;
    std::unique_ptr<GearManu> gearManuH_, gearManuT_;
};

}  // namespace vesk
