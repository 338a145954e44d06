#pragma once
/// Curve driving (lesson 205): through the S-shaped lane without touching its lines and without stopping. Each route
/// is a left or a right curve; the right one is the left mirrored across the item, and has demonstrations of its own.

#include <optional>

#include "lessons/yard/base/yard_item.h"
#include "lessons/yard/quxian/qu_xian_examer.h"
#include "lessons/yard/quxian/qu_xian_indicator.h"
#include "lessons/yard/quxian/qu_xian_phase_detection.h"

namespace vesk {

struct QuXianItem {
    using Env = QuXianEnvData;
    using Phase = QuXianPhase;
    using Detection = QuXianPhaseDetection;
    using Examer = QuXianExamer;
    using Indicator = QuXianIndicator;
    static constexpr LessonType kLesson = LessonType::QuXian;
    static constexpr bool kItemTimer = false;
    static constexpr std::optional<Phase> kRealStartPhase = std::nullopt;
    static const std::vector<Env>* Areas(const K2EnvData& yard, LicenseType licence) { return yard.QuXian(licence); }
};

using QuXianEducation = YardItemEducation<QuXianItem>;
using QuXianExercise = YardItemExercise<QuXianItem>;
using QuXianExam = YardItemExam<QuXianItem>;

class QuXian : public YardItemLesson<QuXianItem> {
public:
    /// Demonstrations in the catalogue entry: left manual, left automatic, right manual, right automatic.
    static constexpr std::size_t kRightDemonstrations = 2;

    using YardItemLesson::YardItemLesson;

    AssetRef timelineAsset() const override;
    QuXianType quxianType() const { return quxianType_; }

protected:
    void OnCreated() override;
    /// The car's driver's seat over the middle of the lane at the entrance.
    SpawnPoint localSpawn(const QuXianEnvData& at) override;
    Vec3 spawnScale(const QuXianEnvData& at) const override;
    /// Both curves are always offered.
    bool offersRoutes(std::size_t) const override { return true; }
    std::vector<std::string> routeLabels(std::size_t count) const override;
    /// A change to the other curve takes its demonstration and its mirrored opening flight with it.
    void routeChanged() override;

private:
    QuXianType quxianType_ = QuXianType::Left;
};

}  // namespace vesk
