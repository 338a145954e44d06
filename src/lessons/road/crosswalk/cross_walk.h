#pragma once
/// The crosswalk item (262) as a lesson: its demonstration, and practice and exam runs judged by its examiner, which
/// hears the junction's light.

#include "lessons/road/base/junction_parts.h"
#include "lessons/road/crosswalk/cross_walk_examiner.h"

namespace vesk {

using CrossWalk = K3PlainItem<LessonType::CrossWalk, CrossWalkExaminer, K3LightPart>;
using CrossWalkExam = CrossWalk::ExamPart;

}  // namespace vesk
