/*
 * Answers look-ups over the loaded provinces and exam sites. Searches by city code go through two
 * maps that the first `CityData` look-up fills, one from code to a copy of the city and one from
 * code to the province's index. `provinces` must therefore be complete before that look-up, as
 * later changes do not reach the maps. The exam-site searches scan their lists directly and return
 * pointers into them.
 */
#include "foundation/data/city_catalogue.h"

#include <stdexcept>

#include "engine/core/log.h"

namespace vesk::data {

void CityData::buildMaps() const {
    if (isMappingDataCreated_) return;
    for (std::size_t p = 0; p < provinces.size(); ++p) {
        for (const City& city : provinces[p].cityList) {
            if (!cityCodeToCity_.emplace(city.cityCode, city).second)
                throw std::logic_error(fmt::format("the city code {} comes twice", city.cityCode));
            // An index stays right when the whole `CityData` is copied; a pointer would still lead
            // into the old object's list.
            cityCodeToProvince_.emplace(city.cityCode, p);
        }
    }
    isMappingDataCreated_ = true;
}

CityData::City CityData::GetCityByCityCode(std::int32_t cityCode) const {
    buildMaps();
    auto it = cityCodeToCity_.find(cityCode);
    if (it == cityCodeToCity_.end()) {
        log::error("Not find City By CityCode: {}", cityCode);
        return City::Default();
    }
    return it->second;
}

CityData::City CityData::GetCityByCityName(const std::string& cityName) const {
    buildMaps();
    City found;
    for (const Province& province : provinces) {
        for (const City& city : province.cityList) {
            if (city.cityName == cityName) {
                // The `break` leaves only this province's list, so a match in a later province
                // replaces this one.
                found = city;
                break;
            }
        }
    }
    return found;
}

CityData::Province CityData::GetProvinceByCityId(std::int32_t cityCode) const {
    buildMaps();
    auto it = cityCodeToProvince_.find(cityCode);
    if (it == cityCodeToProvince_.end()) {
        log::error("Not find Province By CityCode {}", cityCode);
        return Province::MakeDefault();
    }
    return provinces[it->second];
}

const std::vector<CityData::City>* CityData::GetProvinceCities(std::int32_t cityId) const {
    buildMaps();
    auto it = cityCodeToProvince_.find(cityId);
    if (it == cityCodeToProvince_.end()) {
        log::error("Not find Province By CityCode {}", cityId);
        return nullptr;
    }
    // Points into `provinces`, so it holds only while that list is neither changed nor destroyed.
    return &provinces[it->second].cityList;
}

const RealEnvItem* CityRealEnvData::GetItemById(std::uint32_t envId) const {
    for (const auto& item : realEnvList)
        if (item.id == envId) return &item;
    return nullptr;
}

const CityRealEnvInfo* AllRealEnvCities::GetCityInfo(std::int32_t cityCode) const {
    for (const auto& info : infos)
        if (info.cityCode == cityCode) return &info;
    return nullptr;
}

}  // namespace vesk::data
