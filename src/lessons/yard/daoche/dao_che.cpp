/*
 * Builds the three parts of the reverse-parking lesson and chooses what depends on the garage: the
 * demonstration clip, the starting place and the route names. Marks go to the demonstration and
 * the exercise, while the exercise and the exam report deductions back to the lesson through
 * OnKouFen.
 */
#include "lessons/yard/daoche/dao_che.h"

#include "engine/core/log.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk {

AssetRef DaoChe::timelineAsset() const {
    if (!curLessonData || curLessonData->timeline.empty()) {
        log::error("No demonstration for reverse parking.");
        return {};
    }
    // Reads curEnv, not the area handed to CreateEducation. If it isn't a garage, the right-hand
    // clip is used.
    const auto* garage = dynamic_cast<const DaoCheEnvData*>(curEnv);
    auto pair = Demonstration::Right;
    if (garage && garage->enterOverQimiLine)
        pair = Demonstration::OverTheLine;
    else if (garage && garage->type == DaoCheType::Left)
        pair = Demonstration::Left;
    // The clips lie in pairs, manual before automatic: a pair starting at 2 gives 2 or 3.
    std::size_t index = static_cast<std::size_t>(pair) + (Context::VehicleGear() == GearType::Auto ? 1 : 0);
    const auto& list = curLessonData->timeline;
    if (index >= list.size()) {
        log::error("No demonstration {} for reverse parking.", index);
        // The list can't be empty here, as that case returned at the top.
        return list.front();
    }
    return list[index];
}

SubLessonPtr DaoChe::CreateEducation(const EnvData* env) {
    int route = curRoute();
    indicatorManager = GetIndicatorManager(true, route);
    return std::make_unique<DaoCheEducation>(*this, eduRoot.get(), spawnPoint, timelineAsset(),
                                             dynamic_cast<const DaoCheEnvData*>(env), indicatorManager, route,
                                             k2SceneMiscData(), showIndicator());
}

SubLessonPtr DaoChe::CreateExercise(const EnvData* env) {
    int route = curRoute();
    indicatorManager = GetIndicatorManager(false, route);
    auto part = std::make_unique<DaoCheExercise>(*this, Context::vehicle.get(), spawnPoint,
                                                 dynamic_cast<const DaoCheEnvData*>(env), indicatorManager, route,
                                                 showIndicator());
    // The callback holds a bare pointer to this lesson, which must therefore outlive its use by
    // the part.
    part->kouFenCallback = [this](C1C2KouFen code) { OnKouFen(code); };
    return part;
}

SubLessonPtr DaoChe::CreateExam(const EnvData* env) {
    auto part =
        std::make_unique<DaoCheExam>(this, Context::vehicle.get(), spawnPoint, dynamic_cast<const DaoCheEnvData*>(env));
    part->kouFenCallback = [this](C1C2KouFen code) { OnKouFen(code); };
    return part;
}

SpawnPoint DaoChe::localSpawn(const DaoCheEnvData& garage) {
    SpawnPoint local = garage.spawnPoint;
    // Mirrored before the offset is added, so the offset keeps its sign: x 3 with offset 0.5 gives
    // -2.5, not -3.5. The demonstration takes no offset, but the over-the-line shift applies in
    // every mode.
    if (garage.type == DaoCheType::Left) local.position.x = -local.position.x;
    if (mode != LessonMode::Education) local.position += garage.spawnPointOffset;
    if (garage.enterOverQimiLine) local.position += kOverTheLineShift;
    return local;
}

std::vector<std::string> DaoChe::routeLabels(std::size_t count) const {
    // The default area has two fixed names, right then left, whatever the count.
    if (LocalData::Instance().K2SelectedRealEnv().IsDefault()) return {"右倒库", "左倒库"};
    return YardItemLesson::routeLabels(count);
}

}  // namespace vesk
