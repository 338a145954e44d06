/*
 * Ties the lesson to the area in use: the area's turn type decides the mirrored start pose and
 * which demonstration plays, and it is read again on each route change.
 */
#include "lessons/yard/zhijiao/zhi_jiao.h"

namespace vesk {

void ZhiJiao::OnCreated() {
    YardItemLesson::OnCreated();
    if (const auto* at = dynamic_cast<const ZhiJiaoEnvData*>(curEnv)) zhijiaoType = at->type;
}

void ZhiJiao::routeChanged() {
    const auto* at = dynamic_cast<const ZhiJiaoEnvData*>(curEnv);
    if (!at) return;
    zhijiaoType = at->type;
    ModifySpawnPoints(LessonType::ZhiJiao, at->pivot, spawnScale(*at));
}

SpawnPoint ZhiJiao::localSpawn(const ZhiJiaoEnvData& at) {
    SpawnPoint local = at.spawnPoint;
    // Mirrored before the offset is added, so the offset applies as stored: on a right turn x = 2
    // with an offset of 0.5 gives -1.5.
    if (at.type == ZhiJiaoType::Right) local.position.x = -local.position.x;
    if (mode != LessonMode::Education) local.position += at.spawnPointOffset;
    return local;
}

Vec3 ZhiJiao::spawnScale(const ZhiJiaoEnvData& at) const {
    return at.type == ZhiJiaoType::Right ? Vec3(-1, 1, 1) : Vec3(1);
}

AssetRef ZhiJiao::timelineAsset() const {
    if (!curLessonData || curLessonData->timeline.empty()) {
        log::error("No demonstration for the right-angle turn.");
        return {};
    }
    const auto& list = curLessonData->timeline;
    std::size_t index = zhijiaoType == ZhiJiaoType::Right ? 1 : 0;
    // A list with a single entry serves both turns.
    return index < list.size() ? list[index] : list.front();
}

}  // namespace vesk
