#pragma once
/// The vehicle catalogue: the cars a learner can choose, and which of them each licence class offers.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/data/asset_ref.h"
#include "foundation/data/vehicle_enums.h"

namespace vesk::data {

struct VehicleDataItem {
    std::int32_t id = 0;
    std::string name;
    AssetRef icon;
    AssetRef image;
    AssetRef vehicle;    ///< the car's template
    float defaultY = 0;  ///< m; the height at which the car is placed on the ground
    ManualGearType manualGearType = ManualGearType::H;
};

struct VehicleData {
    std::vector<VehicleDataItem> vehicles;
    /// The vehicles offered per licence; the first is chosen when the learner picks that licence at the first start.
    std::vector<std::int32_t> c1Ids, c2Ids, b2Ids;

    /// The first vehicle with the id, or none.
    const VehicleDataItem* GetDataItem(std::int32_t id) const;
};

}  // namespace vesk::data
