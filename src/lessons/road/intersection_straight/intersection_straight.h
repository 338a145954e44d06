#pragma once
/// Straight through an intersection (264) as a lesson; its examiner hears the junction's light.

#include "lessons/road/base/junction_parts.h"
#include "lessons/road/intersection_straight/intersection_straight_examiner.h"

namespace vesk {

using IntersectionStraight = K3PlainItem<LessonType::IntersectionStraight, IntersectionStraightExaminer, K3LightPart>;
using IntersectionStraightExam = IntersectionStraight::ExamPart;

}  // namespace vesk
