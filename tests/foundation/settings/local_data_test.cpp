/*
 * Tests the LocalData settings singleton against a real preference file in a temporary folder. A
 * test typically writes through a setter or puts a raw value straight into the store, calls
 * restart() to drop cached state, and reads back through the getters, so the stored form is
 * checked as well as the value in memory. An error sink collects log lines, which tells a quiet
 * default from a reported one. The last test forks a process and kills it to see what reached the
 * disk.
 */
#include "foundation/settings/local_data.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/host/preferences.h"
#include "foundation/settings/date_text.h"
#include "foundation/settings/screen_utils.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using std::chrono::system_clock;

// LocalData is one instance for the whole process, so state would leak from test to test. SetUp
// therefore points it at a fresh folder, and TearDown also puts back the screen size and the wall
// clock that single tests replace.
class LocalDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the six X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/vesk-settings-XXXXXX";
        folder_ = mkdtemp(pattern);
        file_ = folder_ / "preferences.db";
        settings().Open(file_);
        // The sink is added after Open, so errors_ holds only what is logged from here on. It
        // belongs to the log and not to the store, so it keeps collecting across restart().
        sink_ = log::addErrorSink([this](std::string_view line) { errors_.emplace_back(line); });
    }
    // The sink captures this, so it has to go before the test object does. The store is closed
    // before its folder is deleted.
    void TearDown() override {
        log::removeErrorSink(sink_);
        settings().Close();
        ScreenUtils::SetScreen(ScreenUtils::kReferenceWidth, 0);
        Clock::main().setWallClock(nullptr);
        fs::remove_all(folder_);
    }
    static LocalData& settings() { return LocalData::Instance(); }
    // Asks for the store on each call, since restart() closes the one in use and a kept reference
    // could dangle.
    host::Preferences& store() { return *settings().Store(); }
    /// As a new process would: what was written is flushed, and every cache is forgotten.
    void restart() {
        settings().Close();
        settings().Open(file_);
    }

    fs::path folder_, file_;
    std::vector<std::string> errors_;
    int sink_ = 0;
};

