/*
 * Ties the narrow gate's area record, phases, detection and examiner together as the traits that
 * the shared yard-item templates take. The lesson and its two runs come from those templates, with
 * the areas chosen by licence.
 */
#pragma once
/// The narrow gate (222) as a lesson, with its helped and examined runs.

#include "lessons/yard/base/yard_item.h"
#include "lessons/yard/narrowgate/narrow_gate_rules.h"

namespace vesk {

struct NarrowGateItem {
    using Env = NarrowGateEnvData;
    using Phase = NarrowGatePhase;
    using Detection = NarrowGatePhaseDetection;
    using Examer = NarrowGateExaminer;
    static constexpr LessonType kLesson = LessonType::NarrowGate;
    static const std::vector<Env>* Areas(const K2EnvData& yard, LicenseType licence) {
        return yard.NarrowGate(licence);
    }
    static void ConfigureScreen(UIConfig&) {}
};

using NarrowGate = YardItemLesson<NarrowGateItem>;
using NarrowGateExercise = YardItemExercise<NarrowGateItem>;
using NarrowGateExam = YardItemExam<NarrowGateItem>;

}  // namespace vesk
