#pragma once
/// Rain and fog (220) as a lesson, with its helped and examined runs. The screen offers the "四灯一刮" button.

#include "lessons/yard/base/yard_item.h"
#include "lessons/yard/rainfog/rain_fog_rules.h"

namespace vesk {

struct RainFogItem {
    using Env = RainFogEnvData;
    using Phase = RainFogPhase;
    using Detection = RainFogPhaseDetection;
    using Examer = RainFogExaminer;
    static constexpr LessonType kLesson = LessonType::RainFog;
    static const std::vector<Env>* Areas(const K2EnvData& yard, LicenseType licence) { return yard.RainFog(licence); }
    static void ConfigureScreen(UIConfig& config) { config.showShiDengYiGuaBtn = true; }
};

using RainFog = YardItemLesson<RainFogItem>;
using RainFogExercise = YardItemExercise<RainFogItem>;
using RainFogExam = YardItemExam<RainFogItem>;

}  // namespace vesk
