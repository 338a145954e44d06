// Every data file the catalogues and the grounds are read from, damaged in every way the damage table knows: each
// copy is refused with an error that names the file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../../engine/assets/damaged_json.h"
#include "engine/assets/asset_store.h"
#include "foundation/data/data_loading.h"
#include "source_assets.h"

namespace vesk {
namespace {

// Pairs a data file with the parser for its text, with the record type hidden behind a function so
// that different records fit in one list.
struct Reader {
    const char* file;
    std::function<void(std::string_view)> read;
};

template <class T>
Reader record(const char* file) {
    // Captures the file name as a bare pointer, which holds because the names passed in are string
    // literals.
    return {file, [file](std::string_view text) {
                try {
                    data::parseData<T>(text, file);
                } catch (const assets::AssetError& e) {
                    EXPECT_EQ(e.file(), file);
                    // The same exception goes on to the damage helper, which has to see it to
                    // count the copy as refused. Swallowing it here would look like an accepted
                    // file.
                    throw;
                }
            }};
}

TEST(DamagedDataFiles, EveryDamagedCopyIsRefusedWithAnErrorNamingTheFile) {
    // One record type may serve several files, as K2EnvData does for three, and each file is still
    // listed because its content differs. A new data file needs a row here to be covered.
    const Reader readers[] = {
        record<data::LessonData>("data/lessondata.json"),
        record<data::VehicleData>("data/vehicledata.json"),
        record<data::CityData>("data/citydata.json"),
        record<data::AllRealEnvCities>("data/GlobalCityData.json"),
        record<data::CityRealEnvData>("data/realenv_440100_k2.json"),
        record<data::CityRealEnvData>("data/builtinrealenv.json"),
        record<K2ExamTextAudio>("data/k2examtextaudio.json"),
        record<K3ExamTextAudio>("data/k3examtextaudio.json"),
        record<VehicleConfig>("data/vehicleconfigk2.json"),
        record<K2EnvData>("data/k2envdata.json"),
        record<K2EnvData>("data/k2envdata_b2.json"),
        record<K2EnvData>("data/k2envdata_9201.json"),
        record<BasicPracticeEnvData>("data/basicpracticeenvdata.json"),
    };
    assets::AssetStore store(VESK_SOURCE_ASSETS);
    // The intact text comes from the store as plain text, so the damaged copies reach the parser
    // without passing through the store's own JSON reading.
    for (const auto& reader : readers)
        testing::expectDamageRefused<assets::AssetError>(reader.file, store.readText(reader.file), reader.read);
}

TEST(DamagedDataFiles, TheStoreRefusesANumberBeyondAnyRangeAsMalformed) {
    // mkdtemp writes the generated name over the X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/vesk-damaged-XXXXXX";
    std::filesystem::path root = mkdtemp(pattern);
    std::filesystem::create_directories(root / "data");
    std::ofstream(root / "data" / "addressables.json") << R"({"assets": {}})";
    // The number is well-formed JSON by grammar, but a double ends near 1.8e308, so 1e999 has no
    // finite value.
    std::ofstream(root / "data" / "big.json") << R"({"width": 1e999})";
    assets::AssetStore store(root);
    EXPECT_THROW(store.readJson("data/big.json"), assets::AssetError);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace vesk
