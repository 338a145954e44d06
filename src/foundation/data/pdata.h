#pragma once
/// The four catalogues loaded once at the lobby's first start and kept for the whole process: lessons, vehicles,
/// cities, and the cities with real exam sites.

#include <functional>
#include <memory>

#include "engine/assets/asset_store.h"
#include "engine/core/task.h"
#include "foundation/data/city_catalogue.h"
#include "foundation/data/lesson_catalogue.h"
#include "foundation/data/vehicle_catalogue.h"

namespace vesk {

struct PData {
    /// Called once the catalogues are there; the lesson list sets it when it opens before them.
    static inline std::function<void()> OnLessonDataLoaded;

    /// Loads "lessondata", "vehicledata", "citydata" and "GlobalCityData" side by side (the store must know how:
    /// `registerDataLoaders`) and stores them together. A load that fails ends it with its error, and nothing is
    /// stored. Once stored they are never replaced, since lists and the chosen lesson point into them.
    static Task<> Init(assets::AssetStore& store);

    /// None until `Init` has finished.
    static const data::LessonData* lessonData() { return lessonData_.get(); }
    /// The lesson list writes the learner's proficiency, and the combined exam's title for the licence, into the
    /// catalogue's own entries, which the lesson then reads.
    static data::LessonData* editableLessonData() { return lessonData_.get(); }
    static const data::VehicleData* vehicleData() { return vehicleData_.get(); }
    static const data::CityData* cityData() { return cityData_.get(); }
    static const data::AllRealEnvCities* allRealEnvCities() { return allRealEnvCities_.get(); }

private:
    static inline std::shared_ptr<data::LessonData> lessonData_;
    static inline std::shared_ptr<const data::VehicleData> vehicleData_;
    static inline std::shared_ptr<const data::CityData> cityData_;
    static inline std::shared_ptr<const data::AllRealEnvCities> allRealEnvCities_;
};

}  // namespace vesk
