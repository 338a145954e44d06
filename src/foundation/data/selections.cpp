/*
 * Fills in a lesson choice, and turns a vehicle choice into one 64-bit number and back. pack and
 * unpack share the shifts and masks below, so their layouts must change together or numbers
 * already stored read back wrongly.
 */
#include "foundation/data/selections.h"

namespace vesk {

namespace {
constexpr int kLicenseShift = 32;
constexpr int kGearShift = 40;
constexpr std::uint64_t kIdMask = 0xFFFF'FFFFu;
constexpr std::uint64_t kByteMask = 0xFFu;
}  // namespace

void SelectedLesson::Set(LessonType lesson_, std::string lessonName, std::uint32_t envId, AssetRef scene_,
                         std::int32_t proficiency_) {
    lesson = lesson_;
    name = std::move(lessonName);
    id = envId;
    scene = std::move(scene_);
    proficiency = proficiency_;
}

std::int64_t SelectedVehicle::pack() const {
    // The unsigned cast keeps a negative id within the low 32 bits; sign extension of -1 would
    // also set the licence and gear bits. Id 7 with C2 and Auto packs to 0x10100000007.
    std::uint64_t bits = static_cast<std::uint32_t>(id);
    bits |= static_cast<std::uint64_t>(licenseType) << kLicenseShift;
    bits |= static_cast<std::uint64_t>(gear) << kGearShift;
    return static_cast<std::int64_t>(bits);
}

SelectedVehicle SelectedVehicle::unpack(std::int64_t packed) {
    auto bits = static_cast<std::uint64_t>(packed);
    SelectedVehicle v;
    // Going through 32 unsigned bits brings 0xFFFFFFFF back as -1, so an unset choice survives the
    // round trip.
    v.id = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & kIdMask));
    v.licenseType = static_cast<LicenseType>((bits >> kLicenseShift) & kByteMask);
    v.gear = static_cast<GearType>((bits >> kGearShift) & kByteMask);
    return v;
}

}  // namespace vesk
