/*
 * Adds the choice between a left and a right curve to the common yard lesson. quxianType_
 * remembers the curve in use: OnCreated and routeChanged take it from curEnv, and timelineAsset
 * picks the demonstration by it. localSpawn and spawnScale go by the area passed to them instead.
 */
#include "lessons/yard/quxian/qu_xian.h"

#include "foundation/settings/local_data.h"

namespace vesk {

void QuXian::OnCreated() {
    YardItemLesson::OnCreated();
    if (const auto* at = dynamic_cast<const QuXianEnvData*>(curEnv)) quxianType_ = at->type;
}

void QuXian::routeChanged() {
    const auto* at = dynamic_cast<const QuXianEnvData*>(curEnv);
    // quxianType_ still holds the previous curve here, so a route of the same type leaves the
    // spawn points alone.
    if (!at || at->type == quxianType_) return;
    quxianType_ = at->type;
    ModifySpawnPoints(LessonType::QuXian, at->pivot, spawnScale(*at));
}

AssetRef QuXian::timelineAsset() const {
    if (!curLessonData || curLessonData->timeline.empty()) {
        log::error("No demonstration for the curve.");
        return {};
    }
    // A right curve with an automatic gives 2 + 1 = 3. If the list is shorter, its first entry is
    // used, which exists because an empty list has returned above.
    std::size_t index = (quxianType_ == QuXianType::Right ? kRightDemonstrations : 0) +
                        (Context::VehicleGear() == GearType::Auto ? 1 : 0);
    const auto& list = curLessonData->timeline;
    if (index >= list.size()) {
        log::error("No demonstration {} for the curve.", index);
        return list.front();
    }
    return list[index];
}

SpawnPoint QuXian::localSpawn(const QuXianEnvData& at) {
    SpawnPoint local = at.spawnPoint;
    float seat = 0;
    if (auto* car = Context::vehicle.get(); car && car->steeringWheelZeroPoint()) {
        auto& body = car->object();
        // Signed distance to the body's right: a wheel 0.4 m left of the origin gives -0.4. On a
        // left curve with laneWidth 3.5 the origin goes to z = 1.75 - 0.4 = 1.35, which puts the
        // wheel at 1.75.
        seat = glm::dot(car->steeringWheelZeroPoint()->position() - body.position(), body.right());
    }
    float middle = at.type == QuXianType::Right ? -at.laneWidth / 2 : at.laneWidth / 2;
    local.position.z = middle + seat;
    if (mode != LessonMode::Education) local.position += at.spawnPointOffset;
    return local;
}

Vec3 QuXian::spawnScale(const QuXianEnvData& at) const {
    return at.type == QuXianType::Right ? Vec3(1, 1, -1) : Vec3(1);
}

std::vector<std::string> QuXian::routeLabels(std::size_t count) const {
    if (LocalData::Instance().K2SelectedRealEnv().IsDefault()) return {"左曲线", "右曲线"};
    return YardItemLesson::routeLabels(count);
}

}  // namespace vesk
