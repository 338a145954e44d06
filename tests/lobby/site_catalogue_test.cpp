// The exam sites the program ships: every site id above 0 and unique over all cities (files and stored states go by
// id alone), every site a sample that says so, each city one the city catalogue knows, each picture there.

#include <gtest/gtest.h>

#include <set>

#include "engine/assets/asset_store.h"
#include "foundation/data/city_catalogue.h"
#include "foundation/data/data_asset_loaders.h"
#include "source_assets.h"

namespace vesk {
namespace {

TEST(SiteCatalogue, SitesAreSamplesWithIdsOfTheirOwn) {
    assets::AssetStore store(VESK_SOURCE_ASSETS);
    registerDataLoaders(store);
    auto cities = store.load<data::AllRealEnvCities>("GlobalCityData");
    auto catalogue = store.load<data::CityData>("citydata");
    ASSERT_FALSE(cities->infos.empty());
    std::set<std::uint32_t> ids;
    int sites = 0;
    for (const auto& city : cities->infos) {
        EXPECT_GT(city.cityCode, 0);
        EXPECT_EQ(catalogue->GetCityByCityCode(city.cityCode).cityName, city.cityName);
        for (const auto& list : {city.k2EnvData, city.k3EnvData}) {
            if (!list.isSet()) continue;
            for (const auto& site : store.load<data::CityRealEnvData>(list.key)->realEnvList) {
                ++sites;
                EXPECT_GT(site.id, 0u) << site.name << ": 0 is the built-in site";
                EXPECT_TRUE(ids.insert(site.id).second) << site.name << " shares its id";
                EXPECT_NE(site.name.find("示例"), std::string::npos) << site.name << " must say it is a sample";
                EXPECT_TRUE(store.exists(site.image.key)) << site.image.key;
            }
        }
    }
    EXPECT_GT(sites, 0);
}

}  // namespace
}  // namespace vesk
