#pragma once
/// The learner's choices as values: a lesson, an exam site, a vehicle, a city. The settings store keeps the last
/// three across restarts.

#include <cstdint>
#include <string>

#include "foundation/data/asset_ref.h"
#include "foundation/data/lesson_type.h"
#include "foundation/data/vehicle_enums.h"

namespace vesk {

struct SelectedLesson {
    std::uint32_t id = 0;  ///< set to 0 by the lesson list; nothing reads it
    LessonType lesson = LessonType::Invalid;
    std::string name;  ///< the title shown in the lesson list
    AssetRef scene;
    std::int32_t proficiency = -1;

    static SelectedLesson Default() { return {}; }
    void Set(LessonType lesson, std::string lessonName, std::uint32_t envId, AssetRef scene, std::int32_t proficiency);
};

/// An exam site; the default stands for the built-in one.
struct SelectedRealEnv {
    static constexpr const char* kBuiltInSiteName = "内置默认考场";

    std::int32_t cityCode = 0;
    std::string cityName;
    std::uint32_t envId = 0;
    std::string envName = kBuiltInSiteName;

    static SelectedRealEnv Default() { return {}; }
    /// The names are not compared.
    bool IsDefault() const { return cityCode == 0 && envId == 0; }
};

/// A vehicle choice. It travels as one 64-bit value: id in bits 0-31, licence in bits 32-39, gear in bits 40-47.
struct SelectedVehicle {
    std::int32_t id = -1;
    LicenseType licenseType = LicenseType::C1;
    GearType gear = GearType::Manual;

    static SelectedVehicle Default() { return {}; }
    bool IsValid() const { return id >= 0; }

    std::int64_t pack() const;
    static SelectedVehicle unpack(std::int64_t packed);
    friend bool operator==(const SelectedVehicle&, const SelectedVehicle&) = default;
};

struct SelectedCity {
    std::string name;
    std::int32_t id = 0;  ///< city code

    static SelectedCity Default() { return {}; }
    bool IsDefault() const { return id == 0; }
};

}  // namespace vesk
