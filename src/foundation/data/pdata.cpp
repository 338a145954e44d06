#include "foundation/data/pdata.h"

#include "engine/assets/asset_store.h"

namespace vesk {

Task<> PData::Init(assets::AssetStore& store) {
    // All four start now and load side by side; they are stored only when every one has arrived.
    auto lessons = store.loadAsync<data::LessonData>("lessondata");
    auto vehicles = store.loadAsync<data::VehicleData>("vehicledata");
    auto cities = store.loadAsync<data::CityData>("citydata");
    auto realEnvCities = store.loadAsync<data::AllRealEnvCities>("GlobalCityData");
    auto l = co_await lessons;
    auto v = co_await vehicles;
    auto c = co_await cities;
    auto r = co_await realEnvCities;
    lessonData_ = std::move(l);
    vehicleData_ = std::move(v);
    cityData_ = std::move(c);
    allRealEnvCities_ = std::move(r);
    if (auto callback = OnLessonDataLoaded) callback();
}

}  // namespace vesk
