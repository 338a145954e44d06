#include "lessons/yard/daoche/dao_che_mode_parts.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "foundation/data/context.h"
#include "lessons/yard/base/k2.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk {

namespace {
void logPhase(DaoChePhase phase) {
    log::info("Phase: {}", enumName(phase));
}
void sideView(const Handle<K2>& lesson, DaoChePhase phase) {
    if (auto* k2 = lesson.get()) DaocheSideView::OnPhaseChanged(*k2, phase);
}
void hideSideView(const Handle<K2>& lesson) {
    if (auto* k2 = lesson.get()) DaocheSideView::ReStart(*k2);
}
}  // namespace

// --- Demonstration ---

DaoCheEducation::DaoCheEducation(K2& lesson, scene::SceneObject* eduRoot, SpawnPoint spawnPoint, AssetRef timeline,
                                 const DaoCheEnvData* envData, K2IndicatorManagerPtr indicatorManager, int envIndex,
                                 K2SceneMiscData* sceneMiscData, bool showIndicator)
    : K2Education(eduRoot, spawnPoint, std::move(timeline), envIndex, sceneMiscData), envData_(envData), k2_(&lesson) {
    if (showIndicator) indicator_ = std::make_unique<DaoCheIndicator>(std::move(indicatorManager), envData_);
    auto* car = Context::vehicle.get();
    phaseDetection_ = std::make_unique<DaoChePhaseDetection>(car, envData_, stopTimingComponent_);
    phaseDetection_->phaseChangeCallback = [this](DaoChePhase phase) { OnPhaseChanged(phase); };
    if (car) car->MaxSteerAngle(kMaxSteerAngle);
    EnableCurbCollider(false);
    Init();
}

void DaoCheEducation::Update() {
    K2Education::Update();
    if (phaseDetection_) phaseDetection_->Update();
}

void DaoCheEducation::OnPhaseChanged(DaoChePhase phase) {
    logPhase(phase);
    if (indicator_) indicator_->SetPhase(phase);
    sideView(k2_, phase);
}

void DaoCheEducation::ReStart() {
    K2Education::ReStart();
    if (phaseDetection_) phaseDetection_->SetPhase(DaoChePhase::Invalid);
    if (indicator_) indicator_->ReStart();
    hideSideView(k2_);
}

void DaoCheEducation::Reset() {
    K2Education::Reset();
    if (phaseDetection_) phaseDetection_->SetPhase(DaoChePhase::Invalid);
    if (indicator_) indicator_->Reset();
}

void DaoCheEducation::Release() {
    EnableCurbCollider(true);
    if (phaseDetection_) phaseDetection_->Release();
    K2Education::Release();
    if (indicator_) indicator_->Release();
    hideSideView(k2_);
}

void DaoCheEducation::SetEnv(const EnvData* envData, int index) {
    envData_ = dynamic_cast<const DaoCheEnvData*>(envData);
    SetEnvIndex(index);
    if (phaseDetection_) phaseDetection_->SetEnv(envData_);
    if (indicator_) indicator_->SetEnv(envData_);
}

// --- Helped run ---

DaoCheExercise::DaoCheExercise(K2& lesson, VeskVehicle* vehicle, SpawnPoint spawnPoint, const DaoCheEnvData* envData,
                               K2IndicatorManagerPtr indicatorManager, int envIndex, bool showIndicator)
    : K2Exercise(vehicle, spawnPoint, envIndex),
      envData_(envData),
      indicatorManager_(std::move(indicatorManager)),
      k2_(&lesson),
      showIndicator_(showIndicator) {
    if (showIndicator_) indicator_ = std::make_unique<DaoCheIndicator>(indicatorManager_, envData_);
    phaseDetection_ = std::make_unique<DaoChePhaseDetection>(vehicle, envData_, &stopTimer());
    phaseDetection_->phaseChangeCallback = [this](DaoChePhase phase) { OnPhaseChanged(phase); };
    examer_ = std::make_unique<DaoCheExamer>(vehicle, envData_, &stopTimer(), &examTimer(), false);
    examer_->kouFenCallback = [this](C1C2KouFen code) { OnKouFen(code); };
    examer_->finishCallback = [this] { OnFinish(); };
}

