#include "lessons/yard/daoche/dao_che.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"
#include "lessons/yard/daoche/dao_che_mode_parts.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk {

DaoChe::DaoChe(const LaunchData& launchData) : K2(launchData, LessonType::DaoChe, Chapter::K2) {}

void DaoChe::OnCreated() {
    K2::OnCreated();
    if (const auto* garage = area(curRoute())) {
        curEnv = garage;
        ModifySpawnPoints(LessonType::DaoChe, garage->pivot, Vec3(1));
    }
}

const std::vector<DaoCheEnvData>* DaoChe::areas() const {
    const auto* yard = envData();
    return yard ? yard->DaoChe(Context::LicenseType()) : nullptr;
}

const DaoCheEnvData* DaoChe::area(int route) const {
    const auto* list = areas();
    if (!list || route < 0 || static_cast<std::size_t>(route) >= list->size()) return nullptr;
    return &(*list)[static_cast<std::size_t>(route)];
}

int DaoChe::curRoute() {
    const auto* list = areas();
    int last = list && !list->empty() ? static_cast<int>(list->size()) - 1 : 0;
    return std::clamp(K2::curRoute(), 0, last);
}

void DaoChe::curRoute(int value) {
    K2::curRoute(value);
}

AssetRef DaoChe::timelineAsset() const {
    if (!curLessonData || curLessonData->timeline.empty()) {
        log::error("No demonstration for reverse parking.");
        return {};
    }
    const auto* garage = dynamic_cast<const DaoCheEnvData*>(curEnv);
    auto pair = Demonstration::Right;
    if (garage && garage->enterOverQimiLine)
        pair = Demonstration::OverTheLine;
    else if (garage && garage->type == DaoCheType::Left)
        pair = Demonstration::Left;
    std::size_t index = static_cast<std::size_t>(pair) + (Context::VehicleGear() == GearType::Auto ? 1 : 0);
    const auto& list = curLessonData->timeline;
    if (index >= list.size()) {
        log::error("No demonstration {} for reverse parking.", index);
        return list.front();
    }
    return list[index];
}

void DaoChe::Start() {
    K2::Start();
    placeTopCamera(curRoute());
}

void DaoChe::ReStart() {
    K2::ReStart();
    placeTopCamera(curRoute());
}

void DaoChe::Release() {
    if (isReleased) return;
    K2::Release();
    if (indicatorManager) indicatorManager->Release();
}

void DaoChe::SetRoute(int index) {
    if (const auto* garage = area(index))
        curEnv = garage;
    else
        log::error("Set route failed {}", index);
    K2::SetRoute(index);
    log::info("Route {}", index);
    // An exam makes no guide marks.
    if (indicatorManager) indicatorManager->setEnvIndex(index);
    if (subLesson) subLesson->SetEnv(curEnv, index);
    placeTopCamera(index);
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
    part->kouFenCallback = [this](C1C2KouFen code) { OnKouFen(code); };
    return part;
}

SubLessonPtr DaoChe::CreateExam(const EnvData* env) {
    auto part =
        std::make_unique<DaoCheExam>(this, Context::vehicle.get(), spawnPoint, dynamic_cast<const DaoCheEnvData*>(env));
    part->kouFenCallback = [this](C1C2KouFen code) { OnKouFen(code); };
    return part;
}

void DaoChe::CreateUIConfig() {
    K2::CreateUIConfig();
    const auto* list = areas();
    if (mode == LessonMode::Education || !list || list->size() < 2) return;
    uiConfig->showRouteSelectIcon = true;
    auto routes = std::make_shared<RouteSelectData>();
    if (LocalData::Instance().K2SelectedRealEnv().IsDefault()) {
        routes->mainText = {"右倒库", "左倒库"};
    } else {
        for (std::size_t i = 0; i < list->size(); ++i) routes->mainText.push_back(fmt::format("线路{}", i + 1));
    }
    routes->curSelection = curRoute();
    uiConfig->routeSelectData = std::move(routes);
}

SpawnPoint DaoChe::GetSpawnPoint(int index) {
    if (index < 0) index = curRoute();
    const auto* garage = area(index);
    if (!garage) return SpawnPoint::Default();
    SpawnPoint local = garage->spawnPoint;
    if (garage->type == DaoCheType::Left) local.position.x = -local.position.x;
    if (mode != LessonMode::Education) local.position += garage->spawnPointOffset;
    if (garage->enterOverQimiLine) local.position += kOverTheLineShift;
    return garage->ToWorld(local);
}

void DaoChe::placeTopCamera(int route) {
    const auto* garage = area(route);
    if (!garage) return;
    bool show = mode != LessonMode::Education && LocalData::Instance().MinimapVisible();
    cameraViews().PlaceTopView(garage->GetTopCameraData(), show);
}

}  // namespace vesk
