#pragma once
/// The three mode parts of a yard item that follows the common pattern, written once: the demonstration with the
/// item's phase detection and guide marks, the helped run with marks and examiner, and the exam with its examiner.
/// An item supplies its pieces through a traits type:
///
///     struct Item {
///         using Env = ...;        // the item's area record
///         using Phase = ...;      // its phases
///         using Detection = ...;  // (VehicleInterface*, const Env*); Update, SetEnvData, Reset, Release
///         using Examer = ...;     // a K2Examer with SetPhase and SetEnvData
///         using Indicator = ...;  // (K2IndicatorManagerPtr, const Env*); SetPhase, SetEnvData, Reset, Release
///         template <class Part>
///         static std::unique_ptr<Examer> MakeExamer(Part& part, VeskVehicle* car, const Env* env, bool isExam);
///     };
///
/// Each part logs "Phase: {0}" on a phase change, hands the phase to the marks (demonstration, helped run) and to
/// the examiner (helped run, exam), and on a restart or route change puts detection and examiner back and hides the
/// marks; a restart also stops the item's count-down.

#include <memory>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "foundation/data/context.h"
#include "lessons/yard/base/k2_indicator_manager.h"
#include "lessons/yard/base/k2_mode_parts.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk {

namespace yard_item {

template <class Phase>
void logPhase(Phase phase) {
    log::info("Phase: {}", enumName(phase));
}

/// The detection and the marks that every part of an item holds.
template <class Item>
struct Watch {
    using Env = typename Item::Env;
    using Phase = typename Item::Phase;

    void make(VehicleInterface* car, const Env* env, K2IndicatorManagerPtr manager, bool showIndicator) {
        if (showIndicator && manager) indicator = std::make_unique<typename Item::Indicator>(std::move(manager), env);
        detection = std::make_unique<typename Item::Detection>(car, env);
    }
    void setEnv(const Env* env) {
        if (detection) detection->SetEnvData(env);
        if (indicator) indicator->SetEnvData(env);
    }
    void reset() {
        if (detection) detection->Reset();
        if (indicator) indicator->Reset();
    }
    void release() {
        if (detection) detection->Release();
        if (indicator) indicator->Release();
    }

    std::unique_ptr<typename Item::Detection> detection;
    std::unique_ptr<typename Item::Indicator> indicator;
};

}  // namespace yard_item

template <class Item>
class YardItemEducation : public K2Education {
public:
    using Env = typename Item::Env;
    using Phase = typename Item::Phase;

    YardItemEducation(scene::SceneObject* eduRoot, SpawnPoint spawnPoint, AssetRef timeline, const Env* envData,
                      K2IndicatorManagerPtr indicatorManager, int envIndex, bool showIndicator)
        : K2Education(eduRoot, spawnPoint, std::move(timeline), envIndex, nullptr), envData_(envData) {
        auto* car = Context::vehicle.get();
        watch_.make(car, envData_, std::move(indicatorManager), showIndicator);
        watch_.detection->phaseChangeCallback = [this](Phase phase) { OnPhaseChanged(phase); };
        // The plans are driven at the demonstrations' own lock.
        if (car) car->MaxSteerAngle(VeskVehicle::kDefaultMaxSteerAngle);
        Init();
    }

    void Update() override {
        K2Education::Update();
        if (watch_.detection) watch_.detection->Update();
    }
    void ReStart() override {
        K2Education::ReStart();
        watch_.reset();
    }
    void Reset() override {
        K2Education::Reset();
        watch_.reset();
    }
    void Release() override {
        watch_.release();
        K2Education::Release();
    }
    void SetEnv(const EnvData* envData, int index) override {
        envData_ = dynamic_cast<const Env*>(envData);
        SetEnvIndex(index);
        watch_.setEnv(envData_);
    }
    void OnPhaseChanged(Phase phase) {
        yard_item::logPhase(phase);
        if (watch_.indicator) watch_.indicator->SetPhase(phase);
    }

    typename Item::Detection* phaseDetection() const { return watch_.detection.get(); }
    typename Item::Indicator* indicator() const { return watch_.indicator.get(); }
    const Env* envData() const { return envData_; }

private:
    const Env* envData_;
    yard_item::Watch<Item> watch_;
};

