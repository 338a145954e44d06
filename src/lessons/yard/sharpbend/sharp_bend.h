#pragma once
/// The sharp bend (217) as a lesson, with its helped and examined runs.

#include "lessons/yard/base/yard_item.h"
#include "lessons/yard/sharpbend/sharp_bend_rules.h"

namespace vesk {

struct SharpBendItem {
    using Env = SharpBendEnvData;
    using Phase = SharpBendPhase;
    using Detection = SharpBendPhaseDetection;
    using Examer = SharpBendExaminer;
    static constexpr LessonType kLesson = LessonType::SharpBend;
    static const std::vector<Env>* Areas(const K2EnvData& yard, LicenseType licence) { return yard.SharpBend(licence); }
    static void ConfigureScreen(UIConfig&) {}
};

using SharpBend = YardItemLesson<SharpBendItem>;
using SharpBendExercise = YardItemExercise<SharpBendItem>;
using SharpBendExam = YardItemExam<SharpBendItem>;

}  // namespace vesk
