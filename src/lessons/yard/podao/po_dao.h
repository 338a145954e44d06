#pragma once
/// Stop and start on the slope (lesson 209): up the lane close to its right edge line, the bumper on the stop line,
/// the handbrake, a hill start within 30 s, and on over the crest. The automatic cars have their own list of slopes,
/// which does not fall back to the manual cars' list.

#include <optional>

#include "lessons/yard/base/yard_item.h"
#include "lessons/yard/podao/po_dao_examer.h"
#include "lessons/yard/podao/po_dao_indicator.h"
#include "lessons/yard/podao/po_dao_phase_detection.h"

namespace vesk {

struct PoDaoItem {
    using Env = PoDaoEnvData;
    using Phase = PoDaoPhase;
    using Detection = PoDaoPhaseDetection;
    using Examer = PoDaoExamer;
    using Indicator = PoDaoIndicator;
    static constexpr LessonType kLesson = LessonType::PoDao;
    static constexpr bool kItemTimer = true;
    static constexpr std::optional<Phase> kRealStartPhase = std::nullopt;
    static const std::vector<Env>* Areas(const K2EnvData& yard, LicenseType licence) { return yard.PoDao(licence); }
};

using PoDaoEducation = YardItemEducation<PoDaoItem>;
using PoDaoExercise = YardItemExercise<PoDaoItem>;
using PoDaoExam = YardItemExam<PoDaoItem>;

class PoDao : public YardItemLesson<PoDaoItem> {
public:
    using YardItemLesson::YardItemLesson;

protected:
    /// The record's own spawn point in every mode.
    SpawnPoint localSpawn(const PoDaoEnvData& at) override { return at.spawnPoint; }
};

}  // namespace vesk
