#pragma once
/// The school-area item (256) as a lesson.

#include "lessons/road/base/k3_item.h"
#include "lessons/road/school_area/school_area_examiner.h"

namespace vesk {

using SchoolAreaEducation = K3Education;
using SchoolAreaExercise = K3ItemPart<K3Exercise, SchoolAreaExaminer>;
using SchoolAreaExam = K3ItemPart<K3Exam, SchoolAreaExaminer>;

class SchoolArea : public K3Item<SchoolAreaEducation, SchoolAreaExercise, SchoolAreaExam> {
public:
    explicit SchoolArea(const LaunchData& launchData) : K3Item(launchData, LessonType::SchoolArea) {}
};

}  // namespace vesk
