#include "foundation/data/context.h"

namespace vesk {

SelectedVehicle Context::licenceVehicle() {
    if (licenseSelectedVehicle) return licenseSelectedVehicle();
    return {0, vesk::LicenseType::C1, GearType::Manual};
}

SelectedVehicle Context::practiceVehicle() {
    if (advancedSelectedVehicle) return advancedSelectedVehicle();
    return {0, vesk::LicenseType::C2, GearType::Auto};
}

GearType Context::VehicleGear() {
    switch (selectedChapter) {
        case Chapter::K2:
        case Chapter::K3:
        case Chapter::B2K2:
        case Chapter::B2K3: return licenceVehicle().gear;
        case Chapter::BasicPractice:
        case Chapter::AdvancedPractice: return practiceVehicle().gear;
        default: return GearType::Manual;
    }
}

vesk::LicenseType Context::LicenseType() {
    return licenceVehicle().licenseType;
}

std::int32_t Context::VehicleId() {
    return licenceVehicle().id;
}

void Context::Reset() {
    selectedEntry = EntryType::Invalid;
    selectedChapter = Chapter::Invalid;
    selectedLesson = SelectedLesson::Default();
    selectedMode = LessonMode::Invalid;
    vehicle.reset();
    pauseReason = PauseReason::UnKnow;
}

}  // namespace vesk
