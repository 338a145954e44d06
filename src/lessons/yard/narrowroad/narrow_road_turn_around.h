#pragma once
/// The narrow-road turn-around (lesson 213): onto a narrow road, past the turn line, round within the road's width in
/// at most three moves forward and two back, and back the way the car came, within 120 s of the turn line. A
/// reverse outside the turn is a wrong route.

#include <optional>

#include "lessons/yard/base/yard_indicator_chooser.h"
#include "lessons/yard/base/yard_item.h"
#include "lessons/yard/narrowroad/narrow_road_turn_around_examer.h"
#include "lessons/yard/narrowroad/narrow_road_turn_around_phase_detection.h"

namespace vesk {

struct NarrowRoadTurnAroundItem {
    using Env = NarrowRoadTurnAroundEnvData;
    using Phase = NarrowRoadTurnAroundPhase;
    using Detection = NarrowRoadTurnAroundPhaseDetection;
    using Examer = NarrowRoadTurnAroundExamer;
    using Indicator = NoMarksChooser<Env, Phase>;
    static constexpr LessonType kLesson = LessonType::NarrowRoad;
    static constexpr bool kItemTimer = true;
    static constexpr std::optional<Phase> kRealStartPhase = std::nullopt;
    static const std::vector<Env>* Areas(const K2EnvData& yard, LicenseType licence) {
        return yard.NarrowRoad(licence);
    }
};

using NarrowRoadTurnAroundEducation = YardItemEducation<NarrowRoadTurnAroundItem>;
using NarrowRoadTurnAroundExercise = YardItemExercise<NarrowRoadTurnAroundItem>;
using NarrowRoadTurnAroundExam = YardItemExam<NarrowRoadTurnAroundItem>;
using NarrowRoadTurnAround = ExtraEnvYardItemLesson<NarrowRoadTurnAroundItem>;

}  // namespace vesk
