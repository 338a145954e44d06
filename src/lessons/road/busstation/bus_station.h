#pragma once
/// Driving past a bus stop (lesson 255): a zone to pass slowly, braking and looking left and right.

#include "lessons/road/base/k3_item.h"
#include "lessons/road/base/slow_zone_examiner.h"

namespace vesk {

class BusStationExaminer : public SlowZoneExaminer {
public:
    BusStationExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam)
        : SlowZoneExaminer(vehicle, envData, isExam, LessonType::BusStation) {}
};

using BusStation = K3PlainItem<LessonType::BusStation, BusStationExaminer>;
using BusStationExam = BusStation::ExamPart;

}  // namespace vesk
