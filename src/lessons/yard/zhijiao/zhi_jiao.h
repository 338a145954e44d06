#pragma once
/// The right-angle turn (lesson 208) for the small cars: up a lane into a square corner and a 90° turn into the
/// crossing road, without touching a line or stopping, with the turn's signal on. Each route is a left or a right
/// turn; the right one is the left one mirrored across the approach lane.

#include <optional>

#include "lessons/yard/base/yard_item.h"
#include "lessons/yard/zhijiao/zhi_jiao_examer.h"
#include "lessons/yard/zhijiao/zhi_jiao_indicator.h"
#include "lessons/yard/zhijiao/zhi_jiao_phase_detection.h"

namespace vesk {

struct ZhiJiaoItem {
    using Env = ZhiJiaoEnvData;
    using Phase = ZhiJiaoPhase;
    using Detection = ZhiJiaoPhaseDetection;
    using Examer = ZhiJiaoExamer;
    using Indicator = ZhiJiaoIndicator;
    static constexpr LessonType kLesson = LessonType::ZhiJiao;
    static constexpr bool kItemTimer = false;
    static constexpr std::optional<Phase> kRealStartPhase = std::nullopt;
    static const std::vector<Env>* Areas(const K2EnvData& yard, LicenseType licence) { return yard.ZhiJiao(licence); }
};

using ZhiJiaoEducation = YardItemEducation<ZhiJiaoItem>;
using ZhiJiaoExercise = YardItemExercise<ZhiJiaoItem>;
using ZhiJiaoExam = YardItemExam<ZhiJiaoItem>;

class ZhiJiao : public YardItemLesson<ZhiJiaoItem> {
public:
    using YardItemLesson::YardItemLesson;

    /// The left turn's demonstration for a left-turn route, the right turn's for a right one, for either gearbox.
    AssetRef timelineAsset() const override;

    /// The turn of the current route: kept up to date by a route change, so that a later demonstration drives the
    /// turn of the area it is in.
    ZhiJiaoType zhijiaoType = ZhiJiaoType::Left;

protected:
    void OnCreated() override;
    /// A right turn's start is the left one's mirrored.
    SpawnPoint localSpawn(const ZhiJiaoEnvData& at) override;
    Vec3 spawnScale(const ZhiJiaoEnvData& at) const override;
    void routeChanged() override;
};

}  // namespace vesk
