#pragma once
/// The wiring that every road item shares. `K3ItemPart` is an item's exercise or exam part: it builds the item's
/// examiner on its place (the road map, or the item's own area), passes its faults and its end on, runs it each frame
/// and releases it. `K3Item` is the item's lesson: it builds its parts with the lesson car, the spawn point and the
/// place, and announces the start of a driven run once the car front is inside the item. `K3ItemLesson` and
/// `K3PlainItem` are the lessons of items that add nothing to these.

#include <memory>
#include <type_traits>

#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "lessons/road/base/k3.h"
#include "lessons/road/base/k3_examer.h"
#include "lessons/road/base/k3_mode_parts.h"

namespace vesk {

/// Frees a part's member at the end of the frame, or at once outside a running world: a part may be released from
/// inside its member's own call.
template <class T>
void dropLater(std::unique_ptr<T>& member) {
    if (!member) return;
    if (auto* world = scene::World::current())
        world->deferDestroy(std::move(member));
    else
        member.reset();
}

template <class Base, class Examiner, class Place = RoadData>
class K3ItemPart : public Base {
public:
    static constexpr bool kExam = std::is_base_of_v<K3Exam, Base>;

    K3ItemPart(VeskVehicle* vehicle, SpawnPoint spawnPoint, const Place* place)
        : Base(vehicle, spawnPoint), envData(place) {
        examer = std::make_unique<Examiner>(vehicle, place, kExam);
        examer->kouFenCallback = [this](K3KouFen code, int points) { this->OnKouFen(code, points); };
        examer->finishCallback = [this] { this->OnFinish(); };
    }
    void Update() override {
        Base::Update();
        // The examiner's end may release this part; the part then goes once this frame is over.
        if (auto* e = examer.get()) e->Update();
    }
    void ReStart() override {
        Base::ReStart();
        if (examer) examer->ReStart();
    }
    void Release() override {
        Base::Release();
        if (!examer) return;
        examer->Release();
        // Released from inside its own `Update`, the examiner must outlive that call.
        dropLater(examer);
    }

    Examiner* examiner() const { return examer.get(); }

    const Place* envData;

protected:
    std::unique_ptr<Examiner> examer;
};

template <class Education, class Exercise, class Exam>
class K3Item : public K3 {
public:
    K3Item(const LaunchData& launchData, LessonType lessonType) : K3(launchData, lessonType) {}

    void Update() override {
        K3::Update();
        if (IsShouldUpdate() && (mode == LessonMode::Exercise || mode == LessonMode::Exam)) StartWhenEntered();
    }
    SubLessonPtr CreateEducation(const EnvData*) override {
        auto part = std::make_unique<Education>(eduRoot.get(), spawnPoint, EducationTimeline());
        part->Init();
        return part;
    }
    SubLessonPtr CreateExercise(const EnvData* area) override { return driven<Exercise>(area); }
    SubLessonPtr CreateExam(const EnvData* area) override { return driven<Exam>(area); }

protected:
    /// The preparation timeline of the item's demonstration; none by default.
    virtual AssetRef EducationTimeline() const { return {}; }

private:
    template <class Part>
    SubLessonPtr driven(const EnvData* area) {
        using Place = std::remove_cvref_t<decltype(*std::declval<Part>().envData)>;
        const Place* place = nullptr;
        if constexpr (std::is_same_v<Place, RoadData>)
            place = roadData.get();
        else
            place = dynamic_cast<const Place*>(area);
        auto part = std::make_unique<Part>(Context::vehicle.get(), spawnPoint, place);
        part->kouFenCallback = [this](K3KouFen code, int points) { OnKouFen(code, points); };
        return part;
    }
};

/// The lesson of an item that adds nothing to `K3Item` but its lesson type.
template <LessonType kLesson, class Education, class Exercise, class Exam>
class K3ItemLesson : public K3Item<Education, Exercise, Exam> {
public:
    explicit K3ItemLesson(const LaunchData& launchData) : K3Item<Education, Exercise, Exam>(launchData, kLesson) {}
};

/// An item with the plain demonstration whose runs its examiner alone judges: each run is `Part<K3Exercise, Examiner>`
/// or `Part<K3Exam, Examiner>`, where `Part` is `K3ItemPart`, or `K3LightPart` for an item that hears a junction's
/// light.
template <LessonType kLesson, class Examiner, template <class...> class Part = K3ItemPart>
class K3PlainItem : public K3ItemLesson<kLesson, K3Education, Part<K3Exercise, Examiner>, Part<K3Exam, Examiner>> {
public:
    /// The exam part, which the whole road exam also builds.
    using ExamPart = Part<K3Exam, Examiner>;

    using K3ItemLesson<kLesson, K3Education, Part<K3Exercise, Examiner>, Part<K3Exam, Examiner>>::K3ItemLesson;
};

}  // namespace vesk
