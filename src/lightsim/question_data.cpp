/*
 * Turns JSON nodes into the drill's cars, light states, questions and exam sets and into the
 * theory question bank, and registers those record types with an asset store. Every decode first
 * requires an object, then fills the caller's record field by field; several then check the
 * values. A failed check throws an error made by the reader node it concerns. Fields are written
 * before the checks run, so a record may be used only when its decode has returned normally.
 */
#include "lightsim/question_data.h"

#include <fmt/format.h>

#include "foundation/data/data_asset_loaders.h"
#include "lightsim/light_simulation_audio_data.h"

namespace vesk::data::LightSimulation {

void decode(const JsonReader& n, LightSimulationData::Item& out) {
    requireObject(n);
    readField(n, "CarType", out.CarType);
    readField(n, "CarName", out.CarName);
    readField(n, "IconAsset", out.IconAsset);
    readField(n, "HaveLightKnob", out.HaveLightKnob);
    readField(n, "BoGanAsset", out.BoGanAsset);
    readField(n, "BoGanType", out.BoGanType);
    readField(n, "UssName", out.UssName);
    // The name is the one field of a car that is checked here; the other texts may stay empty.
    if (out.CarName.empty()) throw n.error("a car needs its \"CarName\"");
}

void decode(const JsonReader& n, LightSimulationData& out) {
    requireObject(n);
    readField(n, "Items", out.Items);
}

}  // namespace vesk::data::LightSimulation

namespace vesk::data {

void decode(const JsonReader& n, K1K4DataItem& out) {
    requireObject(n);
    // Replaces whatever `out` held before any field is read, so nothing of an earlier question
    // carries over into a reused record.
    out = K1K4DataItem::Default();
    readField(n, "id", out.id);
    readField(n, "question", out.question);
    readField(n, "images", out.images);
    readField(n, "choiceA", out.choiceA);
    readField(n, "choiceB", out.choiceB);
    readField(n, "choiceC", out.choiceC);
    readField(n, "choiceD", out.choiceD);
    readField(n, "answers", out.answers);
    readField(n, "explanation", out.explanation);
    readField(n, "questionType", out.questionType);
    readField(n, "difficulty", out.difficulty);
    readField(n, "errorRate", out.errorRate);
    // Choices are stored as numbers, 0 for A up to 3 for D, so {0, 2} passes and {4} throws. The
    // page has just four choice items to mark.
    for (auto a : out.answers)
        if (a < 0 || a > 3) throw n["answers"].error("a choice is 0 to 3");
}

void decode(const JsonReader& n, K1K4Data& out) {
    requireObject(n);
    readField(n, "data", out.data);
    readField(n, "maxId", out.maxId);
    readField(n, "version", out.version);
}

}  // namespace vesk::data

namespace vesk::lightsim {

void decode(const data::JsonReader& n, LightState& out) {
    data::requireObject(n);
    data::readField(n, "WidthLight", out.WidthLight);
    data::readField(n, "NearLight", out.NearLight);
    data::readField(n, "FarLight", out.FarLight);
    data::readField(n, "TurnLeft", out.TurnLeft);
    data::readField(n, "TurnRight", out.TurnRight);
    data::readField(n, "Emergency", out.Emergency);
    data::readField(n, "FogLight", out.FogLight);
    data::readField(n, "NearFarLightSwitchNum", out.NearFarLightSwitchNum);
    if (out.NearFarLightSwitchNum < 0) throw n["NearFarLightSwitchNum"].error("a count cannot be below 0");
}

void decode(const data::JsonReader& n, QuestionData::Item& out) {
    data::requireObject(n);
    data::readField(n, "Question", out.Question);
    data::readField(n, "Answer", out.Answer);
    data::readField(n, "State", out.State);
    if (out.Question.empty()) throw n.error("an item needs its \"Question\"");
}

void decode(const data::JsonReader& n, QuestionData& out) {
    data::requireObject(n);
    data::readField(n, "Items", out.Items);
    data::readField(n, "Sets", out.Sets);
    if (out.Items.empty()) throw n.error("\"Items\" holds no question");
    if (out.Sets.empty()) throw n.error("\"Sets\" holds no exam set");
    // The reader's nodes run parallel to `out.Sets`, so an error can point at the very set or
    // entry that broke the rule.
    const auto sets = n["Sets"].items();
    for (std::size_t s = 0; s < out.Sets.size(); ++s) {
        if (out.Sets[s].empty()) throw sets[s].error("an exam set needs at least one question");
        for (std::size_t q = 0; q < out.Sets[s].size(); ++q) {
            // With 3 items, index 2 passes while 3 and -1 throw. Once this returns, a set's entry
            // can index `Items` without another check.
            auto index = out.Sets[s][q];
            if (index < 0 || static_cast<std::size_t>(index) >= out.Items.size())
                throw sets[s][q].error(fmt::format("no item has the index {}", index));
        }
    }
}

const QuestionData& QuestionData::Main() {
    // A function-local static is built once, even when threads race for the first call. If the
    // read throws, nothing is kept and the next call tries again.
    static const QuestionData data = readRecord<QuestionData>(assets::AssetStore::main(), AssetKey);
    return data;
}

// The theory question bank is registered here along with the drill's own records.
void registerLightSimulationLoaders(assets::AssetStore& store) {
    registerRecordLoader<QuestionData>(store);
    registerRecordLoader<LightSimulationAudioList>(store);
    registerRecordLoader<data::LightSimulation::LightSimulationData>(store);
    registerRecordLoader<data::K1K4Data>(store);
}

}  // namespace vesk::lightsim
