/*
 * Adds the side view to the yard's demonstration, helped run and exam. Each override runs the
 * yard's own part first and then passes the phase, or a request to hide, to DaocheSideView through
 * a handle to the lesson. The three classes differ in their base and constructor, so a change to
 * the side view's handling belongs in the two helpers they share.
 */
#include "lessons/yard/daoche/dao_che_mode_parts.h"

#include "lessons/yard/base/k2.h"

namespace vesk {

namespace {
// The lesson is looked up through the handle at each call, and the phase is skipped when the
// handle yields none.
void sideView(const Handle<K2>& lesson, DaoChePhase phase) {
    if (auto* k2 = lesson.get()) DaocheSideView::OnPhaseChanged(*k2, phase);
}
// Used on both restart and release, since either may come while the car is still nearing a control
// line and the view is open.
void hideSideView(const Handle<K2>& lesson) {
    if (auto* k2 = lesson.get()) DaocheSideView::ReStart(*k2);
}
}  // namespace

// --- Demonstration ---

DaoCheEducation::DaoCheEducation(K2& lesson, scene::SceneObject* eduRoot, SpawnPoint spawnPoint, AssetRef timeline,
                                 const DaoCheEnvData* envData, K2IndicatorManagerPtr indicatorManager, int envIndex,
                                 K2SceneMiscData* sceneMiscData, bool showIndicator)
    : YardItemEducation(eduRoot, spawnPoint, std::move(timeline), envData, std::move(indicatorManager), envIndex,
                        sceneMiscData, showIndicator),
      k2_(&lesson) {}

// The base handles the phase before the side view follows it.
void DaoCheEducation::OnPhaseChanged(DaoChePhase phase) {
    YardItemEducation::OnPhaseChanged(phase);
    sideView(k2_, phase);
}

void DaoCheEducation::ReStart() {
    YardItemEducation::ReStart();
    hideSideView(k2_);
}

void DaoCheEducation::Release() {
    YardItemEducation::Release();
    // The view belongs to the lesson, not to this part, so it would stay open if the part ended
    // during an approach.
    hideSideView(k2_);
}

// --- Helped run ---

DaoCheExercise::DaoCheExercise(K2& lesson, VeskVehicle* vehicle, SpawnPoint spawnPoint, const DaoCheEnvData* envData,
                               K2IndicatorManagerPtr indicatorManager, int envIndex, bool showIndicator)
    : YardItemExercise(vehicle, spawnPoint, envData, std::move(indicatorManager), envIndex, showIndicator),
      k2_(&lesson) {}

void DaoCheExercise::OnPhaseChanged(DaoChePhase phase) {
    YardItemExercise::OnPhaseChanged(phase);
    sideView(k2_, phase);
}

void DaoCheExercise::ReStart() {
    YardItemExercise::ReStart();
    hideSideView(k2_);
}

void DaoCheExercise::Release() {
    YardItemExercise::Release();
    hideSideView(k2_);
}

// --- Exam ---

DaoCheExam::DaoCheExam(K2* lesson, VeskVehicle* vehicle, SpawnPoint spawnPoint, const DaoCheEnvData* envData)
    : YardItemExam(vehicle, spawnPoint, envData), k2_(lesson) {}

void DaoCheExam::OnPhaseChanged(DaoChePhase phase) {
    YardItemExam::OnPhaseChanged(phase);
    sideView(k2_, phase);
}

void DaoCheExam::ReStart() {
    YardItemExam::ReStart();
    hideSideView(k2_);
}

void DaoCheExam::Release() {
    YardItemExam::Release();
    // k2_ is this class's own member, so it is still there after the base has released its things.
    hideSideView(k2_);
}

}  // namespace vesk
