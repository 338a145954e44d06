/*
 * Pins the stored and default forms of the player's selections and the rules that derive values
 * from them. SelectedVehicle is checked bit by bit, since its packed number must unpack to the
 * same vehicle. Context is static state fed by a replaceable function, so its test resets it at
 * both ends. The Serialization cases fix the JSON shape for maps and lists, including what happens
 * when the parallel lists do not match.
 */
#include <gtest/gtest.h>

#include "foundation/data/context.h"
#include "foundation/data/serialization.h"
#include "foundation/data/service_records.h"

namespace vesk {
namespace {

TEST(SelectedVehicle, TravelsAsOne64BitValue) {
    // The ids sit at the edges of 32 bits, including negative ones, where sign extension could
    // spill into the licence and gear bits.
    const SelectedVehicle cases[] = {
        {0, LicenseType::C1, GearType::Manual},          {7, LicenseType::C2, GearType::Auto},
        {0x7FFFFFFF, LicenseType::B2, GearType::Manual}, {-1, LicenseType::B2, GearType::Auto},
        {-123456, LicenseType::C2, GearType::Manual},
    };
    for (const auto& v : cases) {
        auto back = SelectedVehicle::unpack(v.pack());
        EXPECT_EQ(back, v) << v.id;
        // Validity follows from the id alone: a negative id is invalid whatever the licence and
        // gear.
        EXPECT_EQ(back.IsValid(), v.id >= 0) << v.id;
    }
    SelectedVehicle lorry{5, LicenseType::B2, GearType::Auto};
    // The id fills bits 0 to 31, the licence starts at bit 32 and the gear at bit 40. Here that
    // gives 5 + 8589934592 + 1099511627776 = 1108101562373. Moving a field would make values
    // packed earlier unpack to something else.
    EXPECT_EQ(lorry.pack(), 5 | (std::int64_t{2} << 32) | (std::int64_t{1} << 40));
    // A negative id fills only its own 32 bits.
    EXPECT_EQ((SelectedVehicle{-1, LicenseType::C1, GearType::Manual}.pack()), 0xFFFFFFFFll);
    EXPECT_FALSE(SelectedVehicle::Default().IsValid());
}

TEST(Selections, DefaultsStandForNothingChosen) {
    // The numbers decide and the names do not: two zeros are the default even with both names
    // filled in, while a 5 is a choice even with empty names.
    EXPECT_TRUE((SelectedRealEnv{0, "某市", 0, "某考场"}).IsDefault());
    EXPECT_FALSE((SelectedRealEnv{0, "", 5, ""}).IsDefault());
    EXPECT_EQ(SelectedRealEnv::Default().envName, "内置默认考场");
    EXPECT_TRUE(SelectedCity::Default().IsDefault());
    auto lesson = SelectedLesson::Default();
    EXPECT_EQ(lesson.lesson, LessonType::Invalid);
    EXPECT_EQ(lesson.proficiency, -1);
}

TEST(Context, TheGearboxFollowsTheChapter) {
    Context::Reset();
    EXPECT_EQ(Context::selectedEntry, EntryType::Invalid);
    EXPECT_EQ(Context::selectedMode, LessonMode::Invalid);
    EXPECT_FALSE(Context::vehicle);

    // The source offers an automatic vehicle throughout, so the Manual answers below come from the
    // chapter and not from the vehicle.
    Context::licenseSelectedVehicle = [] { return SelectedVehicle{3, LicenseType::C2, GearType::Auto}; };
    struct Case {
        Chapter chapter;
        GearType gear;
    };
    for (auto [chapter, gear] : {Case{Chapter::K2, GearType::Auto}, Case{Chapter::B2K3, GearType::Auto},
                                 Case{Chapter::K2RealEnv, GearType::Manual}, Case{Chapter::Invalid, GearType::Manual},
                                 Case{Chapter::BasicPractice, GearType::Auto}}) {
        Context::selectedChapter = chapter;
        EXPECT_EQ(Context::VehicleGear(), gear) << enumName(chapter);
    }
    EXPECT_EQ(Context::LicenseType(), LicenseType::C2);
    EXPECT_EQ(Context::VehicleId(), 3);
    // The function is static and would otherwise still supply this vehicle to later tests in the
    // same process.
    Context::licenseSelectedVehicle = nullptr;
    Context::Reset();
}

TEST(Serialization, MapsTravelAsParallelLists) {
    // Three keys meet two values, so key 3 has no partner and is dropped. A repeated key, by
    // contrast, is refused with an exception.
    auto read = Serialization<int, int>::fromJson(R"({"keys":[1,2,3],"values":[10,20]})").ToDictionary();
    EXPECT_EQ(read, (std::map<int, int>{{1, 10}, {2, 20}})) << "the longer list is cut to the shorter";
    EXPECT_THROW((Serialization<int, int>::fromJson(R"({"keys":[5,5],"values":[1,2]})")), std::invalid_argument);
    EXPECT_ANY_THROW((Serialization<int, int>::fromJson("not json")));

    Serialization<int, int> empty{std::map<int, int>{}};
    EXPECT_EQ(empty.toJson(), R"({"keys":[],"values":[]})");

    // The first value needs more than 32 bits, so the round trip fails if the JSON step narrows
    // it.
    std::map<std::uint32_t, std::int64_t> stamps{{7, 1735430400123}, {2, -1}};
    Serialization<std::uint32_t, std::int64_t> out{stamps};
    using Stamps = Serialization<std::uint32_t, std::int64_t>;
    EXPECT_EQ(Stamps::fromJson(out.toJson()).ToDictionary(), stamps);

    // A plain list is written under "target" instead of keys and values, with enums as their
    // numbers. Renumbering an enum therefore changes the meaning of stored data.
    EXPECT_EQ(Serialization<TipType>({TipType::SceneViewing_GodView_CenterEmpty, TipType::EduBeginTip}).toJson(),
              R"({"target":[0,4]})");
    using Downloads = Serialization<std::uint32_t, DownloadStatus>;
    EXPECT_EQ(Downloads::fromJson(R"({"keys":[12],"values":[3]})").ToDictionary().at(12), DownloadStatus::Finished);
}

}  // namespace
}  // namespace vesk
