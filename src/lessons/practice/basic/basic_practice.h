#pragma once
/// Basic parking practice: six small lessons in which the learner parks in a marked bay of the car park, watched
/// from outside the car. A demonstration shows how; in the practice run the screen tells every frame how well the
/// car stands in its bay, and once it is in, "完成" ends the run with 80 or 100 points. There is no examiner and no
/// exam.

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/ui/style/style_value.h"
#include "foundation/data/context.h"
#include "foundation/data/env_data.h"
#include "lessons/framework/components/parking.h"
#include "lessons/framework/lesson/lesson.h"

namespace vesk {

/// What the driving screen shows for one grade of the car in its bay.
struct ParkGradeView {
    bool changes = false;  ///< false: the grade is not one the screen answers (text and points stay)
    bool showText = false;
    std::string_view text;
    ui::Colour colour;
    int points = 0;
    bool showFinish = false;
};

ParkGradeView parkGradeView(CarInParking grade);

/// The four world corners of a lesson's bay (front left, front right, back right, back left), from its area
/// record; none for a lesson that is not basic parking or a scene without the record.
std::optional<std::array<Vec3, 4>> bayCorners(LessonType lesson, const BasicPracticeEnvData& areas);

class BasicPracticeEducation : public Education {
public:
    using Education::Education;
};

/// The practice run: grades the car against the lesson's bay every frame and reports the grade.
class BasicPracticeExercise : public Exercise {
public:
    BasicPracticeExercise(VeskVehicle* vehicle, SpawnPoint spawnPoint, const BasicPracticeEnvData* envData,
                          LessonType lesson);

    void Start() override {}
    void Stop() override {}
    void Pause() override {}
    void Resume() override {}
    void Release() override {}
    void Update() override;

    /// Called with the grade every frame, not only when it changes.
    std::function<void(CarInParking)> vehicleInParkStatusCallback;
    const BasicPracticeEnvData* envData = nullptr;
    std::optional<Parking> parking;
    /// The car graded; the lesson car unless a caller sets another.
    VehicleInterface* gradedCar = nullptr;
};

class BasicPractice : public Lesson {
public:
    BasicPractice(const LaunchData& launchData, LessonType lesson);

    float ExerciseFinishDelay() const override { return exerciseFinishDelay_; }
    void ExerciseFinishDelay(float seconds) override { exerciseFinishDelay_ = seconds; }
    void ReStart() override;
    void SwitchToEducation() override;
    void SwitchToExercise() override;
    void OnExerciseFinished() override;
    void CreateUIConfig() override;

    void OnVehicleInParkStatusChanged(CarInParking status);

    const BasicPracticeLessonOnlyData* lessonData = nullptr;
    const BasicPracticeEnvData* envData = nullptr;
    int currentPoints = 0;

protected:
    void OnCreated() override;
    /// Makes the part of the current mode: an exercise or a demonstration, none in any other mode.
    void CreateSubLesson();
    /// The lesson's own demonstration part, made from its root, spawn point and timeline.
    template <class T>
    SubLessonPtr makeEducation() {
        auto made = std::make_unique<T>(eduRoot.get(), spawnPoint, timelineAsset());
        made->Init();
        return made;
    }
    /// The lesson's own practice part, grading against its bay.
    template <class T>
    SubLessonPtr makeExercise() {
        auto made = std::make_unique<T>(Context::vehicle.get(), spawnPoint, envData);
        made->vehicleInParkStatusCallback = [this](CarInParking status) { OnVehicleInParkStatusChanged(status); };
        return made;
    }

private:
    void showFromOutside();
    float exerciseFinishDelay_ = 0;
};

}  // namespace vesk