void DaoCheExercise::Update() {
    K2Exercise::Update();
    if (phaseDetection_) phaseDetection_->Update();
    if (examer_) examer_->Update();
}

void DaoCheExercise::OnPhaseChanged(DaoChePhase phase) {
    logPhase(phase);
    if (indicator_) indicator_->SetPhase(phase);
    if (examer_) examer_->SetPhase(phase);
    sideView(k2_, phase);
}

void DaoCheExercise::ReStart() {
    K2Exercise::ReStart();
    if (examer_) examer_->ReStart();
    ResetItemTimer();
    if (phaseDetection_) phaseDetection_->SetPhase(DaoChePhase::Invalid);
    if (indicator_) indicator_->ReStart();
    hideSideView(k2_);
}

void DaoCheExercise::Reset() {
    K2Exercise::Reset();
    if (examer_) examer_->Reset();
    ResetItemTimer();
    if (phaseDetection_) phaseDetection_->SetPhase(DaoChePhase::Invalid);
    if (indicator_) indicator_->Reset();
}

void DaoCheExercise::Release() {
    // The examiner lets the stop timer go; the base then frees it with the other components.
    if (phaseDetection_) phaseDetection_->Release();
    if (examer_) examer_->Release();
    K2Exercise::Release();
    if (indicator_) indicator_->Release();
    hideSideView(k2_);
}

void DaoCheExercise::SetEnv(const EnvData* envData, int index) {
    envData_ = dynamic_cast<const DaoCheEnvData*>(envData);
    envIndex_ = index;
    if (phaseDetection_) phaseDetection_->SetEnv(envData_);
    if (examer_) {
        examer_->SetEnv(envData_);
        examer_->SetEnvIndex(index);
    }
    if (indicator_) indicator_->SetEnv(envData_);
}

// --- Exam ---

DaoCheExam::DaoCheExam(K2* lesson, VeskVehicle* vehicle, SpawnPoint spawnPoint, const DaoCheEnvData* envData)
    : K2Exam(vehicle, spawnPoint), envData_(envData), k2_(lesson) {
    phaseDetection_ = std::make_unique<DaoChePhaseDetection>(vehicle, envData_, &stopTimer());
    phaseDetection_->phaseChangeCallback = [this](DaoChePhase phase) { OnPhaseChanged(phase); };
    examer_ = std::make_unique<DaoCheExamer>(vehicle, envData_, &stopTimer(), &examTimer(), true);
    examer_->kouFenCallback = [this](C1C2KouFen code) { OnKouFen(code); };
    examer_->finishCallback = [this] { OnFinish(); };
}

void DaoCheExam::Update() {
    K2Exam::Update();
    if (phaseDetection_) phaseDetection_->Update();
    if (examer_) examer_->Update();
}

void DaoCheExam::OnPhaseChanged(DaoChePhase phase) {
    logPhase(phase);
    if (examer_) examer_->SetPhase(phase);
    if (phase == DaoChePhase::ToCheckIfNeedSteelBackR) {
        isRealStarted_ = true;
        log::info("Is real started true.");
    }
    sideView(k2_, phase);
}

void DaoCheExam::ReStart() {
    K2Exam::ReStart();
    if (examer_) examer_->ReStart();
    ResetItemTimer();
    if (phaseDetection_) phaseDetection_->SetPhase(DaoChePhase::Invalid);
    hideSideView(k2_);
}

void DaoCheExam::Reset() {
    K2Exam::Reset();
    if (examer_) examer_->Reset();
    ResetItemTimer();
    if (phaseDetection_) phaseDetection_->SetPhase(DaoChePhase::Invalid);
}

void DaoCheExam::Release() {
    if (phaseDetection_) phaseDetection_->Release();
    if (examer_) examer_->Release();
    K2Exam::Release();
    hideSideView(k2_);
}

void DaoCheExam::SetEnv(const EnvData* envData, int index) {
    envData_ = dynamic_cast<const DaoCheEnvData*>(envData);
    if (phaseDetection_) phaseDetection_->SetEnv(envData_);
    if (examer_) {
        examer_->SetEnv(envData_);
        examer_->SetEnvIndex(index);
    }
}

}  // namespace vesk
