#pragma once
/// A yard lesson whose item has one area record a route, from the licence's list of the yard's area asset: the
/// chosen route's record as the current area, the route picker ("线路{0}") outside the demonstration, the car at the
/// route's spawn point, the top view over the route's area, and a route change that moves all of them.

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"
#include "lessons/yard/base/k2.h"

namespace vesk {

template <class Env>
class K2RouteItem : public K2 {
public:
    using List = std::vector<Env>;
    using ListOf = const List* (K2EnvData::*)(LicenseType) const;

    K2RouteItem(const LaunchData& launchData, LessonType lessonType, ListOf listOf)
        : K2(launchData, lessonType, Chapter::K2), listOf_(listOf) {}

    /// The licence's records, or none.
    const List* areas() const {
        const auto* yard = envData();
        return yard ? (yard->*listOf_)(Context::LicenseType()) : nullptr;
    }
    const Env* area(int route) const {
        const auto* list = areas();
        if (!list || route < 0 || static_cast<std::size_t>(route) >= list->size()) return nullptr;
        return &(*list)[static_cast<std::size_t>(route)];
    }

    int curRoute() override {
        const auto* list = areas();
        int last = list && !list->empty() ? static_cast<int>(list->size()) - 1 : 0;
        return std::clamp(K2::curRoute(), 0, last);
    }
    void curRoute(int value) override { K2::curRoute(value); }

    void Start() override {
        K2::Start();
        placeTopCamera(curRoute());
    }
    void ReStart() override {
        K2::ReStart();
        placeTopCamera(curRoute());
    }
    void Release() override {
        if (isReleased) return;
        K2::Release();
        if (indicatorManager) indicatorManager->Release();
    }

    void SetRoute(int index) override {
        if (const auto* record = area(index)) {
            curEnv = record;
            OnAreaChosen(*record);
        } else {
            log::error("Set route failed {}", index);
        }
        K2::SetRoute(index);
        log::info("Route {}", index);
        // An exam makes no guide marks.
        if (indicatorManager) indicatorManager->setEnvIndex(index);
        if (subLesson) subLesson->SetEnv(curEnv, index);
        placeTopCamera(index);
    }

    void CreateUIConfig() override {
        K2::CreateUIConfig();
        const auto* list = areas();
        if (mode == LessonMode::Education || !list || list->size() < 2) return;
        uiConfig->showRouteSelectIcon = true;
        auto routes = std::make_shared<RouteSelectData>();
        for (std::size_t i = 0; i < list->size(); ++i) routes->mainText.push_back(fmt::format("线路{}", i + 1));
        routes->curSelection = curRoute();
        uiConfig->routeSelectData = std::move(routes);
    }

    SpawnPoint GetSpawnPoint(int index) override {
        if (index < 0) index = curRoute();
        const auto* record = area(index);
        if (!record) return SpawnPoint::Default();
        return record->ToWorld(LocalSpawnPoint(*record));
    }

protected:
    void OnCreated() override {
        K2::OnCreated();
        if (const auto* record = area(curRoute())) {
            curEnv = record;
            OnAreaChosen(*record);
        }
    }

    /// The route's spawn point in its area's frame.
    virtual SpawnPoint LocalSpawnPoint(const Env& record) const { return record.spawnPoint; }
    /// A record becomes the current area: places the scene's spawn-point object of the item on it.
    virtual void OnAreaChosen(const Env& record) { ModifySpawnPoints(lesson, record.pivot, Vec3(1)); }

    void placeTopCamera(int route) {
        const auto* record = area(route);
        if (!record) return;
        bool show = mode != LessonMode::Education && LocalData::Instance().MinimapVisible();
        cameraViews().PlaceTopView(record->GetTopCameraData(), show);
    }

private:
    ListOf listOf_;
};

}  // namespace vesk
