/*
 * Finds a catalogue entry by linear search; the pointer it returns points into the vehicles list
 * and lasts until that list changes.
 */
#include "foundation/data/vehicle_catalogue.h"

namespace vesk::data {

const VehicleDataItem* VehicleData::GetDataItem(std::int32_t id) const {
    for (const auto& v : vehicles)
        if (v.id == id) return &v;
    return nullptr;
}

}  // namespace vesk::data
