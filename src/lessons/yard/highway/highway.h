/*
 * Binds the highway's area record, phases, phase detection and examiner into one traits struct,
 * from which the shared yard-item templates make the lesson and its two runs. The areas are looked
 * up in the yard by licence.
 */
#pragma once
/// The highway (219) as a lesson, with its helped and examined runs.

#include "lessons/yard/base/yard_item.h"
#include "lessons/yard/highway/highway_rules.h"

namespace vesk {

struct HighwayItem {
    using Env = HighwayEnvData;
    using Phase = HighwayPhase;
    using Detection = HighwayPhaseDetection;
    using Examer = HighwayExaminer;
    static constexpr LessonType kLesson = LessonType::Highway;
    static const std::vector<Env>* Areas(const K2EnvData& yard, LicenseType licence) { return yard.Highway(licence); }
    static void ConfigureScreen(UIConfig&) {}
};

using Highway = YardItemLesson<HighwayItem>;
using HighwayExercise = YardItemExercise<HighwayItem>;
using HighwayExam = YardItemExam<HighwayItem>;

}  // namespace vesk
