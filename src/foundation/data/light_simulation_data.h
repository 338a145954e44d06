#pragma once
/// The cars of the light-usage simulation, each with its own light stalk.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/data/asset_ref.h"

namespace vesk::data::LightSimulation {

enum class CarType : std::int32_t { DaZong = 0, XueTieLong = 1, ShiKeDa = 2 };
/// What the stalk carries besides the beams.
enum class BoGanType : std::int32_t { OnlyGan = 0, FarLightWithOneFog = 1, FarLightWithFrontBackFog = 2 };

struct LightSimulationData {
    struct Item {
        LightSimulation::CarType CarType = LightSimulation::CarType::DaZong;
        std::string CarName;
        AssetRef IconAsset;
        bool HaveLightKnob = false;  ///< a rotary light switch, whose control the simulation then shows
        AssetRef BoGanAsset;
        LightSimulation::BoGanType BoGanType = LightSimulation::BoGanType::OnlyGan;
        std::string UssName;  ///< the car's style sheet
    };
    std::vector<Item> Items;
};

}  // namespace vesk::data::LightSimulation
