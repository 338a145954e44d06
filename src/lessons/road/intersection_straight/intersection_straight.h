#pragma once
/// Straight through an intersection (264) as a lesson; its examiner hears the junction's light.

#include "lessons/road/base/junction_parts.h"
#include "lessons/road/intersection_straight/intersection_straight_examiner.h"

namespace vesk {

using IntersectionStraightEducation = K3Education;
using IntersectionStraightExercise = K3LightPart<K3Exercise, IntersectionStraightExaminer>;
using IntersectionStraightExam = K3LightPart<K3Exam, IntersectionStraightExaminer>;

class IntersectionStraight
    : public K3Item<IntersectionStraightEducation, IntersectionStraightExercise, IntersectionStraightExam> {
public:
    explicit IntersectionStraight(const LaunchData& launchData)
        : K3Item(launchData, LessonType::IntersectionStraight) {}
};

}  // namespace vesk
