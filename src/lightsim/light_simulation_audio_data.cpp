/*
 * Decodes the clip list, copies it into the component and hands out entries by index.
 */
#include "lightsim/light_simulation_audio_data.h"

#include "engine/core/log.h"

namespace vesk::lightsim {

void decode(const data::JsonReader& node, LightSimulationAudioList& out) {
    data::requireObject(node);
    data::readField(node, "audioAssets", out.audioAssets);
}

void LightSimulationAudioData::Load(assets::AssetStore& store) {
    audioAssets = store.load<LightSimulationAudioList>(LightSimulationAudioList::AssetKey)->audioAssets;
}

AssetRef LightSimulationAudioData::Get(std::int32_t index) const {
    // The sign is tested first, as a negative index cast to size_t would turn huge; with 9
    // entries, 8 passes and 9 gives the empty reference.
    if (index < 0 || static_cast<std::size_t>(index) >= audioAssets.size()) {
        log::error("Index out of range.");
        return {};
    }
    return audioAssets[static_cast<std::size_t>(index)];
}

}  // namespace vesk::lightsim