/// The helped run and the exam: the detection, the examiner and, in the helped run, the marks.
template <class Item, class Base>
class YardItemDrivenPart : public Base {
public:
    using Env = typename Item::Env;
    using Phase = typename Item::Phase;

    void Update() override {
        Base::Update();
        // The end of the item may release this part from inside a step (the whole test moves on to the next item):
        // nothing more of this frame runs then.
        if (released_) return;
        if (watch_.detection) watch_.detection->Update();
        if (released_) return;
        if (examer_) examer_->Update();
    }
    void ReStart() override {
        Base::ReStart();
        if (examer_) examer_->ReStart();
        this->ResetItemTimer();
        watch_.reset();
    }
    void Reset() override {
        Base::Reset();
        if (examer_) examer_->Reset();
        this->ResetItemTimer();
        watch_.reset();
    }
    void Release() override {
        released_ = true;
        // The examiner lets the stop timer go; the base then frees it with the other components.
        watch_.release();
        if (examer_) examer_->Release();
        Base::Release();
    }
    void SetEnv(const EnvData* envData, int index) override {
        envData_ = dynamic_cast<const Env*>(envData);
        watch_.setEnv(envData_);
        if (examer_) {
            examer_->SetEnvData(envData_);
            examer_->SetEnvIndex(index);
        }
    }
    void OnPhaseChanged(Phase phase) {
        yard_item::logPhase(phase);
        if (watch_.indicator) watch_.indicator->SetPhase(phase);
        if (examer_) examer_->SetPhase(phase);
    }

    typename Item::Detection* phaseDetection() const { return watch_.detection.get(); }
    typename Item::Examer* examer() const { return examer_.get(); }
    typename Item::Indicator* indicator() const { return watch_.indicator.get(); }
    const Env* envData() const { return envData_; }

protected:
    template <class... BaseArgs>
    explicit YardItemDrivenPart(const Env* envData, BaseArgs&&... args)
        : Base(std::forward<BaseArgs>(args)...), envData_(envData) {}

    void build(K2IndicatorManagerPtr indicatorManager, bool showIndicator, bool isExam) {
        auto* car = this->vehicle();
        watch_.make(car, envData_, std::move(indicatorManager), showIndicator);
        watch_.detection->phaseChangeCallback = [this](Phase phase) { OnPhaseChanged(phase); };
        examer_ = Item::MakeExamer(*this, car, envData_, isExam);
        examer_->kouFenCallback = [this](C1C2KouFen code) { this->OnKouFen(code); };
        examer_->finishCallback = [this] { this->OnFinish(); };
    }

private:
    const Env* envData_;
    yard_item::Watch<Item> watch_;
    std::unique_ptr<typename Item::Examer> examer_;
    bool released_ = false;
};

template <class Item>
class YardItemExercise : public YardItemDrivenPart<Item, K2Exercise> {
public:
    using Env = typename Item::Env;
    YardItemExercise(VeskVehicle* vehicle, SpawnPoint spawnPoint, const Env* envData,
                     K2IndicatorManagerPtr indicatorManager, int envIndex, bool showIndicator)
        : YardItemDrivenPart<Item, K2Exercise>(envData, vehicle, spawnPoint, envIndex),
          indicatorManager_(indicatorManager) {
        this->build(std::move(indicatorManager), showIndicator, false);
    }
    void SetEnv(const EnvData* envData, int index) override {
        YardItemDrivenPart<Item, K2Exercise>::SetEnv(envData, index);
        this->envIndex_ = index;
    }
    K2IndicatorManager* indicatorManager() const { return indicatorManager_.get(); }

private:
    K2IndicatorManagerPtr indicatorManager_;
};

template <class Item>
class YardItemExam : public YardItemDrivenPart<Item, K2Exam> {
public:
    using Env = typename Item::Env;
    YardItemExam(VeskVehicle* vehicle, SpawnPoint spawnPoint, const Env* envData)
        : YardItemDrivenPart<Item, K2Exam>(envData, vehicle, spawnPoint) {
        this->build(nullptr, false, true);
    }
};

}  // namespace vesk
