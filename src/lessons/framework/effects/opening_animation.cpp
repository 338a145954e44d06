/*
 * Runs the opening flight as a coroutine and a per-frame update that share the clip's values.
 * `StartAnim` waits until the object is awake, wires the overlay, finds the track and the aim,
 * sets up the camera and then waits; meanwhile `update` lets the clip turn elapsed time into
 * values and copies them to the camera and the overlay. `progress` reaching 1 or `breaked_` ends
 * the wait, and `finish` puts everything away.
 */
#include "lessons/framework/effects/opening_animation.h"

#include "engine/core/clock.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/runtime/ui_document_view.h"
#include "engine/scene/world.h"
#include "engine/ui/style/style_value.h"
#include "foundation/data/context.h"
#include "foundation/data/pdata.h"
#include "foundation/loading/loading.h"
#include "lessons/framework/effects/opening_animation_ui.h"

namespace vesk {

// `K2RealEnv` has a track name of its own, so its track is looked up at
// "Environment/SpawnPoints/WuXiang/AnimTrack"; other lessons use their enumerator's name.
std::string OpeningAnimation::TrackName(LessonType lesson) {
    if (lesson == LessonType::K2RealEnv) return "WuXiang";
    return std::string(enumName(lesson));
}

// The selected chapter picks the source of the title, not the lesson alone. Without a catalogue,
// or in a chapter not listed here, the title is empty.
std::string OpeningAnimation::Title(LessonType lesson) {
    switch (Context::selectedChapter) {
        case Chapter::K2:
        case Chapter::AdvancedPractice:
        case Chapter::B2K2: {
            auto* catalogue = PData::lessonData();
            return catalogue ? catalogue->GetLessonTitle(Context::selectedChapter, lesson) : std::string();
        }
        case Chapter::K2RealEnv:
        case Chapter::B2K2RealEnv: return "考试";
        default: return {};
    }
}

namespace {
constexpr float kUncoverSeconds = 0.8f;  // s out of black at the start
constexpr float kTextIn = 3.4f;          // s when the title halves start to meet
constexpr float kTextMeet = 0.7f;        // s they take to meet
constexpr float kTextOut = 5.3f;         // s when they part
constexpr float kTextPart = 0.7f;        // s they take to part

// How far `seconds` is through a span, held to 0..1: 3.75 s in the span from 3.4 s lasting 0.7 s
// gives 0.5.
float unit(float seconds, float from, float length) {
    return std::clamp((seconds - from) / length, 0.0f, 1.0f);
}
}  // namespace

void OpeningAnimation::DefaultClip(OpeningAnimation& flight, float seconds) {
    flight.progress = vesk::ui::ease(vesk::ui::TimingFunction::InOutSine, unit(seconds, 0, kDefaultSeconds));
    flight.screenBlack = 1 - vesk::ui::ease(vesk::ui::TimingFunction::OutSine, unit(seconds, 0, kUncoverSeconds));
    flight.finalTextVisible = seconds >= kTextIn;
    float meet = vesk::ui::ease(vesk::ui::TimingFunction::OutCubic, unit(seconds, kTextIn, kTextMeet));
    float part = vesk::ui::ease(vesk::ui::TimingFunction::InCubic, unit(seconds, kTextOut, kTextPart));
    // `finalPosition` is 1 until 3.4 s, 0 from 4.1 s to 5.3 s while the halves stand together, and
    // 1 again at 6 s, just as `progress` reaches 1. The alpha runs the opposite way: 0, 1, 0.
    flight.finalPosition = (1 - meet) + part;
    flight.finalTextAlpha = meet * (1 - part);
}

void OpeningAnimation::awake() {
    bindOverlay();
    isAwaked_ = true;
}

void OpeningAnimation::bindOverlay() {
    if (!ui)
        if (auto* view = object().getComponent<UiDocumentView>(); view && view->document())
            ui = view->document()->root().findByType<OpeningAnimationUI>();
    // Called both on waking and at the start of a flight; an overlay already wired is left alone.
    if (!ui || overlayBound_ == ui) return;
    overlayBound_ = ui;
    if (!lessonTitle_.empty()) ui->SetLessonTitle(lessonTitle_);
    Handle<OpeningAnimation> self(this);
    ui->clickCallback = [self] {
        if (self) self->breaked_ = true;
    };
}

Task<> OpeningAnimation::StartAnim(LessonType lesson) {
    // The component can be destroyed while the coroutine waits, so the handle is checked after a
    // wait before any member is touched.
    Handle<OpeningAnimation> self(this);
    while (self && !self->isAwaked_) co_await NextFrame();
    if (!self) co_return;
    // An overlay given after the object woke is wired now.
    bindOverlay();
    lessonTitle_ = Title(lesson);
    if (ui) ui->SetLessonTitle(lessonTitle_);
    std::string name = TrackName(lesson);
    auto* trackObject = world().find(std::string(kSpawnPoints) + name + "/AnimTrack");
    auto* track = trackObject ? trackObject->getComponent<AnimTrackPath>() : nullptr;
    if (!track) log::warn("track obj is null.");
    Loading::Hide();
    if (!track || !track->path) {
        finish();
        co_return;
    }
    co_await StartAnim(name, *track);
}

Task<> OpeningAnimation::StartAnim(std::string lessonName, const AnimTrackPath& track) {
    Handle<OpeningAnimation> self(this);
    auto* aim = world().find(std::string(kSpawnPoints) + lessonName + "/AnimAim");
    if (!aim) {
        log::error("Aim object of {} not found.", lessonName);
        finish();
        co_return;
    }
    if (auto* cam = camera.get()) {
        Handle<scene::SceneObject> target(aim);
        cam->camera.lookAt([target]() -> std::optional<Transform> {
            // With the aim object gone the camera gets no target instead of a dangling one.
            if (!target) return std::nullopt;
            return Transform{target->position(), target->rotation(), Vec3(1)};
        });
        const auto& pose = track.object();
        cam->camera.setDolly(track.path, Transform{pose.position(), pose.rotation(), Vec3(1)});
        cam->camera.pathPosition = 0;
        cam->camera.setEnabled(true);
    }
    // A completed flight leaves `progress` at 1; without the reset the wait below would end at
    // once.
    elapsed_ = 0;
    progress = 0;
    isAnimating_ = true;
    while (self && self->progress < 1 && !self->breaked_) co_await NextFrame();
    if (!self) co_return;
    finish();
}

void OpeningAnimation::update() {
    if (!isAnimating_) return;
    elapsed_ += Clock::main().deltaTime();
    // A custom clip must bring `progress` to 1 itself, or the flight lasts until it is skipped.
    if (clip)
        clip(*this, elapsed_);
    else
        DefaultClip(*this, elapsed_);
    if (auto* cam = camera.get()) cam->camera.pathPosition = progress;
    if (ui) {
        ui->balck(screenBlack);
        ui->SetFinalText(finalTextVisible, finalPosition, finalTextAlpha);
    }
}

// Also the way out when the track or the aim is missing, so it must work for a flight that never
// started.
void OpeningAnimation::finish() {
    isAnimating_ = false;
    // The overlay's document outlives the object's activity: it goes away with the flight here.
    if (ui) ui->SetVisible(false);
    if (auto* cam = camera.get()) cam->camera.setEnabled(false);
    object().setActive(false);
}

}  // namespace vesk
