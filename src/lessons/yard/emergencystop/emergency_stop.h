#pragma once
/// The emergency stop (214) as a lesson, with its helped and examined runs. The screen offers the hazard lights.

#include "lessons/yard/base/yard_item.h"
#include "lessons/yard/emergencystop/emergency_stop_rules.h"

namespace vesk {

struct EmergencyStopItem {
    using Env = EmergencyStopEnvData;
    using Phase = EmergencyStopPhase;
    using Detection = EmergencyStopPhaseDetection;
    using Examer = EmergencyStopExaminer;
    static constexpr LessonType kLesson = LessonType::EmergencyStop;
    static const std::vector<Env>* Areas(const K2EnvData& yard, LicenseType licence) {
        return yard.EmergencyStop(licence);
    }
    static void ConfigureScreen(UIConfig& config) { config.showEmergencyLightBtn = true; }
};

using EmergencyStop = YardItemLesson<EmergencyStopItem>;
using EmergencyStopExercise = YardItemExercise<EmergencyStopItem>;
using EmergencyStopExam = YardItemExam<EmergencyStopItem>;

}  // namespace vesk
