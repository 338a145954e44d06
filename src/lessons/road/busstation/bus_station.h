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

using BusStationEducation = K3Education;
using BusStationExercise = K3ItemPart<K3Exercise, BusStationExaminer>;
using BusStationExam = K3ItemPart<K3Exam, BusStationExaminer>;

class BusStation : public K3Item<BusStationEducation, BusStationExercise, BusStationExam> {
public:
    explicit BusStation(const LaunchData& launchData) : K3Item(launchData, LessonType::BusStation) {}
};

}  // namespace vesk