TEST_F(LocalDataTest, AFreshInstallReadsTheDefaults) {
    auto& s = settings();
    EXPECT_EQ(s.UserId(), "");
    EXPECT_EQ(s.K3LastSelection(), LessonType::PrepareDrive);
    EXPECT_EQ(s.B2K2LastSelection(), LessonType::QuXian);
    EXPECT_EQ(s.LicenseSelectedVehicle(), (SelectedVehicle{0, LicenseType::C1, GearType::Manual}));
    EXPECT_EQ(s.AdvancedSelectedVehicle(), (SelectedVehicle{0, LicenseType::C2, GearType::Auto}));
    EXPECT_TRUE(s.K2SelectedRealEnv().IsDefault());
    EXPECT_EQ(s.K2SelectedRealEnv().envName, "内置默认考场");
    EXPECT_EQ(s.LightSimulationSelectedCar(), -1);
    EXPECT_EQ(s.SettingTab(), SettingUITab::SoundSetting);
    EXPECT_EQ(s.LastLocationRequestTime(), LocalData::kMinDate);
    EXPECT_TRUE(s.SteeringWheelAutoReturn());
    EXPECT_TRUE(s.YinxiaoOpened());
    EXPECT_TRUE(s.BobaoOpened());
    EXPECT_FALSE(s.TurnLightAutoReturn());
    EXPECT_FALSE(s.ShowSteeringRouteInfoK3());
    EXPECT_TRUE(s.IsFirstAfterInstall());
    EXPECT_FLOAT_EQ(s.VehicleSoundFXVolume(), 0.8f);
    EXPECT_FLOAT_EQ(s.YinxiaoVolume(), 0.6f);
    EXPECT_FLOAT_EQ(s.BobaoVolume(), 1.0f);
    EXPECT_FLOAT_EQ(s.SceneViewingCameraHeight(), 5.0f);
    EXPECT_EQ(s.SeatOffset(), Vec2(0, 0));
    EXPECT_EQ(s.RoundAboutFinishStatus(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(s.GetTipStatusData()->displayedTips.empty());
    EXPECT_TRUE(s.GetDownloadStatus()->empty());
    EXPECT_EQ(s.GetLastMode(LessonType::DaoChe), LessonMode::Education);
    // A missing key is the normal state of a fresh install, so falling back to the default logs
    // nothing, unlike an unreadable collection or date.
    EXPECT_TRUE(errors_.empty());
}

TEST_F(LocalDataTest, ValuesSurviveARestart) {
    auto& s = settings();
    s.SetUserId("u-42");
    s.SetBobaoOpened(false);
    s.SetYinxiaoVolume(0.25f);
    s.SetSteeringWheelPos({120, 40});
    s.SetSteeringWheelAutoReturn(false);
    s.SetLicenseSelectedVehicle({3, LicenseType::C2, GearType::Auto});
    // Licence C2 brings the automatic gearbox when no gear is stored, so C2 with a manual gear
    // only comes back if the gear is saved as a value of its own.
    s.SetAdvancedSelectedVehicle({5, LicenseType::C2, GearType::Manual});
    // The site id 0xFFFFFFF0 is 4294967280; read as a signed 32-bit number it would be -16.
    s.SetK3SelectedRealEnv({440300, "深圳市", 0xFFFFFFF0u, "南山考场"});
    s.SetSelectedCity({"深圳市", 440300});
    s.SetK3LastSelection(LessonType::PullOver);
    s.SetLastMode(LessonType::DaoChe, LessonMode::Exam);
    restart();
    EXPECT_EQ(s.UserId(), "u-42");
    EXPECT_FALSE(s.BobaoOpened());
    EXPECT_FLOAT_EQ(s.YinxiaoVolume(), 0.25f);
    EXPECT_EQ(s.SteeringWheelPos(), Vec2(120, 40));
    // Reads the raw key as well: a renamed key would still pass the getter check above, yet lose
    // positions stored earlier.
    EXPECT_FLOAT_EQ(store().getFloat("SteeringWheelPos_X"), 120) << "a position is a pair of floats";
    EXPECT_FALSE(s.SteeringWheelAutoReturn());
    EXPECT_EQ(s.LicenseSelectedVehicle(), (SelectedVehicle{3, LicenseType::C2, GearType::Auto}));
    EXPECT_EQ(s.AdvancedSelectedVehicle(), (SelectedVehicle{5, LicenseType::C2, GearType::Manual}));
    auto site = s.K3SelectedRealEnv();
    EXPECT_EQ(site.envId, 0xFFFFFFF0u) << "a site id above the signed range comes back unsigned";
    EXPECT_EQ(site.envName, "南山考场");
    EXPECT_EQ(s.GetSelectedCity().id, 440300);
    EXPECT_EQ(s.K3LastSelection(), LessonType::PullOver);
    EXPECT_EQ(s.GetLastMode(LessonType::DaoChe), LessonMode::Exam);
}

TEST_F(LocalDataTest, AStoredValueOfTheWrongShapeReadsAsItsDefault) {
    // A case puts one raw value into the store past the setters, and check says what the getter
    // has to return after a restart.
    struct Case {
        std::function<void(host::Preferences&)> store;
        std::function<bool(LocalData&)> check;
        const char* what;
    };
    // Some cases sit on either side of a limit: 251 is a lesson and 270 is not, tab 3 is valid and
    // 7 is not. The 64-bit case stores 4294967297, whose low 32 bits are 1, so plain narrowing
    // would choose car 1. LessonMode_206 serves two getters: 7 is no mode, while 150 read as
    // proficiency is cut to 100.
    const Case cases[] = {
        {[](auto& p) { p.setInt("C1C2SelectedExam", 1); },
         [](auto& s) { return s.LicenseSelectedVehicle() == SelectedVehicle{0, LicenseType::C2, GearType::Auto}; },
         "licence C2 brings the automatic gearbox"},
        {[](auto& p) { p.setInt("C1C2SelectedExam", 2); },
         [](auto& s) { return s.LicenseSelectedVehicle().gear == GearType::Manual; }, "B2 is manual"},
        {[](auto& p) { p.setInt("SettingTab", 7); },
         [](auto& s) { return s.SettingTab() == SettingUITab::SoundSetting; }, "no tab 7"},
        {[](auto& p) { p.setInt("SettingTab", 3); }, [](auto& s) { return s.SettingTab() == SettingUITab::Invalid; },
         "3 is a value of the tab"},
        {[](auto& p) { p.setInt("K3LastSelection", 251); },
         [](auto& s) { return s.K3LastSelection() == LessonType::LightSimulate; }, "251 is a lesson"},
        {[](auto& p) { p.setInt("K3LastSelection", 270); },
         [](auto& s) { return s.K3LastSelection() == LessonType::PrepareDrive; }, "270 is not"},
        {[](auto& p) { p.setInt("YuYinBobao", 2); }, [](auto& s) { return !s.BobaoOpened(); }, "a flag of 2 is off"},
        {[](auto& p) { p.setString("BobaoVolume", "loud"); }, [](auto& s) { return s.BobaoVolume() == 1.0f; },
         "a text where a float belongs"},
        {[](auto& p) { p.setInt("LessonMode_206", 7); },
         [](auto& s) { return s.GetLastMode(LessonType::DaoChe) == LessonMode::Education; }, "no mode 7"},
        {[](auto& p) { p.setInt("LessonMode_206", 150); },
         [](auto& s) { return s.GetProficiency(LessonType::DaoChe) == 100; }, "proficiency is capped"},
        {[](auto& p) { p.setString("TipStatusData", "{\"target\":\"4\"}"); },
         [](auto& s) { return s.GetTipStatusData()->displayedTips.empty(); }, "a tip list that is not a list"},
        {[](auto& p) { p.setString("TipStatusData", "[4"); },
         [](auto& s) { return s.GetTipStatusData()->displayedTips.empty(); }, "a tip list that is not JSON"},
        {[](auto& p) { p.setString("LastLocationRequestTime", "2024-05-01 13:45"); },
         [](auto& s) { return s.LastLocationRequestTime() == LocalData::kMinDate; }, "a date of another form"},
        {[](auto& p) { p.setString("LastLocationRequestTime", "20240231120000"); },
         [](auto& s) { return s.LastLocationRequestTime() == LocalData::kMinDate; }, "the 31st of February"},
        {[](auto& p) { p.setString("DownloadStatus", R"({"keys":[5,5],"values":[1,2]})"); },
         [](auto& s) { return s.GetDownloadStatus()->empty(); }, "a key that comes twice"},
        {[](auto& p) { p.setString("K2RealEnvPreSelected", R"({"keys":[1],"values":[2]})"); },
         [](auto& s) { return s.K2RealEnvPreSelected().empty(); }, "a number where a text belongs"},
        {[](auto& p) { p.setInt("LightSimulationSelectedCar", (std::int64_t{1} << 32) + 1); },
         [](auto& s) { return s.LightSimulationSelectedCar() == -1; }, "a number beyond 32 bits is no car 1"},
        {[](auto& p) { p.setString("TipStatusData", "[\"\xFF\"]"); },
         [](auto& s) { return s.GetTipStatusData()->displayedTips.empty(); }, "broken UTF-8"},
        {[](auto& p) { p.setString("DownloadStatus", R"({"keys":[1e999],"values":[1]})"); },
         [](auto& s) { return s.GetDownloadStatus()->empty(); }, "a number beyond any range"},
        {[](auto& p) { p.setString("DownloadStatus", R"({"keys":[5],"val)"); },
         [](auto& s) { return s.GetDownloadStatus()->empty(); }, "cut short"},
    };
    // The nine errors expected below are three bad tip lists, two bad dates, three bad download
    // maps and one bad site map. Wrong numbers, flags and enum values fall back without a message.
    // Unreadable texts stay in the store for later rounds, but a round reads only the setting it
    // is about, so none is reported twice.
    for (const auto& c : cases) {
        c.store(store());
        // Makes the getter decode the stored value instead of answering from what it had cached in
        // an earlier round.
        restart();
        EXPECT_TRUE(c.check(settings())) << c.what;
        store().remove("SettingTab");
        store().remove("LessonMode_206");
    }
    // Every unreadable collection and date says so, once each.
    EXPECT_EQ(errors_.size(), 9u);
    for (const auto& e : errors_) EXPECT_FALSE(e.empty());
}

TEST_F(LocalDataTest, TheWheelStartsAtTheScreensLeftInset) {
    struct Case {
        float width, safeLeft, x;
    };
    // With a width of 2400 an inset of 120 becomes 96, a factor of 0.8. The same factor would turn
    // 300 into 240, but the expected start is 200, so the position is capped. No inset starts the
    // wheel at 0.
    for (auto [width, safeLeft, x] : {Case{2400, 120, 96}, Case{2400, 300, 200}, Case{2400, 0, 0}}) {
        ScreenUtils::SetScreen(width, safeLeft);
        EXPECT_EQ(settings().SteeringWheelPos(), Vec2(x, 0)) << safeLeft;
    }
    // Once a position has been set it wins over the inset, which would give x = 0 at this point.
    settings().SetSteeringWheelPos({10, 20});
    EXPECT_EQ(settings().SteeringWheelPos(), Vec2(10, 20));
}

TEST_F(LocalDataTest, RoutesAreKeptPerSiteLessonAndGearbox) {
    // The key packs the site id into the upper 32 bits, the lesson into the next 16, then a zero
    // byte and the gearbox. Site 3, lesson 206 and automatic (1) give 3 * 2^32 + 206 * 65536 + 1 =
    // 12898402305. Stored routes are found by this number, so another layout would orphan them.
    auto key = LocalData::RouteKey(3, LessonType::DaoChe, GearType::Auto);
    EXPECT_EQ(key >> 32, 3);
    EXPECT_EQ((key >> 16) & 0xFFFF, 206);
    EXPECT_EQ((key >> 8) & 0xFF, 0);
    EXPECT_EQ(key & 0xFF, 1);

    auto& s = settings();
    EXPECT_EQ(s.GetSelectedRoute(3, LessonType::DaoChe, GearType::Auto), 0);
    // A site id of 0xFFFFFFFF fills the upper half of the key. As a signed 64-bit number such a
    // key is negative, and it has to pass through the JSON text unchanged.
    s.SetSelectedRoute(0xFFFFFFFFu, LessonType::DaoChe, GearType::Auto, 2);  // the key's top bit set
    restart();
    // Here a write comes before any read, so the setter has to load the stored routes first. If it
    // began with an empty map, it would overwrite the route saved for the other site, which is
    // read below.
    s.SetSelectedRoute(3, LessonType::QuXian, GearType::Manual, 1);  // first route call of this process
    restart();
    EXPECT_EQ(s.GetSelectedRoute(0xFFFFFFFFu, LessonType::DaoChe, GearType::Auto), 2);
    EXPECT_EQ(s.GetSelectedRoute(3, LessonType::QuXian, GearType::Manual), 1);
    // The same site and lesson with the other gearbox is a separate key, so it still has the
    // default route 0.
    EXPECT_EQ(s.GetSelectedRoute(3, LessonType::QuXian, GearType::Auto), 0);

    // Unreadable text counts as no routes and is reported once. The next write replaces it with a
    // map that holds just the new route.
    store().setString("k2SelectedRoute", "not json");
    restart();
    EXPECT_EQ(s.GetSelectedRoute(3, LessonType::QuXian, GearType::Manual), 0);
    EXPECT_EQ(errors_.size(), 1u);
    s.SetSelectedRoute(7, LessonType::PoDao, GearType::Auto, 3);
    auto stored = store().getString("k2SelectedRoute");
    EXPECT_EQ(stored, fmt::format(R"({{"keys":[{}],"values":[3]}})",
                                  LocalData::RouteKey(7, LessonType::PoDao, GearType::Auto)));
}

TEST_F(LocalDataTest, CollectionsAreSharedRecordsStoredAsJson) {
    auto& s = settings();
    // The getter hands out a shared record, so a change made through tips is seen by other holders
    // at once. SetTipStatusData then writes it as JSON with the tips as numbers, here 0 and 4.
    auto tips = s.GetTipStatusData();
    EXPECT_EQ(s.GetTipStatusData(), tips) << "one record, changed in place";
    tips->SetDisplayed(TipType::SceneViewing_GodView_CenterEmpty);
    tips->SetDisplayed(TipType::EduBeginTip);
    s.SetTipStatusData(tips);
    EXPECT_EQ(store().getString("TipStatusData"), R"({"target":[0,4]})");

    // Repeated entries show that the result is a plain filter: EduCanSwitchCamera comes back
    // twice, and both copies of the displayed EduBeginTip go. A null list gives an empty result.
    std::vector<TipType> all{TipType::SceneViewing_GodView_CenterEmpty, TipType::EduBeginTip, TipType::EduBeginTip,
                             TipType::EduCanSwitchCamera, TipType::EduCanSwitchCamera};
    EXPECT_EQ(TipStatusData(std::vector{TipType::EduBeginTip}).GetUnDisplayedTips(&all),
              (std::vector{TipType::SceneViewing_GodView_CenterEmpty, TipType::EduCanSwitchCamera,
                           TipType::EduCanSwitchCamera}));
    EXPECT_TRUE(TipStatusData().GetUnDisplayedTips(nullptr).empty());

    // The second key set below, 4000000000, is above the largest signed 32-bit number, 2147483647,
    // so the map has to read its keys back as unsigned.
    auto downloads = s.GetDownloadStatus();
    (*downloads)[12] = DownloadStatus::Finished;
    (*downloads)[4000000000u] = DownloadStatus::Downlaoding;
    s.SetDownloadStatus(downloads);

    // Doubles of this size lie 256 apart, so a reader that went through double would bring back
    // another number. The value -1 and the key -3 below check that signs survive too.
    constexpr std::int64_t kMillis = 1735430400123456789;  // no double holds it exactly
    s.SetK2RealEnvTimeStamps({{1, kMillis}, {2, -1}});
    s.SetK2RealEnvPreSelected({{-3, "南山"}});
    restart();
    EXPECT_EQ(s.GetTipStatusData()->displayedTips,
              (std::vector{TipType::SceneViewing_GodView_CenterEmpty, TipType::EduBeginTip}));
    EXPECT_EQ(*s.GetDownloadStatus(), (LocalData::DownloadStatusMap{{12, DownloadStatus::Finished},
                                                                    {4000000000u, DownloadStatus::Downlaoding}}));
    EXPECT_EQ(s.K2RealEnvTimeStamps().at(1), kMillis);
    EXPECT_EQ(s.K2RealEnvPreSelected().at(-3), "南山");
    EXPECT_TRUE(errors_.empty());
}

TEST_F(LocalDataTest, DatesAreLocalTextToTheSecond) {
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 4;
    local.tm_mday = 1;
    local.tm_hour = 13;
    local.tm_min = 45;
    local.tm_sec = 12;
    // Lets mktime work out whether daylight saving applies on that date, so the hour stays 13
    // whatever the zone's rule is.
    local.tm_isdst = -1;
    auto when = system_clock::from_time_t(std::mktime(&local));
    // The text has no place for fractions: the 700 ms are cut off, not rounded up to second 13.
    EXPECT_EQ(settings::formatDateText(when + std::chrono::milliseconds(700)), "20240501134512");

    auto& s = settings();
    s.SetLastLocationRequestTime(when);
    restart();
    // The two are equal because when is a whole second; a finer time would come back shortened.
    EXPECT_EQ(s.LastLocationRequestTime(), when);

    // The rating record falls back to now when its date does not read.
    auto now = when + std::chrono::hours(30);
    // A clock fixed 30 hours after when makes the fallback exact and tells it apart from the date
    // that is stored later.
    Clock::main().setWallClock([now] { return now; });
    store().setString("RatingRecordLastTime", "yesterday");
    store().setInt("RatingRcordRated", 1);
    restart();
    auto record = s.GetRatingRecord();
    // A date that does not read leaves the rest of the record intact, so the flag stored beside it
    // still counts.
    EXPECT_TRUE(record->rated);
    EXPECT_EQ(record->lastTime, now);
    EXPECT_EQ(s.GetRatingRecord(), record) << "one record, changed in place";
    record->times = 2;
    record->lastTime = when;
    s.SetRatingRecord(record);
    // The setter was given the very record the getter shares, so only a restart shows that its
    // fields reached the store.
    restart();
    EXPECT_EQ(s.GetRatingRecord()->times, 2);
    EXPECT_EQ(s.GetRatingRecord()->lastTime, when);
}

TEST_F(LocalDataTest, RoundaboutFlagsPackFourBitsEach) {
    auto& s = settings();
    s.SetRoundAboutFinishStatus({true, false, true, false});
    // Flag i sits in bit 4 * i, so true at 0 and 2 gives 1 + 256 = 257.
    EXPECT_EQ(store().getInt("RoundAboutFinishStatus"), 257);
    restart();
    EXPECT_EQ(s.RoundAboutFinishStatus(), (std::vector<bool>{true, false, true, false}));
    // A list of three is refused as a whole: one error is logged and the four flags set earlier
    // stay.
    s.SetRoundAboutFinishStatus({true, true, true});
    EXPECT_EQ(errors_, (std::vector<std::string>{"RoundAbout status data length is not 4."}));
    EXPECT_EQ(s.RoundAboutFinishStatus(), (std::vector<bool>{true, false, true, false}));
}

TEST_F(LocalDataTest, WritesSurviveAKillASecondLater) {
    constexpr double kFrame = 1.0 / 60;  // s
    settings().Close();                  // a store connection must not cross the fork
    // The child is a copy of the test process and opens the same file itself. It ends by the
    // signal, so it does not go on to TearDown, which would delete the folder under the parent.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto& s = LocalData::Instance();
        s.Open(file_);
        s.SetUserName("学员");
        s.SetSteeringWheelPos({150, 30});
        // Steps through one second of simulated time at 60 frames a second without waiting, so a
        // delayed write has to come due within these calls.
        for (double now = 0; now < 1.0; now += kFrame) s.Tick(now);
        raise(SIGKILL);  // no destructor, no flush at exit
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that ended in some other way would prove nothing about a kill, so the test stops
    // here in that case.
    ASSERT_TRUE(WIFSIGNALED(status));
    // The parent closed its store before the fork, so restart() meets a closed one, which Close
    // has to accept, and opens the file the child wrote.
    restart();
    EXPECT_EQ(settings().UserName(), "学员");
    EXPECT_EQ(settings().SteeringWheelPos(), Vec2(150, 30));
}

}  // namespace
}  // namespace vesk
