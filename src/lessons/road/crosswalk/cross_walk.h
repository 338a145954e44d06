#pragma once
/// The crosswalk item (262) as a lesson: its demonstration, and practice and exam runs judged by its examiner, which
/// hears the junction's light.

#include "lessons/road/base/junction_parts.h"
#include "lessons/road/crosswalk/cross_walk_examiner.h"

namespace vesk {

using CrossWalkEducation = K3Education;
using CrossWalkExercise = K3LightPart<K3Exercise, CrossWalkExaminer>;
using CrossWalkExam = K3LightPart<K3Exam, CrossWalkExaminer>;

class CrossWalk : public K3Item<CrossWalkEducation, CrossWalkExercise, CrossWalkExam> {
public:
    explicit CrossWalk(const LaunchData& launchData) : K3Item(launchData, LessonType::CrossWalk) {}
};

}  // namespace vesk
