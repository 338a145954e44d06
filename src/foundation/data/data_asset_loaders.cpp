#include "foundation/data/data_asset_loaders.h"

#include "foundation/data/data_loading.h"

namespace vesk {

namespace {
template <class T>
void registerRecord(assets::AssetStore& store) {
    store.registerLoader<T>([](assets::AssetStore& s, const std::string& path) {
        return std::make_shared<T>(data::parseData<T>(s.readText(path), path));
    });
}
}  // namespace

void registerDataLoaders(assets::AssetStore& store) {
    registerRecord<data::LessonData>(store);
    registerRecord<data::VehicleData>(store);
    registerRecord<data::CityData>(store);
    registerRecord<data::AllRealEnvCities>(store);
    registerRecord<data::CityRealEnvData>(store);
    registerRecord<K2ExamTextAudio>(store);
    registerRecord<K3ExamTextAudio>(store);
    registerRecord<K2EnvData>(store);
    registerRecord<K3EnvData>(store);
    registerRecord<BasicPracticeEnvData>(store);
    registerRecord<K2EnvIndicatorData>(store);
    registerRecord<VehicleConfig>(store);
}

}  // namespace vesk
