#pragma once
/// The school-area item (256) as a lesson.

#include "lessons/road/base/k3_item.h"
#include "lessons/road/school_area/school_area_examiner.h"

namespace vesk {

using SchoolArea = K3PlainItem<LessonType::SchoolArea, SchoolAreaExaminer>;
using SchoolAreaExam = SchoolArea::ExamPart;

}  // namespace vesk
