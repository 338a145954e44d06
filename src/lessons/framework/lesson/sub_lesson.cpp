/*
 * Plays a lesson's demonstration from timeline load to finish callback, and ends driven runs.
 * `Init` starts an asynchronous load; when it completes, the director is found under the
 * demonstration root, its tracks are bound and it is rewound to time zero. Playback begins at the
 * learner's touch, or at once if the touch came first or the tip is disabled. Pause, resume,
 * restart and release act on timeline and narration together, through handles that may have gone
 * empty. A load may outlive `Release`, so it checks a flag before it binds.
 */
#include "lessons/framework/lesson/sub_lesson.h"

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "foundation/audio/audio_clips.h"
#include "foundation/audio/edu_audio.h"
#include "foundation/audio/start_end_audio.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"
#include "lessons/framework/lesson/director_component.h"
#include "vehicle/car/education_text.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/timeline/demonstration_track_types.h"

namespace vesk {

namespace {
constexpr std::string_view kEduBeginTip = "Audio/EduBeginTip";

// Tells the store how to build a timeline: read the text, then parse it. `loadTimeline` calls this
// before it asks for the asset, so the load does not depend on an earlier set-up step.
void registerTimelineLoader(assets::AssetStore& store) {
    store.registerLoader<animation::Timeline>([](assets::AssetStore& s, const std::string& path) {
        return std::make_shared<animation::Timeline>(animation::Timeline::parse(s.readText(path)));
    });
}
}  // namespace

Education::Education(scene::SceneObject* eduRoot, SpawnPoint spawnPoint, AssetRef timelineAsset)
    : eduRoot_(eduRoot), spawnPoint_(spawnPoint), timelineAsset_(std::move(timelineAsset)) {}

Education::~Education() = default;

void Education::Init() {
    puppetCar_ = Context::vehicle;
    // With no timeline set, no load starts: `loaded_` stays false and pause, resume and restart
    // find no director.
    if (!timelineAsset_.isSet()) return;
    loading_ = loadTimeline();
}

Task<> Education::loadTimeline() {
    std::shared_ptr<const animation::Timeline> asset;
    try {
        auto& store = assets::AssetStore::main();
        registerTimelineLoader(store);
        asset = co_await store.loadAsync<animation::Timeline>(timelineAsset_.key);
        // Set only once the await has succeeded, so `Release` gives back an asset just when this
        // part obtained one.
        holdsAsset_ = true;
    } catch (const std::exception& e) {
        // A failed load leaves `asset` null but still goes on below: the part counts as loaded,
        // with no new timeline set.
        log::error("Could not load the timeline {}: {}", timelineAsset_.key, e.what());
    }
    // A part released meanwhile has let its demonstration root go: it binds nothing.
    if (released_) co_return;
    onTimelineAssetLoaded(std::move(asset));
}

animation::Director* Education::timeline() const {
    auto* d = director_.get();
    return d ? &d->director : nullptr;
}

void Education::onTimelineAssetLoaded(std::shared_ptr<const animation::Timeline> asset) {
    auto* root = eduRoot_.get();
    director_ = Handle<DirectorComponent>(root ? root->getComponentInChildren<DirectorComponent>(true) : nullptr);
    LoadAndBingTimeline(std::move(asset));
    loaded_ = true;
    auto* d = timeline();
    if (!d) return;
    subscribe();
    d->stop();
    d->setTime(0);
    // A touch made during the load had no director to start, so it is replayed here. The call is
    // virtual, so a derived part's override runs on this path too.
    if (LocalData::Instance().EduStartTipDisabled() || tipClicked_) OnEduTipClicked();
}

void Education::LoadAndBingTimeline(std::shared_ptr<const animation::Timeline> asset) {
    auto* d = timeline();
    if (!asset || !d) return;
    d->setTimeline(asset);
    auto* root = eduRoot_.get();
    for (const auto& track : asset->tracks()) {
        log::info("LoadAndBingTimeline: {},{}", track.name, track.type);
        Handle<Trackable> bound;
        if (track.type == timeline::kCarTrack || track.type == timeline::kCarUITrack) {
            bound = Handle<Trackable>(Context::vehicle.get());
        } else if (track.type == timeline::kTextTrack && root) {
            bound = Handle<Trackable>(root->getComponentInChildren<EducationText>(true));
        }
        // Track types without a case above, and tracks whose target is missing, are skipped, so no
        // empty handle is bound.
        if (bound) d->bind(track.type, bound);
    }
    // Kept as a connection so that `Release` can end the forwarding.
    markers_ = timeline::forwardMarkers(*d);
}

void Education::subscribe() {
    if (auto* d = timeline()) finished_ = d->stopped.connect([this] { OnTimelineFinished(); });
}

// Speaks the tip only; the timeline waits for `OnEduTipClicked`.
void Education::Start() {
    if (auto* audio = StartEndAudio::Instance()) audio->Play(AudioClips::Sound(kEduBeginTip));
}

void Education::Pause() {
    if (auto* d = timeline()) d->pause();
    // The line being spoken stops with the car, or the narration runs ahead of the demonstration.
    if (auto* narration = EduAudio::Instance()) narration->Pause();
}

void Education::Resume() {
    if (auto* d = timeline()) d->resume();
    if (auto* narration = EduAudio::Instance()) narration->Resume();
}

void Education::OnEduTipClicked() {
    // Recorded before playing, because without a director `play` starts no timeline and the load
    // must pick the touch up later.
    tipClicked_ = true;
    play();
}

void Education::play() {
    if (auto* d = timeline()) {
        d->play();
        // The chosen speed is applied again at each start. `SetPlaySpeed(2)` during the load finds
        // no director, but 2 is stored and the first play runs both timeline and car at 2.
        SetTimelineSpeed(d, playSpeed_);
    }
    if (auto* car = puppetCar_.get()) car->SetPlaySpeed(playSpeed_);
}

void Education::SetPlaySpeed(float speed) {
    playSpeed_ = speed;
    SetTimelineSpeed(timeline(), speed);
    // What the demonstrated car does in its own time, such as a glance, keeps pace with the timeline.
    if (auto* car = puppetCar_.get()) car->SetPlaySpeed(speed);
}

void Education::SetTimelineSpeed(animation::Director* director, float speed) {
    if (director) director->setSpeed(speed);
}

void Education::ReStart() {
    auto* d = timeline();
    if (!d) return;
    if (auto* narration = EduAudio::Instance()) narration->Stop();
    // The stop below belongs to the restart and is not an end. With the handler cut first it
    // cannot reach `finishCallback`; `subscribe` then reconnects it for the real end.
    finished_.disconnect();
    d->stop();
    d->setTime(0);
    subscribe();
    play();
}

void Education::OnTimelineFinished() {
    invokeSlot(finishCallback);
    log::info("Timeline finished.");
}

void Education::Release() {
    // Raised first, so a load that still resumes returns before it binds to the root dropped
    // below.
    released_ = true;
    loading_.stop();
    if (holdsAsset_) {
        // Cleared before the call, so a second `Release` does not give the same asset back twice.
        holdsAsset_ = false;
        try {
            assets::AssetStore::main().release<animation::Timeline>(timelineAsset_.key);
        } catch (const std::exception&) {
        }
    }
    // Both links are cut before the director stops, or this stop would be reported as a finished
    // demonstration. `director_` is reset only afterwards, since `timeline()` needs it.
    finished_.disconnect();
    markers_.disconnect();
    if (auto* d = timeline()) d->stop();
    if (auto* narration = EduAudio::Instance()) narration->Stop();
    director_.reset();
    finishCallback = nullptr;
    eduRoot_.reset();
    puppetCar_.reset();
}

// `ForceFinish` comes through this virtual method too, so an override also sees forced ends.
void DrivenPart::SetFinish() {
    invokeSlot(finishCallback);
}

void Exam::Release() {
    finishCallback = nullptr;
    vehicle_.reset();
}

}  // namespace vesk
