/*
 * Drives a road item's demonstration and passes on the faults and the end of its driven runs. The
 * demonstration moves the car one step per frame while `update` and `prepareFinished` are both
 * set; once the path is driven it frees the car and calls `finishCallback` through `PostUpdate`.
 * The start click, pause, resume and restart gate that drive through `begun_`, `ended_` and
 * `update`.
 */
#include "lessons/road/base/k3_mode_parts.h"

#include <fmt/format.h>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "foundation/audio/edu_audio.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"

namespace vesk {

namespace {
constexpr const char* kNarrationTrack = "audio";  // the spoken lines of a timeline, where one has them

VeskVehicle* car() {
    return Context::vehicle.get();
}
}  // namespace

// --- K3Education ---

K3Education::K3Education(scene::SceneObject* eduRoot, SpawnPoint spawnPoint, AssetRef timeline)
    : Education(eduRoot, spawnPoint, timeline), hasTimeline_(timeline.isSet()) {}

K3Education::~K3Education() = default;

void K3Education::Init() {
    Education::Init();
    const auto lesson = Context::selectedLesson.lesson;
    if (const auto* path = EduPath::Find(lesson)) {
        eduData = *path;
        hasPath_ = true;
    } else {
        log::error("No demonstration path {}", EduPath::ObjectPath(lesson));
    }
    startPath();
    // With the start tip disabled no click is awaited, so it is made here; `update` would
    // otherwise stay false and the car would not move.
    if (LocalData::Instance().EduStartTipDisabled()) OnEduTipClicked();
}

void K3Education::startPath() {
    ended_ = false;
    if (auto* v = car()) v->InitSplineMove(eduData);
}

void K3Education::Update() {
    Education::Update();
    if (!update || !prepareFinished) return;
    auto* v = car();
    if (!v) return;
    // Exactly 1 still drives on; only a value above it, say 1.01, ends the path.
    if (v->UpdateMove() <= 1) return;
    // The flags are set before the callback, so a restart made from inside it is not overwritten.
    update = false;
    ended_ = true;
    v->releaseSplineMove();
    PostUpdate([this] { invokeSlot(finishCallback); });
}

void K3Education::PostUpdate(std::function<void()> callback) {
    if (callback) callback();
}

void K3Education::OnEduTipClicked() {
    Education::OnEduTipClicked();
    begun_ = true;
    update = !ended_;
}

void K3Education::Pause() {
    Education::Pause();
    update = false;
}

void K3Education::Resume() {
    Education::Resume();
    update = begun_ && !ended_;
}

void K3Education::ReStart() {
    Education::ReStart();
    startPath();
    // A restart needs no second click: `begun_` survives it, while `startPath` has cleared
    // `ended_`.
    update = begun_;
}

void K3Education::Release() {
    Education::Release();
    update = false;
    if (auto* v = car()) v->releaseSplineMove();
}

void K3Education::SetPlaySpeed(float speed) {
    Education::SetPlaySpeed(speed);
    if (auto* v = car()) v->SetPlaySpeed(speed);
}

// Binds only the first narration track, preferring a player under the demonstration's root to the
// shared one.
void K3Education::LoadAndBingTimeline(std::shared_ptr<const animation::Timeline> asset) {
    Education::LoadAndBingTimeline(asset);
    auto* d = timeline();
    if (!asset || !d) return;
    for (const auto& track : asset->tracks()) {
        if (track.type != kNarrationTrack) continue;
        auto* root = eduRoot_.get();
        EduAudio* player = root ? root->getComponentInChildren<EduAudio>(true) : nullptr;
        if (!player) player = EduAudio::Instance();
        if (player) d->bind(track.type, Handle<Trackable>(player));
        return;
    }
}

void K3Education::OnTimelineFinished() {
    // The demonstration goes on along the path; it ends with the path.
    prepareFinished = true;
}

// --- Driven parts ---

template <class Base>
void K3DrivenPart<Base>::OnKouFen(K3KouFen code, int points) {
    log::info("KouFen: {}, {}", enumName(code), points);
    invokeSlot(kouFenCallback, code, points);
}

template <class Base>
void K3DrivenPart<Base>::OnFinish() {
    log::info("finished.");
    invokeSlot(this->finishCallback);
}

// The header declares these instantiations extern, so they must be made here for other sources to
// link.
template class K3DrivenPart<Exercise>;
template class K3DrivenPart<Exam>;

void K3Exam::Release() {
    // The handler goes last; a fault raised after this no longer reaches the lesson.
    K3DrivenPart<Exam>::Release();
    kouFenCallback = nullptr;
}

}  // namespace vesk
