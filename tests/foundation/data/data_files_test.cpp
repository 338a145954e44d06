/*
 * Tests the data files from single parse errors up to the full catalogue load. Small JSON texts go
 * straight to parseData to pin the exact error wording, while the real files go through an
 * AssetStore that needs registerDataLoaders before its first typed load. PData::Init is a
 * coroutine, so the tests run the main scheduler frame by frame until it is done. PData holds its
 * catalogues and callback statically, which means that what one test sets there outlives that test
 * unless it is cleared.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/log.h"
#include "foundation/data/data_asset_loaders.h"
#include "foundation/data/data_loading.h"
#include "foundation/data/pdata.h"
#include "foundation/data/selections.h"
#include "foundation/data/ui_layout_tables.h"
#include "source_assets.h"

namespace vesk {
namespace {

// Collects the text of logged errors while it lives. Each line is copied into a string, since the
// view handed to the sink need not outlast the call. The list is declared before the id so that it
// exists when the sink is registered.
struct ErrorLines {
    ErrorLines() : id(log::addErrorSink([this](std::string_view l) { lines.emplace_back(l); })) {}
    ~ErrorLines() { log::removeErrorSink(id); }
    std::vector<std::string> lines;
    int id;
};

// Turns a parse into a comparable string. A text that is wrongly accepted yields "no error", so
// the comparison fails with a readable message instead of passing unnoticed. Exceptions other than
// AssetError are not caught and fail the test.
template <class T>
std::string errorOf(std::string_view text, std::string name) {
    try {
        data::parseData<T>(text, std::move(name));
    } catch (const assets::AssetError& e) {
        return e.what();
    }
    return "no error";
}

TEST(DataFiles, AFaultNamesTheFileAndTheField) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Paths count from zero, so the third vehicle is vehicles[2]. A fault in the root value has no
    // path, and the message goes straight from the file name to the reason. The c2Ids case is a
    // check between fields: 0 matches the one listed vehicle and 4 matches none, so the second id
    // is named.
    const Case cases[] = {
        {R"({"vehicles":[{"id":0},{"id":1},{"id":2,"defaultY":"low"}]})",
         "data/vehicledata.json: vehicles[2].defaultY: expected a number"},
        {R"({"vehicles":[{"id":0,"manualGearType":"Q"}]})",
         "data/vehicledata.json: vehicles[0].manualGearType: \"Q\" is not one of the names this field takes"},
        {R"({"vehicles":[{"id":1.5}]})", "data/vehicledata.json: vehicles[0].id: expected a whole number"},
        {R"({"vehicles":[{"id":0}],"c2Ids":[0,4]})", "data/vehicledata.json: c2Ids[1]: no vehicle has the id 4"},
        {R"({"vehicles":{}})", "data/vehicledata.json: vehicles: expected a list"},
        {R"([1,2])", "data/vehicledata.json: expected an object"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf<data::VehicleData>(c.text, "data/vehicledata.json"), c.error);

    // City codes must be unique across provinces and not just within one, and the error points at
    // the second occurrence.
    EXPECT_EQ(errorOf<data::CityData>(R"({"provinces":[{"cityList":[{"cityCode":7}]},{"cityList":[{"cityCode":7}]}]})",
                                      "data/citydata.json"),
              "data/citydata.json: provinces[1].cityList[0].cityCode: the city code 7 comes twice");
    EXPECT_EQ(errorOf<K2ExamTextAudio>(R"({"koufenData":[{"type":99}]})", "data/k2examtextaudio.json"),
              "data/k2examtextaudio.json: koufenData[0].type: 99 is not one of the values this field takes");
    // 200000000000 is a whole number but lies beyond the 32-bit limit of 2147483647, so it is
    // refused rather than cut down.
    EXPECT_EQ(errorOf<K2ExamTextAudio>(R"({"koufenData":[{"points":200000000000}]})", "k.json"),
              "k.json: koufenData[0].points: 200000000000 is out of range");
    EXPECT_EQ(errorOf<K2EnvData>(R"({"daoChe":[{"laneWidth":6.9}]})", "data/yard.json"),
              "data/yard.json: daoChe[0]: \"laneWidth\" is not a field of this record")
        << "the reverse-parking record spells it laneWidht";
    EXPECT_EQ(errorOf<data::LessonData>(R"({"k2":[{"spawnPoint":{"pos":[0,0,0]}}]})", "l.json"),
              "l.json: k2[0].spawnPoint: \"pos\" is not a field of this record");
    // Only the start of the message is compared, because what follows it is the detail of the JSON
    // failure.
    EXPECT_NE(errorOf<data::LessonData>("{\"k2\": [", "data/lessondata.json").find("data/lessondata.json: not JSON"),
              std::string::npos);
    assets::AssetStore store(VESK_SOURCE_ASSETS);
    registerDataLoaders(store);
    EXPECT_THROW(store.load<data::LessonData>("nosuchfile"), assets::AssetError);
}

TEST(DataFiles, TheCataloguesLoadTogetherThroughTheAssetStore) {
    assets::AssetStore store(VESK_SOURCE_ASSETS);
    registerDataLoaders(store);
    int called = 0;
    // The callback captures locals by reference and is stored statically, so it must be cleared
    // before this test ends. Otherwise a later load would call into a dead stack frame.
    PData::OnLessonDataLoaded = [&] {
        ++called;
        EXPECT_NE(PData::allRealEnvCities(), nullptr) << "all four are there when the lesson list hears of them";
    };
    auto init = PData::Init(store);
    // Loading needs scheduler frames to advance. The limit of four keeps a load that never
    // finishes from hanging the test, and the assertion after it stops the test before any
    // catalogue is used.
    for (int frame = 0; frame < 4 && !init.done(); ++frame) Scheduler::main().runFrame();
    ASSERT_TRUE(init.done());
    PData::OnLessonDataLoaded = nullptr;
    EXPECT_EQ(called, 1);
    ASSERT_NE(PData::lessonData(), nullptr);

    // A second load, from another store as a program made anew has, keeps the entries that lists point into.
    const auto* entry = &PData::lessonData()->k2.front();
    assets::AssetStore another(VESK_SOURCE_ASSETS);
    registerDataLoaders(another);
    auto again = PData::Init(another);
    for (int frame = 0; frame < 4 && !again.done(); ++frame) Scheduler::main().runFrame();
    ASSERT_TRUE(again.done());
    // Compares addresses, not contents: a reload that replaced the list would leave pointers held
    // elsewhere dangling.
    EXPECT_EQ(&PData::lessonData()->k2.front(), entry);

    const auto* vehicles = PData::vehicleData();
    // Code may index the list by id only while the two agree, so a vehicle inserted in the middle
    // of the data file has to renumber those after it.
    for (std::size_t i = 0; i < vehicles->vehicles.size(); ++i)
        EXPECT_EQ(vehicles->vehicles[i].id, static_cast<int>(i)) << "a vehicle's id is its place in the list";
    ASSERT_FALSE(vehicles->c1Ids.empty());
    EXPECT_EQ(vehicles->c1Ids.front(), 0);
    EXPECT_EQ(vehicles->GetDataItem(99), nullptr);

    const auto* reverse = PData::lessonData()->GetData(LessonType::DaoChe, Chapter::K2);
    ASSERT_NE(reverse, nullptr);
    EXPECT_TRUE(reverse->scene.isSet());
    EXPECT_EQ(PData::lessonData()->GetLessonTitle(Chapter::K2, LessonType::DaoChe), reverse->title);

    ErrorLines errors;
    // An unknown lesson in a chapter that is handled gives null quietly. A chapter that is not
    // handled also logs a line, and the exact wording of both lines is compared below.
    EXPECT_EQ(PData::lessonData()->GetData(LessonType::Invalid, Chapter::K2), nullptr);
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_EQ(PData::lessonData()->GetData(LessonType::DaoChe, Chapter::K2RealEnv), nullptr);
    EXPECT_EQ(PData::lessonData()->GetLessonTitle(Chapter::Invalid, LessonType::DaoChe), "");
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"Unprocessed chapter K2RealEnv", "Unprocessed Chapter Invalid"}));

    const auto* cities = PData::cityData();
    auto city = cities->GetCityByCityCode(440300);
    EXPECT_TRUE(city.IsValid());
    EXPECT_EQ(cities->GetProvinceByCityId(440300).provinceName, "广东省");
    // A failed city lookup returns a record whose code is 0, whereas the list of a province's
    // cities is a pointer and comes back null. Callers have to test each in its own way.
    EXPECT_EQ(cities->GetCityByCityCode(1).cityCode, 0);
    EXPECT_EQ(cities->GetProvinceCities(1), nullptr);

    auto builtIn = store.load<data::CityRealEnvData>("builtinrealenv");
    ASSERT_NE(builtIn->GetItemById(0), nullptr);
    EXPECT_EQ(builtIn->GetItemById(0)->name, SelectedRealEnv::Default().envName);
    EXPECT_EQ(store.load<K2ExamTextAudio>("k2examtextaudio")->koufenData.size(), 47u);
}

TEST(DataFiles, TheStoreRefusesAMalformedDataFileByNameAndField) {
    char pattern[] = "/tmp/vesk-data-XXXXXX";
    std::filesystem::path root = mkdtemp(pattern);
    std::filesystem::create_directories(root / "data");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a store can read it.
    auto write = [&](const char* name, const char* text) { std::ofstream(root / "data" / name) << text; };
    // The table maps each asset key to its path. All four catalogues are listed so that the
    // failures below come from the files' contents and not from missing keys.
    write("addressables.json",
          R"({"assets": {"lessondata": "data/lessondata.json", "vehicledata": "data/vehicledata.json",
        "citydata": "data/citydata.json", "GlobalCityData": "data/GlobalCityData.json"}})");
    write("lessondata.json", "{}");
    write("vehicledata.json", R"({"vehicles": [{"id": 0, "defaultY": "low"}]})");
    write("citydata.json", "{\"provinces\": [\n  {]}");
    write("GlobalCityData.json", R"({"infos": [{"cityCode": 1, "k2Envdata": {}}]})");
    assets::AssetStore store(root);
    registerDataLoaders(store);

    try {
        store.load<data::VehicleData>("vehicledata");
        ADD_FAILURE() << "a malformed file was taken";
    } catch (const assets::AssetError& e) {
        EXPECT_EQ(e.file(), "data/vehicledata.json");
        EXPECT_EQ(e.field(), "vehicles[0].defaultY");
    }
    EXPECT_THROW(store.load<data::CityData>("citydata"), assets::AssetError);
    EXPECT_THROW(store.load<data::AllRealEnvCities>("GlobalCityData"), assets::AssetError) << "a misspelt field";
    // A refused file leaves no counted entry behind in the store.
    EXPECT_EQ(store.count<data::VehicleData>("vehicledata"), 0);

    // The lobby's start routine hears of it from the catalogues' load.
    std::string error;
    // The coroutine reaches its captures through this lambda object, so the lambda is kept in a
    // named local that outlives the suspended task. Calling a temporary lambda would leave the
    // captures dangling after the first suspension.
    auto attempt = [&]() -> Task<> {
        try {
            co_await PData::Init(store);
        } catch (const assets::AssetError& e) {
            error = e.what();
        }
    };
    auto running = attempt();
    for (int frame = 0; frame < 4 && !running.done(); ++frame) Scheduler::main().runFrame();
    // Three of the four files are bad, and the error that reaches the awaiting routine is the one
    // for the vehicles.
    EXPECT_EQ(error, "data/vehicledata.json: vehicles[0].defaultY: expected a number");
    std::filesystem::remove_all(root);
}

TEST(DataFiles, LayoutTablesAnswerNoneOutsideTheirList) {
    data::LessonUIData lesson;
    lesson.visualTreeAssets = {{"a"}, {"b"}, {"c"}, {"d"}};
    EXPECT_EQ(lesson.GetVisualTreeAssets(3)->key, "d");
    // Four entries make 0 to 3 the valid windows. The values just outside, -1 and 4, and two
    // further out answer null instead of reading past the list.
    for (int window : {-1, 4, 11, 12}) EXPECT_EQ(lesson.GetVisualTreeAssets(window), nullptr) << window;
    data::SimpleArrayData list{{{"x"}}};
    EXPECT_EQ(list.get(1), nullptr);
    EXPECT_EQ(list.get(-1), nullptr);
}

}  // namespace
}  // namespace vesk
