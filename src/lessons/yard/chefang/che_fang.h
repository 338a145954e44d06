#pragma once
/// Side parking (lesson 207) for the small cars: along the lane past the bay on its right, back into the bay, and out
/// forward to the left with the left signal. The lesson offers the route picker when the licence has two bays or more.

#include <optional>

#include "lessons/yard/base/yard_item.h"
#include "lessons/yard/chefang/che_fang_examer.h"
#include "lessons/yard/chefang/che_fang_indicator.h"
#include "lessons/yard/chefang/che_fang_phase_detection.h"

namespace vesk {

struct CheFangItem {
    using Env = CheFangEnvData;
    using Phase = CheFangPhase;
    using Detection = CheFangPhaseDetection;
    using Examer = CheFangExamer;
    using Indicator = CheFangIndicator;
    static constexpr LessonType kLesson = LessonType::CheFang;
    static constexpr bool kItemTimer = true;
    /// An exam counts as begun once the car backs towards the bay.
    static constexpr std::optional<Phase> kRealStartPhase = Phase::ToSteeringBack;
    static const std::vector<Env>* Areas(const K2EnvData& yard, LicenseType licence) { return yard.CheFang(licence); }
};

using CheFangEducation = YardItemEducation<CheFangItem>;
using CheFangExercise = YardItemExercise<CheFangItem>;
using CheFangExam = YardItemExam<CheFangItem>;

class CheFang : public YardItemLesson<CheFangItem> {
public:
    using YardItemLesson::YardItemLesson;
};

}  // namespace vesk
