/*
 * Keeps the templates in a function-local static map, built on first use, so `add` works even
 * during static initialisation.
 */
#include "lobby/vehicle_templates.h"

namespace vesk::lobby {

std::map<std::string, VehicleTemplate, std::less<>>& VehicleTemplates::table() {
    static std::map<std::string, VehicleTemplate, std::less<>> templates;
    return templates;
}

const VehicleTemplate* VehicleTemplates::find(std::string_view key) {
    auto& t = table();
    // `std::less<>` allows the search without building a string.
    auto it = t.find(key);
    return it == t.end() ? nullptr : &it->second;
}

}  // namespace vesk::lobby
