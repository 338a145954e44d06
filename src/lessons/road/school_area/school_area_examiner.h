#pragma once
/// The school-area item (256): a zone to pass slowly, braking and looking both ways.

#include "lessons/road/base/slow_zone_examiner.h"

namespace vesk {

class SchoolAreaExaminer : public SlowZoneExaminer {
public:
    SchoolAreaExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam)
        : SlowZoneExaminer(vehicle, envData, isExam, LessonType::SchoolArea) {}
};

}  // namespace vesk
