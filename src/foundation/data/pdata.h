#pragma once
/// The four catalogues loaded once at the lobby's first start and kept for the whole process: lessons, vehicles,
/// cities, and the cities with real exam sites.

#include <functional>
#include <memory>

#include "engine/core/task.h"
#include "foundation/data/city_catalogue.h"
#include "foundation/data/lesson_catalogue.h"
#include "foundation/data/vehicle_catalogue.h"

namespace vesk::assets {
class AssetStore;
}

namespace vesk {

struct PData {
    /// Called once the catalogues are there; the lesson list sets it when it opens before them.
    static inline std::function<void()> OnLessonDataLoaded;

    /// Loads "lessondata", "vehicledata", "citydata" and "GlobalCityData" from the store all at once (its data
    /// loaders registered) and stores them together. A load that fails ends it with its `assets::AssetError`, and
    /// nothing is stored.
    static Task<> Init(assets::AssetStore& store);

    /// None until `Init` has finished.
    static const data::LessonData* lessonData() { return lessonData_.get(); }
    static const data::VehicleData* vehicleData() { return vehicleData_.get(); }
    static const data::CityData* cityData() { return cityData_.get(); }
    static const data::AllRealEnvCities* allRealEnvCities() { return allRealEnvCities_.get(); }

private:
    // Held for the whole process; the store's counts for them are never given back.
    static inline std::shared_ptr<const data::LessonData> lessonData_;
    static inline std::shared_ptr<const data::VehicleData> vehicleData_;
    static inline std::shared_ptr<const data::CityData> cityData_;
    static inline std::shared_ptr<const data::AllRealEnvCities> allRealEnvCities_;
};

}  // namespace vesk
