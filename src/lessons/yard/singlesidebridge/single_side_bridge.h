/*
 * Ties the bridge's area data, phases, detection and examiner together in one struct of types and
 * static functions, from which the shared yard templates build the lesson, the exercise and the
 * exam.
 */
#pragma once
/// The single-side bridge (218) as a lesson, with its helped and examined runs.

#include "lessons/yard/base/yard_item.h"
#include "lessons/yard/singlesidebridge/single_side_bridge_rules.h"

namespace vesk {

struct SingleSideBridgeItem {
    using Env = SingleSideBridgeEnvData;
    using Phase = SingleSideBridgePhase;
    using Detection = SingleSideBridgePhaseDetection;
    using Examer = SingleSideBridgeExaminer;
    static constexpr LessonType kLesson = LessonType::SingleSideBridge;
    static const std::vector<Env>* Areas(const K2EnvData& yard, LicenseType licence) {
        return yard.SingleSideBridge(licence);
    }
    // Empty on purpose of the template's interface: this item changes nothing on the screen.
    static void ConfigureScreen(UIConfig&) {}
};

using SingleSideBridge = YardItemLesson<SingleSideBridgeItem>;
using SingleSideBridgeExercise = YardItemExercise<SingleSideBridgeItem>;
using SingleSideBridgeExam = YardItemExam<SingleSideBridgeItem>;

}  // namespace vesk
