#pragma once
/// The four catalogues loaded once at the lobby's first start and kept for the whole process: lessons, vehicles,
/// cities, and the cities with real exam sites.

#include <filesystem>
#include <functional>
#include <optional>

#include "foundation/data/city_catalogue.h"
#include "foundation/data/lesson_catalogue.h"
#include "foundation/data/vehicle_catalogue.h"

namespace vesk {

struct PData {
    /// Called once the catalogues are there; the lesson list sets it when it opens before them.
    static inline std::function<void()> OnLessonDataLoaded;

    /// Reads "lessondata", "vehicledata", "citydata" and "GlobalCityData" from the folder. A file that fails ends it
    /// with its `data::DataError`, and nothing is stored.
    static void Init(const std::filesystem::path& dataDir);

    /// None until `Init` has finished.
    static const data::LessonData* lessonData() { return opt(lessonData_); }
    static const data::VehicleData* vehicleData() { return opt(vehicleData_); }
    static const data::CityData* cityData() { return opt(cityData_); }
    static const data::AllRealEnvCities* allRealEnvCities() { return opt(allRealEnvCities_); }

private:
    template <class T>
    static const T* opt(const std::optional<T>& v) {
        return v ? &*v : nullptr;
    }
    static inline std::optional<data::LessonData> lessonData_;
    static inline std::optional<data::VehicleData> vehicleData_;
    static inline std::optional<data::CityData> cityData_;
    static inline std::optional<data::AllRealEnvCities> allRealEnvCities_;
};

}  // namespace vesk
