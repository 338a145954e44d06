/*
 * Checks how JsonReader walks a parsed document and converts its values, using one constant
 * document that holds good and bad entries side by side. The first test reads the good ones; the
 * second runs a table of failing reads and compares whole messages, each made of the file name,
 * the field's path and what was wrong. The path grows with each step from the root, so the
 * messages also check the indexing.
 */
#include "engine/assets/json_reader.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vesk::assets {
namespace {

enum class Gear { Manual, Automatic };

// Entries 0 and 1 hold the good values, with gear once as a name and once as a number. Entry 2 has
// a wrong type, a null, an unknown gear name and a seat count far above the 2147483647 of a 32-bit
// int; entry 3 has a gear number outside the enum. The id is 2^53 + 1, which a double would round
// to 9007199254740992.
const nlohmann::json kVehicles = nlohmann::json::parse(R"({
    "vehicles": [
        {"name": "小轿车", "defaultY": 0.5, "seats": 5, "gear": "Automatic"},
        {"name": "货车", "defaultY": 1, "seats": 3, "gear": 0},
        {"name": "客车", "defaultY": "high", "seats": 300000000000, "tag": null, "gear": "Tiptronic"},
        {"gear": 4}
    ],
    "id": 9007199254740993
})");

// Catches AssetError alone, so a read failing with another exception fails the test.
std::string errorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const AssetError& e) {
        return e.what();
    }
    return "no error";
}

TEST(JsonReaderTest, ReadsValuesThroughTheirFieldPaths) {
    JsonReader root(kVehicles, "data/vehicledata.json");
    auto vehicles = root["vehicles"].items();
    ASSERT_EQ(vehicles.size(), 4u);
    // An enum reads from its name or from its number: "Automatic" here, and 0 for Manual below.
    EXPECT_EQ(require<Gear>(vehicles[0], "gear"), Gear::Automatic);
    EXPECT_EQ(require<Gear>(vehicles[1], "gear"), Gear::Manual);
    EXPECT_EQ(require<std::string>(vehicles[0], "name"), "小轿车");
    EXPECT_FLOAT_EQ(require<float>(vehicles[1], "defaultY"), 1.0f);  // a whole number is also a number
    EXPECT_EQ(require<int>(vehicles[1], "seats"), 3);
    EXPECT_EQ(vehicles[2].path(), "vehicles[2]");
    EXPECT_EQ(readOr<int>(vehicles[2], "tag", 7), 7);  // null counts as absent
    EXPECT_EQ(readOr<int>(vehicles[0], "doors", 4), 4);
    EXPECT_EQ(require<std::int64_t>(root, "id"), 9007199254740993);  // exact beyond a double's 53 bits
}

TEST(JsonReaderTest, AnErrorNamesTheFileTheFieldAndWhatWasExpected) {
    JsonReader root(kVehicles, "data/vehicledata.json");
    struct Case {
        std::function<void()> read;
        std::string message;
    };
    // The lambdas refer to `root`, which must live until the loop below has run them. Index 4 is
    // one past the last of four vehicles, and 0.5 is refused as an int instead of being cut to 0.
    const Case cases[] = {
        {[&] { (void)require<float>(root["vehicles"][2], "defaultY"); },
         "data/vehicledata.json: vehicles[2].defaultY: expected a number"},
        {[&] { (void)require<float>(root["vehicles"][0], "speed"); },
         "data/vehicledata.json: vehicles[0].speed: missing"},
        {[&] { (void)root["vehicles"][4]; }, "data/vehicledata.json: vehicles[4]: missing"},
        {[&] { (void)require<Gear>(root["vehicles"][2], "gear"); },
         "data/vehicledata.json: vehicles[2].gear: no such name: Tiptronic"},
        {[&] { (void)require<Gear>(root["vehicles"][3], "gear"); },
         "data/vehicledata.json: vehicles[3].gear: no such value: 4"},
        {[&] { (void)require<int>(root["vehicles"][2], "seats"); },
         "data/vehicledata.json: vehicles[2].seats: number out of range"},
        {[&] { (void)require<int>(root["vehicles"][0], "defaultY"); },
         "data/vehicledata.json: vehicles[0].defaultY: expected a whole number"},
        {[&] { (void)require<std::string>(root["vehicles"][1], "seats"); },
         "data/vehicledata.json: vehicles[1].seats: expected text"},
        {[&] { (void)root["id"].items(); }, "data/vehicledata.json: id: expected a list"},
        {[&] { (void)root["vehicles"]["name"]; }, "data/vehicledata.json: vehicles: expected an object"},
        {[&] { (void)root["vehicles"].as<std::vector<float>>(); },
         "data/vehicledata.json: vehicles[0]: expected a number"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.read), c.message);
}

}  // namespace
}  // namespace vesk::assets
