#pragma once
/// The pole test (221) as a lesson, with its helped and examined runs.

#include "lessons/yard/base/yard_item.h"
#include "lessons/yard/poletest/pole_test_rules.h"

namespace vesk {

struct PoleTestItem {
    using Env = PoleTestEnvData;
    using Phase = PoleTestPhase;
    using Detection = PoleTestPhaseDetection;
    using Examer = PoleTestExaminer;
    static constexpr LessonType kLesson = LessonType::PoleTest;
    static const std::vector<Env>* Areas(const K2EnvData& yard, LicenseType licence) { return yard.PoleTest(licence); }
    static void ConfigureScreen(UIConfig&) {}
};

using PoleTest = YardItemLesson<PoleTestItem>;
using PoleTestExercise = YardItemExercise<PoleTestItem>;
using PoleTestExam = YardItemExam<PoleTestItem>;

}  // namespace vesk
