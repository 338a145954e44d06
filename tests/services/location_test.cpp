/*
 * Checks how a web answer is turned into a city of the catalogue, and how a device position leads
 * to that answer. GetLocation is called directly on JSON text. LocationByGPS runs frame by frame
 * over a fake device and a recording web host, and its callbacks gather in `answers`.
 */
#include "services/location.h"

#include "services_fixture.h"

namespace vesk::services {
namespace {

// Both 广东 and 广东省 begin the answer "广东省", in this order, so the cases can show that the search
// stays with the first match.
data::CityData catalogue() {
    data::CityData d;
    d.provinces = {{44, "广东", {{4401, "广州"}, {4403, "深圳"}}},
                   {45, "广东省", {{4501, "湛江"}}},
                   {11, "北京", {{1100, "北京"}}}};
    return d;
}

// A catalogue name matches when the answer begins with it: 广州 begins "广州市" and gives 4401.
TEST(LocationUtils, TakesTheFirstProvinceAndCityThatTheAnswerBegins) {
    auto cities = catalogue();
    struct Case {
        std::string answer;
        LocationInfo expected;
    } cases[] = {
        {R"({"code":1,"province":"广东省","city":"广州市"})", {true, "广州", 4401}},
        {R"({"code":1,"province":"广东省","city":"湛江市"})", {}},  // the first province 广东 has no 湛江
        {R"({"code":0,"province":"广东省","city":"广州市"})", {}},
        {R"({"code":1,"province":"上海市","city":"上海市"})", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        auto info = LocationUtils::GetLocation(c.answer, &cities);
        EXPECT_EQ(info.isSuccess, c.expected.isSuccess) << c.answer;
        EXPECT_EQ(info.cityName, c.expected.cityName) << c.answer;
        EXPECT_EQ(info.adCode, c.expected.adCode) << c.answer;
    }
    EXPECT_FALSE(LocationUtils::GetLocation(cases[0].answer, nullptr).isSuccess);
    // An unreadable answer is logged and gives the default, so the caller is still called back.
    for (const char* broken : {"not json", R"({"code":1,"province":"广东)", "[1,2]", R"({"code":"1"})",
                               R"({"code":1,"province":7,"city":null})", "\xFF\xFE", R"({"code":1e999})",
                               R"({"code":4294967297,"province":"广东省","city":"广州市"})"})
        EXPECT_FALSE(LocationUtils::GetLocation(broken, &cities).isSuccess) << broken;
}

class LocationTest : public ServicesTest {
protected:
    FakeHost host;
    RecordingWebHost api;
    LocationByGPS location{host, api};
    std::vector<LocationInfo> answers;
    std::function<void(LocationInfo)> collect = [this](LocationInfo i) { answers.push_back(i); };
};

TEST_F(LocationTest, APositionIsAskedOfTheWebApi) {
    host.status = host::LocationStatus::Running;
    host.position = host::GeoPosition{23.13f, 113.26f};
    api.answerStatuses({200}, R"({"code":0})");
    location.Get(collect);
    frames(5);
    EXPECT_EQ(host.startedAccuracy, 500);
    ASSERT_EQ(api.requests.size(), 1u);
    // The path takes the two values in the opposite order to GeoPosition, and writes the float as
    // 113.26 and not as 113.2600021.
    EXPECT_EQ(api.requests[0].path, "/api/locationbygps/113.26/23.13");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].isSuccess);
    EXPECT_EQ(host.stops, 1);
}

TEST_F(LocationTest, NoServiceAnswersTheDefaultAndAServiceThatNeverStartsNothing) {
    host.status = host::LocationStatus::Failed;  // as on the desktop
    location.Get(collect);
    frames(3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].adCode, -1);
    EXPECT_TRUE(api.requests.empty());

    answers.clear();
    host.status = host::LocationStatus::Initializing;
    location.Get(collect);
    // At 60 frames a second this is 19 s, with 2 s more below; the service then turns Running too
    // late to bring an answer.
    frames(19 * 60);
    EXPECT_EQ(host.stops, 1);
    frames(2 * 60);
    host.status = host::LocationStatus::Running;
    frames(60);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(host.stops, 1);  // the service is left running after a time-out
}

}  // namespace
}  // namespace vesk::services
