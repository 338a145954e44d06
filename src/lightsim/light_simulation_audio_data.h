#pragma once
/// The spoken clips of the night-lighting drill, as the scene holds them: entry 0 is the introduction spoken before
/// the first instruction, entry i + 1 the instruction of question item i. The lines come from the data file
/// "lightsimulationaudio", {"audioAssets": ["spoken text", ...]}, each written as it is to be read aloud.

#include <cstdint>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/scene/component.h"
#include "foundation/data/asset_ref.h"
#include "foundation/data/data_decode.h"

namespace vesk::lightsim {

/// The clip list as the data file has it.
struct LightSimulationAudioList {
    std::vector<AssetRef> audioAssets;

    static constexpr const char* AssetKey = "lightsimulationaudio";
};

void decode(const data::JsonReader& node, LightSimulationAudioList& out);

class LightSimulationAudioData : public scene::Component {
public:
    std::vector<AssetRef> audioAssets;

    /// Fills `audioAssets` from the data file in `store`.
    void Load(assets::AssetStore& store);

    /// The clip of `index` (0 the introduction, i + 1 item i); out of range, logs it and gives an empty reference.
    AssetRef Get(std::int32_t index) const;
};

}  // namespace vesk::lightsim
