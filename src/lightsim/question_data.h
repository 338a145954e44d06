#pragma once
/// The night-lighting drill's fixed content: the spoken light instructions, each with the answer shown after the
/// check and the light combination it calls for, and the fixed exam sets, each a list of instructions in the order
/// asked. It is read from the data file "lightquestions":
///
///     {"Items": [{"Question": "夜间路口左转弯", "Answer": "近光灯 + 左转向灯",
///                 "State": {"NearLight": true, "TurnLeft": true}}, ...],
///      "Sets": [[0, 10, 16, 14, 1, 17, 20], ...]}
///
/// A lamp left out of "State" is off; "NearFarLightSwitchNum" is the least number of high/low flashes. Every set
/// names items of the list and has at least one.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "foundation/data/data_decode.h"
#include "foundation/data/light_simulation_data.h"
#include "foundation/data/question_bank.h"
#include "lightsim/light_state.h"

namespace vesk::data::LightSimulation {
void decode(const JsonReader& node, LightSimulationData::Item& out);
void decode(const JsonReader& node, LightSimulationData& out);
}  // namespace vesk::data::LightSimulation

namespace vesk::data {
void decode(const JsonReader& node, K1K4DataItem& out);
void decode(const JsonReader& node, K1K4Data& out);
}  // namespace vesk::data

namespace vesk::lightsim {

class QuestionData {
public:
    struct Item {
        std::string Question;  ///< shown while its instruction is spoken
        std::string Answer;    ///< shown after the check
        LightState State;      ///< what the instruction calls for
    };

    std::vector<Item> Items;
    /// Each set lists indexes into `Items`, in the order they are asked.
    std::vector<std::vector<std::int32_t>> Sets;

    /// The data file's key in the asset store.
    static constexpr const char* AssetKey = "lightquestions";

    /// The drill's content from the main asset store, read on first use and kept.
    static const QuestionData& Main();
};

/// Teaches the asset store to read the drill's data files ("lightquestions", "lightsimulationaudio",
/// "lightsimulationdata").
void registerLightSimulationLoaders(assets::AssetStore& store);

void decode(const data::JsonReader& node, LightState& out);
void decode(const data::JsonReader& node, QuestionData::Item& out);
void decode(const data::JsonReader& node, QuestionData& out);

}  // namespace vesk::lightsim
