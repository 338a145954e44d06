#include "foundation/data/pdata.h"

#include "engine/core/signal.h"

namespace vesk {

Task<> PData::Init(assets::AssetStore& store) {
    // All four start now and load side by side; they are stored only once every one has arrived.
    auto lessons = store.loadAsync<data::LessonData>("lessondata");
    auto vehicles = store.loadAsync<data::VehicleData>("vehicledata");
    auto cities = store.loadAsync<data::CityData>("citydata");
    auto realEnvCities = store.loadAsync<data::AllRealEnvCities>("GlobalCityData");
    auto lessonData = co_await lessons;
    auto vehicleData = co_await vehicles;
    auto cityData = co_await cities;
    auto allRealEnvCities = co_await realEnvCities;
    // Lists, the chosen lesson and the lesson list's tiles point into the catalogues: once stored they stay for the
    // process, and a second load (the lobby's first start after a lesson opened on its own) only checks the files.
    if (!lessonData_) {
        lessonData_ = std::move(lessonData);
        vehicleData_ = std::move(vehicleData);
        cityData_ = std::move(cityData);
        allRealEnvCities_ = std::move(allRealEnvCities);
    }
    invokeSlot(OnLessonDataLoaded);
}

}  // namespace vesk
