/*
 * Starts the car at the first start the yard lists for the current licence, or the default without
 * one.
 */
#include "lessons/yard/etc/simulate_etc.h"

#include "foundation/data/context.h"

namespace vesk {

SpawnPoint SimulateETC::GetSpawnPoint(int) {
    const auto* yard = envData();
    const auto* starts = yard ? yard->WuXiang(Context::LicenseType()) : nullptr;
    if (!starts || starts->empty()) return SpawnPoint::Default();
    return starts->front();
}

}  // namespace vesk
