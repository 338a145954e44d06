#pragma once
/// The helped and examined runs of an item that a phase tracker follows (the lane change, the overtaking). The part
/// owns the item's examiner, its tracker and its guide-mark driver; it passes each new phase to the marks, then to
/// the examiner, and each frame runs the tracker and the examiner in the order the item gives for the mode.
///
/// `Item` names the pieces and the orders:
///   using Phase, Examiner, Tracker, Indicator;
///   static constexpr PhasedOrder exerciseOrder, examOrder;
///   static constexpr bool examShowsMarks;            // whether the exam has the guide marks
///   static constexpr auto phaseCallback;             // the tracker's phase-change slot, a member pointer
///   static std::unique_ptr<Indicator> makeIndicator(VeskVehicle*, const RoadData*, K3IndicatorManager*);
/// An indicator with an `Update` is moved each frame after both.

#include <memory>
#include <type_traits>

#include "lessons/road/base/k3_item.h"

namespace vesk {

/// Which of the item's two judges runs first in a frame.
enum class PhasedOrder { TrackerFirst, ExaminerFirst };

template <class Base, class Item>
class PhasedItemPart : public Base {
public:
    using Phase = typename Item::Phase;
    using Examiner = typename Item::Examiner;
    using Tracker = typename Item::Tracker;
    using Indicator = typename Item::Indicator;

    static constexpr bool kExam = std::is_base_of_v<K3Exam, Base>;
    static constexpr PhasedOrder kOrder = kExam ? Item::examOrder : Item::exerciseOrder;

    /// `marks`: the lesson's guide-mark manager, for an item whose marks go through it.
    PhasedItemPart(VeskVehicle* vehicle, SpawnPoint spawnPoint, const RoadData* envData,
                   K3IndicatorManager* marks = nullptr)
        : Base(vehicle, spawnPoint) {
        examer_ = std::make_unique<Examiner>(vehicle, envData, kExam);
        examer_->kouFenCallback = [this](K3KouFen code, int points) { this->OnKouFen(code, points); };
        examer_->finishCallback = [this] { this->OnFinish(); };
        if (!kExam || Item::examShowsMarks) indicator_ = Item::makeIndicator(vehicle, envData, marks);
        tracker_ = std::make_unique<Tracker>(vehicle, envData);
        (*tracker_).*Item::phaseCallback = [this](Phase phase) { OnPhaseChanged(phase); };
    }

    void OnPhaseChanged(Phase phase) {
        if (indicator_) indicator_->SetPhase(phase);
        if (examer_) examer_->SetPhase(phase);
    }

    void Update() override {
        Base::Update();
        // Either judge may end the item and, in the whole road test, release this part with it: whatever follows
        // is then skipped.
        constexpr bool trackerFirst = kOrder == PhasedOrder::TrackerFirst;
        if (!examer_) return;
        judge<trackerFirst>();
        if (!examer_) return;
        judge<!trackerFirst>();
        if constexpr (requires(Indicator& marks) { marks.Update(); })
            if (examer_ && indicator_) indicator_->Update();
    }
    void ReStart() override {
        Base::ReStart();
        if (examer_) examer_->ReStart();
        if (tracker_) tracker_->ReStart();
        if (indicator_) indicator_->ReStart();
    }
    void Release() override {
        Base::Release();
        if (examer_) examer_->Release();
        if (indicator_) indicator_->Release();
        if (tracker_) tracker_->Release();
        dropLater(examer_);
        dropLater(indicator_);
        dropLater(tracker_);
    }

    Examiner* examiner() const { return examer_.get(); }
    Tracker* phaseDetection() const { return tracker_.get(); }
    Indicator* indicator() const { return indicator_.get(); }

private:
    template <bool tracker>
    void judge() {
        if constexpr (tracker)
            tracker_->Update();
        else
            examer_->Update();
    }

    std::unique_ptr<Examiner> examer_;
    std::unique_ptr<Indicator> indicator_;
    std::unique_ptr<Tracker> tracker_;
};

}  // namespace vesk
