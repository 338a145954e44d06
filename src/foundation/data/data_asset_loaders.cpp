/*
 * Registers a loader for each record type listed, so that the store can make it by key. Each
 * loader reads the file's text and passes it to `data::parseData`; a new record type needs its own
 * line here.
 */
#include "foundation/data/data_asset_loaders.h"

namespace vesk {

void registerDataLoaders(assets::AssetStore& store) {
    registerRecordLoader<data::LessonData>(store);
    registerRecordLoader<data::VehicleData>(store);
    registerRecordLoader<data::CityData>(store);
    registerRecordLoader<data::AllRealEnvCities>(store);
    registerRecordLoader<data::CityRealEnvData>(store);
    registerRecordLoader<K2ExamTextAudio>(store);
    registerRecordLoader<K3ExamTextAudio>(store);
    registerRecordLoader<K2EnvData>(store);
    registerRecordLoader<K3EnvData>(store);
    registerRecordLoader<BasicPracticeEnvData>(store);
    registerRecordLoader<K2EnvIndicatorData>(store);
    registerRecordLoader<VehicleConfig>(store);
}

}  // namespace vesk
