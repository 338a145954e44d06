#include "foundation/data/pdata.h"

#include "foundation/data/data_loading.h"

namespace vesk {

void PData::Init(const std::filesystem::path& dataDir) {
    auto lessons = data::loadDataFile<data::LessonData>(dataDir, "lessondata");
    auto vehicles = data::loadDataFile<data::VehicleData>(dataDir, "vehicledata");
    auto cities = data::loadDataFile<data::CityData>(dataDir, "citydata");
    auto realEnvCities = data::loadDataFile<data::AllRealEnvCities>(dataDir, "GlobalCityData");
    lessonData_ = std::move(lessons);
    vehicleData_ = std::move(vehicles);
    cityData_ = std::move(cities);
    allRealEnvCities_ = std::move(realEnvCities);
    if (auto callback = OnLessonDataLoaded) callback();
}

}  // namespace vesk
