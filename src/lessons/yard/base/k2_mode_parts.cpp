/*
 * Runs the shared parts of yard modes: a list of components updated and released together, the
 * demonstration with its stop timer and narration binding, and the exercise and exam bases that
 * pass deductions and the finish on to their listeners. The demonstration adds its stop timer to
 * the component list and keeps only a borrowed pointer, which Release clears once the list is
 * emptied.
 */
#include "lessons/yard/base/k2_mode_parts.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/signal.h"
#include "foundation/audio/edu_audio.h"
#include "foundation/data/context.h"
#include "lessons/yard/base/narration_track.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk {

void YardComponents::Update() {
    // A component's listener may release the part and with it this list: walk by index, and stop once it is empty.
    for (std::size_t i = 0; i < list_.size(); ++i) list_[i]->Update();
}

void YardComponents::Clear() {
    // Emptying the member first means a listener called from a Release sees no components, and a
    // nested Clear has nothing to release twice.
    auto gone = std::move(list_);
    list_.clear();
    for (auto& c : gone) c->Release();
}

// --- K2Education ---

K2Education::K2Education(scene::SceneObject* eduRoot, SpawnPoint spawnPoint, AssetRef timeline, int envIndex,
                         K2SceneMiscData* sceneMiscData)
    : Education(eduRoot, spawnPoint, std::move(timeline)), envIndex_(envIndex), sceneMiscData_(sceneMiscData) {
    auto& stop = components_.Append(
        std::make_unique<StopTimingComponent>(Context::vehicle.get(), kYardShortStop, kYardLongStop));
    stop.enabled = true;
    stopTimingComponent_ = &stop;
}

void K2Education::Update() {
    Education::Update();
    // If the base update leads to Release, the list is already empty and this does nothing.
    components_.Update();
}

void K2Education::Release() {
    Education::Release();
    components_.Clear();
    stopTimingComponent_ = nullptr;
    sceneMiscData_.reset();
}

void K2Education::EnableCurbCollider(bool enabled) {
    if (auto* data = sceneMiscData_.get()) data->SetCurbsEnabled(enabled);
}

void K2Education::LoadAndBingTimeline(std::shared_ptr<const animation::Timeline> asset) {
    Education::LoadAndBingTimeline(asset);
    auto* d = timeline();
    auto* root = eduRoot_.get();
    if (!asset || !d) return;
    for (const auto& track : asset->tracks()) {
        // Binding goes by track type, so one bind is enough and the loop ends at the first
        // narration track. A player under the demonstration's root is preferred to the shared one;
        // with neither, the track stays unbound.
        if (track.type != timeline::kNarrationTrack) continue;
        EduAudio* player = root ? root->getComponentInChildren<EduAudio>(true) : nullptr;
        if (!player) player = EduAudio::Instance();
        if (player) d->bind(track.type, Handle<Trackable>(player));
        return;
    }
}

// --- Driven parts ---

template <class Base>
void K2DrivenPart<Base>::OnKouFen(C1C2KouFen code) {
    log::info("KouFen: {}", enumName(code));
    invokeSlot(kouFenCallback, code);
}

template <class Base>
void K2DrivenPart<Base>::OnFinish() {
    log::info("finished.");
    // Kept last because the listener may release this part. The `this->` is needed since
    // finishCallback comes from a base that depends on the template parameter.
    invokeSlot(this->finishCallback);
}

// The member bodies live in this source file, so each base in use must be instantiated here or its
// callers will not link.
template class K2DrivenPart<Exercise>;
template class K2DrivenPart<Exam>;

K2Exercise::K2Exercise(VeskVehicle* vehicle, SpawnPoint spawnPoint, int envIndex)
    : K2DrivenPart<Exercise>(vehicle, spawnPoint), envIndex_(envIndex) {
    stopTimer().enabled = true;
}

K2Exam::K2Exam(VeskVehicle* vehicle, SpawnPoint spawnPoint) : K2DrivenPart<Exam>(vehicle, spawnPoint) {
    // Called while the base is being built, so an override in a derived exam would not run, and
    // the derived members do not exist yet.
    Init();
    stopTimer().enabled = true;
}

void K2Exam::Release() {
    K2DrivenPart<Exam>::Release();
    kouFenCallback = nullptr;
}

}  // namespace vesk
