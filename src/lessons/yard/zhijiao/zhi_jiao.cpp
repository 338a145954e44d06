#include "lessons/yard/zhijiao/zhi_jiao.h"

namespace vesk {

ZhiJiao::ZhiJiao(const LaunchData& launchData) : K2RouteItem(launchData, LessonType::ZhiJiao, &K2EnvData::ZhiJiao) {}

void ZhiJiao::OnAreaChosen(const ZhiJiaoEnvData& record) {
    zhijiaoType = record.type;
    ModifySpawnPoints(lesson, record.pivot, record.type == ZhiJiaoType::Right ? Vec3(-1, 1, 1) : Vec3(1));
}

SpawnPoint ZhiJiao::LocalSpawnPoint(const ZhiJiaoEnvData& record) const {
    SpawnPoint local = record.spawnPoint;
    if (record.type == ZhiJiaoType::Right) local.position.x = -local.position.x;
    if (mode != LessonMode::Education) local.position += record.spawnPointOffset;
    return local;
}

AssetRef ZhiJiao::timelineAsset() const {
    if (!curLessonData || curLessonData->timeline.empty()) {
        log::error("No demonstration for the right-angle turn.");
        return {};
    }
    const auto& list = curLessonData->timeline;
    std::size_t index = zhijiaoType == ZhiJiaoType::Right ? 1 : 0;
    return index < list.size() ? list[index] : list.front();
}

SubLessonPtr ZhiJiao::CreateEducation(const EnvData* env) {
    int route = curRoute();
    indicatorManager = GetIndicatorManager(true, route);
    return std::make_unique<ZhiJiaoEducation>(eduRoot.get(), spawnPoint, timelineAsset(),
                                              dynamic_cast<const ZhiJiaoEnvData*>(env), indicatorManager, route,
                                              showIndicator());
}

SubLessonPtr ZhiJiao::CreateExercise(const EnvData* env) {
    int route = curRoute();
    indicatorManager = GetIndicatorManager(false, route);
    auto part =
        std::make_unique<ZhiJiaoExercise>(Context::vehicle.get(), spawnPoint, dynamic_cast<const ZhiJiaoEnvData*>(env),
                                          indicatorManager, route, showIndicator());
    part->kouFenCallback = [this](C1C2KouFen code) { OnKouFen(code); };
    return part;
}

SubLessonPtr ZhiJiao::CreateExam(const EnvData* env) {
    auto part =
        std::make_unique<ZhiJiaoExam>(Context::vehicle.get(), spawnPoint, dynamic_cast<const ZhiJiaoEnvData*>(env));
    part->kouFenCallback = [this](C1C2KouFen code) { OnKouFen(code); };
    return part;
}

}  // namespace vesk
