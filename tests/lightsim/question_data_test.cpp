/*
 * Holds the shipped light drills to their exact content and checks that broken data files are
 * refused with a message that names the place. One asset store over the source assets, built on
 * first use, serves the tests, and the parsed questions are kept beside it. Lamp states are turned
 * into short strings for comparison with the tables. The drills, the exam sets and the spoken
 * lines are tied together by index, so a change to the order of one has to be carried into the
 * others.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../engine/assets/damaged_json.h"
#include "engine/assets/asset_store.h"
#include "foundation/data/data_loading.h"
#include "lightsim/light_simulation_audio_data.h"
#include "lightsim/question_data.h"
#include "source_assets.h"

namespace vesk::lightsim {
namespace {

// Built on the first call and then shared, so the tests do not depend on the order they run in.
assets::AssetStore& sourceStore() {
    static assets::AssetStore store(VESK_SOURCE_ASSETS);
    // The comma expression registers the loaders and yields true; as the initialiser of a static
    // it runs once, however often the store is asked for.
    static const bool registered = (registerLightSimulationLoaders(store), true);
    (void)registered;
    return store;
}

// Keeps its own copy of the loaded asset for the rest of the run, so references into it stay valid
// from test to test.
const QuestionData& questions() {
    static const QuestionData data = *sourceStore().load<QuestionData>(QuestionData::AssetKey);
    return data;
}

// The lamps that are on, as "W N F L R E G" letters (width, near, far, left, right, emergency, fog), then flashes.
std::string onOf(const LightState& s) {
    // The rows below fix the order of the letters, and expected strings must follow it: fog with
    // hazards and low beam is "NEG", not "NGE".
    std::string out;
    for (auto [on, letter] : {std::pair{s.WidthLight, 'W'},
                              {s.NearLight, 'N'},
                              {s.FarLight, 'F'},
                              {s.TurnLeft, 'L'},
                              {s.TurnRight, 'R'},
                              {s.Emergency, 'E'},
                              {s.FogLight, 'G'}})
        if (on) out += letter;
    // The flash count is appended even when it is 0, so a state with everything off reads "0" and
    // low beam with two flashes reads "N2".
    return out + std::to_string(s.NearFarLightSwitchNum);
}

template <class T>
std::function<void(std::string_view)> reader(const std::string& file) {
    // The name is captured by value: callers pass a literal, and the temporary string made from it
    // is gone before the reader is called. The parsed result is dropped, as only the refusal
    // matters.
    return [file](std::string_view text) { data::parseData<T>(text, file); };
}

TEST(QuestionData, EveryDamagedCopyOfTheDrillsAndTheTheoryFilesIsRefused) {
    auto& store = sourceStore();
    // Pairs each file with the type that reads it, as the damage check below runs through readers
    // of one common signature.
    const std::pair<std::string, std::function<void(std::string_view)>> files[] = {
        {"data/lightquestions.json", reader<QuestionData>("data/lightquestions.json")},
        {"data/lightsimulationaudio.json", reader<LightSimulationAudioList>("data/lightsimulationaudio.json")},
        {"data/lightsimulationdata.json",
         reader<data::LightSimulation::LightSimulationData>("data/lightsimulationdata.json")},
        {"data/theoryquestions.json", reader<data::K1K4Data>("data/theoryquestions.json")},
    };
    for (const auto& [file, read] : files)
        ::vesk::testing::expectDamageRefused<assets::AssetError>(file, store.readText(file), read);
}

TEST(QuestionData, EveryInstructionCallsForItsLights) {
    struct Expect {
        const char* question;
        const char* answer;
        const char* lights;
    };
    // Rows stand in the order of the file's items. High beam includes low beam ("NF0"),
    // alternating beams are low beam with two flashes ("N2"), and the closing instruction calls
    // for nothing at all ("0").
    const Expect expected[] = {
        {"请打开前照灯", "近光灯", "N0"},
        {"夜间直行通过路口", "近光灯", "N0"},
        {"夜间在照明良好的道路上行驶", "近光灯", "N0"},
        {"夜间在窄桥与非机动车会车", "近光灯", "N0"},
        {"夜间在有路灯的道路上行驶", "近光灯", "N0"},
        {"夜间与机动车会车", "近光灯", "N0"},
        {"夜间在窄路与非机动车会车", "近光灯", "N0"},
        {"夜间同方向近距离跟车行驶", "近光灯", "N0"},
        {"夜间路口左转弯", "近光灯 + 左转向灯", "NL0"},
        {"夜间路口右转弯", "近光灯 + 右转向灯", "NR0"},
        {"夜间在没有路灯、照明不良条件下行驶", "远光灯", "NF0"},
        {"夜间通过急弯、坡路", "近光灯 + 远近光交替", "N2"},
        {"夜间通过坡路、拱桥", "近光灯 + 远近光交替", "N2"},
        {"夜间通过急弯、拱桥", "近光灯 + 远近光交替", "N2"},
        {"夜间通过拱桥、人行通道", "近光灯 + 远近光交替", "N2"},
        {"夜间通过没有交通信号灯控制的路口", "近光灯 + 远近光交替", "N2"},
        {"夜间超越前方车辆", "近光灯 + 远近光交替", "N2"},
        {"路边临时停车", "示廓灯 + 危险报警闪光灯", "WE0"},
        {"夜间在道路上发生故障，妨碍交通又难以移动", "示廓灯 + 危险报警闪光灯", "WE0"},
        {"雾天行驶", "雾灯 + 危险报警闪光灯", "NEG0"},
        {"模拟夜间考试完成，请关闭所有灯光", "关闭所有灯光", "0"},
    };
    const auto& items = questions().Items;
    // Must stop the test on a mismatch, because the loop indexes the table by item and one item
    // too many would read past its end.
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].Question, expected[i].question);
        EXPECT_EQ(items[i].Answer, expected[i].answer);
        EXPECT_EQ(onOf(items[i].State), expected[i].lights);
    }
}

TEST(QuestionData, TheEightExamSetsAskTheirQuestionsInOrder) {
    // The numbers are indexes into Items, so moving an item changes what the sets ask. Each set
    // opens with 0, the headlights, and closes with 20, all lights off; in the first, 10 is the
    // unlit road that calls for high beam.
    const std::vector<std::vector<std::int32_t>> expected = {
        {0, 10, 16, 14, 1, 17, 20}, {0, 11, 1, 7, 17, 10, 20},    {0, 16, 1, 10, 2, 5, 12, 20},
        {0, 2, 7, 14, 10, 17, 20},  {0, 1, 16, 2, 10, 7, 17, 20}, {0, 5, 10, 6, 1, 17, 13, 20},
        {0, 3, 10, 7, 8, 15, 20},   {0, 2, 19, 10, 4, 18, 20},
    };
    EXPECT_EQ(questions().Sets, expected);
}

TEST(QuestionData, AMalformedFileNamesTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text breaks one rule, and the message must give the file, the path to the field and the
    // reason. With a single item only index 0 exists, so the 1 in the second set is reported as
    // Sets[1][1].
    const Case cases[] = {
        {R"({"Items":[{"Question":"a","State":{"NearLight":1}}],"Sets":[[0]]})",
         "data/q.json: Items[0].State.NearLight: expected true or false"},
        {R"({"Items":[{"Question":"a","State":{"FogLamp":true}}],"Sets":[[0]]})",
         "data/q.json: Items[0].State: \"FogLamp\" is not a field of this record"},
        {R"({"Items":[{"Question":"a","State":{"NearFarLightSwitchNum":-1}}],"Sets":[[0]]})",
         "data/q.json: Items[0].State.NearFarLightSwitchNum: a count cannot be below 0"},
        {R"({"Items":[{"Question":"a"},{"Answer":"b"}],"Sets":[[0]]})",
         "data/q.json: Items[1]: an item needs its \"Question\""},
        {R"({"Items":[{"Question":"a"}],"Sets":[[0],[0,1]]})", "data/q.json: Sets[1][1]: no item has the index 1"},
        {R"({"Items":[{"Question":"a"}],"Sets":[[0],[]]})",
         "data/q.json: Sets[1]: an exam set needs at least one question"},
        {R"({"Items":[],"Sets":[[0]]})", "data/q.json: \"Items\" holds no question"},
        {R"({"Items":[{"Question":"a"}]})", "data/q.json: \"Sets\" holds no exam set"},
        {R"({"Items":[{"Question":"a"}],"Sets":[[0.5]]})", "data/q.json: Sets[0][0]: expected a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            data::parseData<QuestionData>(c.text, "data/q.json");
            // Reached only when the text was accepted; without this line such a case would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const assets::AssetError& e) {
            // Compares the characters, as == on two C strings would compare their addresses.
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST(QuestionData, MainReadsTheDataFileOfTheMainStore) {
    // The main store is global to the process, so it is taken back at the end. The checks in
    // between are EXPECTs, which do not return early and skip that.
    assets::AssetStore::setMain(&sourceStore());
    EXPECT_EQ(QuestionData::Main().Items.size(), questions().Items.size());
    EXPECT_EQ(QuestionData::Main().Sets, questions().Sets);
    assets::AssetStore::setMain(nullptr);
}

TEST(LightSimulationAudioData, EveryQuestionHasASpokenLineAfterTheIntroduction) {
    LightSimulationAudioData audio;
    audio.Load(sourceStore());
    // Clip 0 is the introduction, so the line for question i is clip i + 1: 21 questions need 22
    // clips.
    ASSERT_EQ(audio.audioAssets.size(), questions().Items.size() + 1);
    EXPECT_NE(audio.Get(0).key.find("五秒"), std::string::npos) << "the introduction names the answer window";
    for (const auto& line : audio.audioAssets) {
        SCOPED_TRACE(line.key);
        EXPECT_TRUE(line.isSet());
        // Goes byte by byte, which is sound for UTF-8: the bytes of a Chinese character are all
        // above the ASCII range and cannot be taken for a digit or letter.
        for (char c : line.key)
            EXPECT_FALSE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
                << "numbers and letters are written as they are read";
    }
    // Question 20, the last one, sits at clip 21; this catches a list of the right length whose
    // lines have slipped.
    EXPECT_EQ(audio.Get(21).key, "模拟夜间考试完成，请关闭所有灯光");
}

}  // namespace
}  // namespace vesk::lightsim
