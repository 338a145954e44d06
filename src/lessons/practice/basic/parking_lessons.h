#pragma once
/// The six basic parking lessons: reversing into a garage on either side, parallel parking on either side, and
/// reversing into a 60-degree bay on either side. They differ only in their type and their bay.

#include "lessons/practice/basic/basic_practice.h"

namespace vesk {

/// A lesson's practice part, on the bay of lesson `Type`.
template <LessonType Type>
class BasicParkingExercise : public BasicPracticeExercise {
public:
    BasicParkingExercise(VeskVehicle* vehicle, SpawnPoint spawnPoint, const BasicPracticeEnvData* envData)
        : BasicPracticeExercise(vehicle, spawnPoint, envData, Type) {}
};

/// A lesson of type `Type` that makes the parts `EducationT` and `ExerciseT`.
template <LessonType Type, class EducationT, class ExerciseT>
class BasicParkingLesson : public BasicPractice {
public:
    explicit BasicParkingLesson(const LaunchData& launchData) : BasicPractice(launchData, Type) {}
    SubLessonPtr CreateEducation(const EnvData*) override { return makeEducation<EducationT>(); }
    SubLessonPtr CreateExercise(const EnvData*) override { return makeExercise<ExerciseT>(); }
};

class BackParkingRightEducation final : public BasicPracticeEducation {
    using BasicPracticeEducation::BasicPracticeEducation;
};
class BackParkingLeftEducation final : public BasicPracticeEducation {
    using BasicPracticeEducation::BasicPracticeEducation;
};
class SideParkingRightEducation final : public BasicPracticeEducation {
    using BasicPracticeEducation::BasicPracticeEducation;
};
class SideParkingLeftEducation final : public BasicPracticeEducation {
    using BasicPracticeEducation::BasicPracticeEducation;
};
class Xie60ParkingRightEducation final : public BasicPracticeEducation {
    using BasicPracticeEducation::BasicPracticeEducation;
};
class Xie60ParkingLeftEducation final : public BasicPracticeEducation {
    using BasicPracticeEducation::BasicPracticeEducation;
};

using BackParkingRightExercise = BasicParkingExercise<LessonType::BackParkingRight>;
using BackParkingLeftExercise = BasicParkingExercise<LessonType::BackParkingLeft>;
using SideParkingRightExercise = BasicParkingExercise<LessonType::SideParkingRight>;
using SideParkingLeftExercise = BasicParkingExercise<LessonType::SideParkingLeft>;
using Xie60ParkingRightExercise = BasicParkingExercise<LessonType::Xie60ParkingRight>;
using Xie60ParkingLeftExercise = BasicParkingExercise<LessonType::Xie60ParkingLeft>;

using BackParkingRight =
    BasicParkingLesson<LessonType::BackParkingRight, BackParkingRightEducation, BackParkingRightExercise>;
using BackParkingLeft =
    BasicParkingLesson<LessonType::BackParkingLeft, BackParkingLeftEducation, BackParkingLeftExercise>;
using SideParkingRight =
    BasicParkingLesson<LessonType::SideParkingRight, SideParkingRightEducation, SideParkingRightExercise>;
using SideParkingLeft =
    BasicParkingLesson<LessonType::SideParkingLeft, SideParkingLeftEducation, SideParkingLeftExercise>;
using Xie60ParkingRight =
    BasicParkingLesson<LessonType::Xie60ParkingRight, Xie60ParkingRightEducation, Xie60ParkingRightExercise>;
using Xie60ParkingLeft =
    BasicParkingLesson<LessonType::Xie60ParkingLeft, Xie60ParkingLeftEducation, Xie60ParkingLeftExercise>;

/// Adds the six lessons to the launcher's table.
void addBasicParkingLessons();

}  // namespace vesk
