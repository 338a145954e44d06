#pragma once
// The source tree's asset folder as the program's data store, for the tests of the data files.

#include "engine/assets/asset_store.h"
#include "foundation/data/data_asset_loaders.h"
#include "source_assets.h"

namespace vesk {

inline assets::AssetStore& sourceDataStore() {
    static assets::AssetStore store(VESK_SOURCE_ASSETS);
    static const bool registered = (registerDataLoaders(store), true);
    (void)registered;
    return store;
}

/// A data asset by its key, as a record of its own.
template <class T>
T loadData(std::string_view key) {
    return *sourceDataStore().load<T>(key);
}

}  // namespace vesk
