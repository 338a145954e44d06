#pragma once
/// Tunnel driving (lesson 211): straight through a tunnel with the headlight switched on and the horn sounded before
/// the entrance, and the headlight off and the horn again before the exit.

#include <optional>

#include "lessons/yard/base/yard_indicator_chooser.h"
#include "lessons/yard/base/yard_item.h"
#include "lessons/yard/tunnel/tunnel_driving_examer.h"
#include "lessons/yard/tunnel/tunnel_driving_phase_detection.h"

namespace vesk {

struct TunnelDrivingItem {
    using Env = TunnelDrivingEnvData;
    using Phase = TunnelDrivingPhase;
    using Detection = TunnelDrivingPhaseDetection;
    using Examer = TunnelDrivingExamer;
    using Indicator = NoMarksChooser<Env, Phase>;
    static constexpr LessonType kLesson = LessonType::TunnelDriving;
    static constexpr bool kItemTimer = false;
    static constexpr std::optional<Phase> kRealStartPhase = std::nullopt;
    static const std::vector<Env>* Areas(const K2EnvData& yard, LicenseType licence) { return yard.Tunnel(licence); }
};

using TunnelDrivingEducation = YardItemEducation<TunnelDrivingItem>;
using TunnelDrivingExercise = YardItemExercise<TunnelDrivingItem>;
using TunnelDrivingExam = YardItemExam<TunnelDrivingItem>;

class TunnelDriving : public ExtraEnvYardItemLesson<TunnelDrivingItem> {
public:
    using ExtraEnvYardItemLesson::ExtraEnvYardItemLesson;
    /// The screen offers the headlight switch.
    void CreateUIConfig() override;
};

}  // namespace vesk
