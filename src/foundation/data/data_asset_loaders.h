#pragma once
/// Teaches the asset store to make the authored records from their data files, so that they load by key like any
/// other asset ("vehicledata", "k2examtextaudio").

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset_store.h"
#include "foundation/data/data_loading.h"

namespace vesk {

/// Makes a `T` from its file by the rules of `data_loading.h`; whatever reads `T` registers it once.
template <class T>
void registerRecordLoader(assets::AssetStore& store) {
    store.registerLoader<T>([](assets::AssetStore& s, const std::string& path) {
        return std::make_shared<T>(data::parseData<T>(s.readText(path), path));
    });
}

/// The record under `key`, read afresh from its file, for a caller that keeps a copy of its own.
template <class T>
T readRecord(const assets::AssetStore& store, std::string_view key) {
    const std::string& path = store.pathOf(key);
    return data::parseData<T>(store.readText(path), path);
}

void registerDataLoaders(assets::AssetStore& store);

}  // namespace vesk
