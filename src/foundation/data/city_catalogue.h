#pragma once
/// Provinces and cities, and the cities that have real exam sites with their site lists.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/data/asset_ref.h"

namespace vesk::data {

class CityData {
public:
    struct City {
        std::int32_t cityCode = 0;
        std::string cityName;

        static City Default() { return {}; }
        bool IsValid() const { return cityCode != 0 && !cityName.empty(); }
    };
    struct Province {
        std::int32_t provinceCode = 0;
        std::string provinceName;
        std::vector<City> cityList;

        static Province MakeDefault() { return {}; }
    };

    std::vector<Province> provinces;

    /// The city with the code; a code in no list is logged and answered with the empty city.
    City GetCityByCityCode(std::int32_t cityCode) const;
    /// The last province's first city of that name, or the empty city.
    City GetCityByCityName(const std::string& cityName) const;
    /// The province that holds the city; a code in no list is logged and answered with the empty province.
    Province GetProvinceByCityId(std::int32_t cityCode) const;
    /// The cities of the province that holds the city, or none.
    const std::vector<City>* GetProvinceCities(std::int32_t cityId) const;

private:
    // Built on the first look-up. A city code that comes twice fails it; the loader refuses such a file.
    void buildMaps() const;
    mutable bool isMappingDataCreated_ = false;
    mutable std::map<std::int32_t, std::size_t> cityCodeToProvince_;
    mutable std::map<std::int32_t, City> cityCodeToCity_;
};

struct RealEnvItem {
    std::string name;
    std::uint32_t id = 0;  ///< exam-site id
    AssetRef image;
    AssetRef scene;
    std::string additionalData;
};

/// The exam sites of one city for one subject.
struct CityRealEnvData {
    std::vector<RealEnvItem> realEnvList;

    const RealEnvItem* GetItemById(std::uint32_t envId) const;
};

struct CityRealEnvInfo {
    std::int32_t cityCode = 0;
    std::string cityName;
    AssetRef k2EnvData, k3EnvData;  ///< the city's sites for the yard and the road test
};

/// The cities that have real exam sites.
struct AllRealEnvCities {
    std::vector<CityRealEnvInfo> infos;

    const CityRealEnvInfo* GetCityInfo(std::int32_t cityCode) const;
};

}  // namespace vesk::data
