#pragma once
/// Teaches the asset store to make the authored records from their data files, so that they load by key like any
/// other asset ("vehicledata", "k2examtextaudio").

#include "engine/assets/asset_store.h"

namespace vesk {

void registerDataLoaders(assets::AssetStore& store);

}  // namespace vesk
