#pragma once
/// The reverse-parking records the demonstrations are written for: the yard's own when the area asset has them,
/// otherwise a garage of the national size (5.2 by 2.3 m, lane and control lines 6.7 m) with the usual spawn point.

#include <vector>

#include "engine/assets/asset_store.h"
#include "foundation/data/data_asset_loaders.h"
#include "foundation/data/yard_area_asset.h"
#include "source_assets.h"

namespace vesk::testing {

inline DaoCheEnvData nationalGarage(DaoCheType type) {
    DaoCheEnvData env;
    env.parkLength = 5.2f;
    env.parkWidth = 2.3f;
    env.laneWidht = 6.7f;
    env.controlLineH = 6.7f;
    env.type = type;
    env.spawnPoint.position = {-4.3f, 0.0f, -11.0f};
    return env;
}

/// Right, Left, then the over-the-line variant (at the Right garage).
inline std::vector<DaoCheEnvData> parkingRecords() {
    std::vector<DaoCheEnvData> out;
    static assets::AssetStore store(VESK_SOURCE_ASSETS);
    if (store.hasKey("k2envdata")) {
        static const bool taught = (registerDataLoaders(store), true);
        (void)taught;
        auto yard = store.load<K2EnvData>("k2envdata");
        auto find = [&](DaoCheType type) {
            for (const auto& env : yard->daoChe)
                if (env.type == type && !env.enterOverQimiLine) return env;
            return nationalGarage(type);
        };
        out = {find(DaoCheType::Right), find(DaoCheType::Left)};
    } else {
        out = {nationalGarage(DaoCheType::Right), nationalGarage(DaoCheType::Left)};
    }
    DaoCheEnvData over = out[0];
    over.enterOverQimiLine = true;
    out.push_back(over);
    return out;
}

}  // namespace vesk::testing
