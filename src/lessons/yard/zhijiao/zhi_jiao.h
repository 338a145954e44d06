#pragma once
/// The right-angle turn (lesson 208) for the small cars: up a lane into a square corner and a 90° turn into the
/// crossing road, without touching a line or stopping, with the turn's signal on. Each route is a left or a right
/// turn; the right one is the left one mirrored across the approach lane.

#include "lessons/yard/base/k2_route_item.h"
#include "lessons/yard/base/yard_item_parts.h"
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
    template <class Part>
    static std::unique_ptr<Examer> MakeExamer(Part& part, VeskVehicle* car, const Env* env, bool isExam) {
        return std::make_unique<Examer>(car, env, &part.stopTimer(), isExam);
    }
};

class ZhiJiaoEducation : public YardItemEducation<ZhiJiaoItem> {
public:
    using YardItemEducation::YardItemEducation;
};

class ZhiJiaoExercise : public YardItemExercise<ZhiJiaoItem> {
public:
    using YardItemExercise::YardItemExercise;
};

class ZhiJiaoExam : public YardItemExam<ZhiJiaoItem> {
public:
    using YardItemExam::YardItemExam;
};

class ZhiJiao : public K2RouteItem<ZhiJiaoEnvData> {
public:
    explicit ZhiJiao(const LaunchData& launchData);

    /// The left turn's demonstration for a left-turn route, the right turn's for a right one, for either gearbox.
    AssetRef timelineAsset() const override;
    SubLessonPtr CreateEducation(const EnvData* env) override;
    SubLessonPtr CreateExercise(const EnvData* env) override;
    SubLessonPtr CreateExam(const EnvData* env) override;

    /// The turn of the current route: kept up to date by a route change, so that a later demonstration drives the
    /// turn of the area it is in.
    ZhiJiaoType zhijiaoType = ZhiJiaoType::Left;

protected:
    SpawnPoint LocalSpawnPoint(const ZhiJiaoEnvData& record) const override;
    void OnAreaChosen(const ZhiJiaoEnvData& record) override;
};

}  // namespace vesk
