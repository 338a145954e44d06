/*
 * Owns the two mirror pictures and answers which vehicle the chosen chapter uses. The vehicle
 * queries call the settings functions afresh each time, so a changed choice shows at the next
 * call.
 */
#include "foundation/data/context.h"

#include <memory>

#include "engine/render/render_target.h"

namespace vesk {

namespace {
std::unique_ptr<render::RenderTarget> leftMirror;
std::unique_ptr<render::RenderTarget> rightMirror;

render::RenderTarget& mirrorTarget(std::unique_ptr<render::RenderTarget>& stored) {
    if (!stored)
        stored =
            std::make_unique<render::RenderTarget>(Context::MirrorTextureSize.width, Context::MirrorTextureSize.height);
    return *stored;
}
}  // namespace

render::RenderTarget& Context::LeftMirror() {
    return mirrorTarget(leftMirror);
}

render::RenderTarget& Context::RightMirror() {
    return mirrorTarget(rightMirror);
}

// References handed out earlier dangle after this. Without the call the pictures would live until
// the static pointers are destroyed at program exit.
void Context::ReleaseMirrors() {
    leftMirror.reset();
    rightMirror.reset();
}

SelectedVehicle Context::licenceVehicle() {
    if (licenseSelectedVehicle) return licenseSelectedVehicle();
    // Vehicle id 0 stands in until a source is set.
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

// Does not look at the chapter: in basic or advanced practice this is still the licence vehicle's
// type, while `VehicleGear` switches to the practice vehicle.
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
