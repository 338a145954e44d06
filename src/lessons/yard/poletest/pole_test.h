#pragma once
/// The pole test (221) as a lesson, with its helped and examined runs.

#include "lessons/yard/base/k2_item.h"
#include "lessons/yard/poletest/pole_test_rules.h"

namespace vesk {

struct PoleTestItem {
    using Env = PoleTestEnvData;
    using Phase = PoleTestPhase;
    using Detection = PoleTestPhaseDetection;
    using Examiner = PoleTestExaminer;
    static constexpr LessonType kLesson = LessonType::PoleTest;
    static const std::vector<Env>* Areas(const K2EnvData& yard, LicenseType licence) { return yard.PoleTest(licence); }
    static void ConfigureScreen(UIConfig&) {}
};

using PoleTest = K2ItemLesson<PoleTestItem>;
using PoleTestExercise = K2ItemExercise<PoleTestItem>;
using PoleTestExam = K2ItemExam<PoleTestItem>;

}  // namespace vesk
