/*
 * Checks the requests that NetLogger builds and sends. A record's own fields come first and the
 * common ones (Basic, Location, Version) follow, with values escaped as form text.
 * RecordingWebHost keeps each request, and sending() counts those not yet finished, which needs
 * frames to run.
 */
#include "services/net_logger.h"

#include "services_fixture.h"

namespace vesk::services {
namespace {

class NetLoggerTest : public ServicesTest {
protected:
    RecordingWebHost logHost;
};

// Escapes are lower-case and go byte by byte over UTF-8, so 广 becomes %e5%b9%bf; a space becomes a
// plus sign.
TEST_F(NetLoggerTest, ValuesAreFormEscaped) {
    struct Case {
        std::string text, escaped;
    } cases[] = {
        {"Pixel 7", "Pixel+7"},
        {"a&b=c?d/e#f%g+h", "a%26b%3dc%3fd%2fe%23f%25g%2bh"},
        {"-._~()*", "-._~()*"},
        {"@\"'\\`;:<>!$,{}|^[]", "%40%22%27%5c%60%3b%3a%3c%3e%21%24%2c%7b%7d%7c%5e%5b%5d"},
        {"广州\n", "%e5%b9%bf%e5%b7%9e%0a"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NetLogger::escape(c.text), c.escaped) << c.text;
}

TEST_F(NetLoggerTest, ALessonStartCarriesItsFieldsAndTheCommonOnes) {
    NetLogger logger(&logHost, "Phone X", "1.2.3");
    logger.LogStartLesson(LessonType::QuXian, LessonMode::Exam, "Default");
    ASSERT_EQ(logHost.requests.size(), 1u);
    EXPECT_EQ(logHost.requests[0].method, "GET");
    // Without a user the ID is empty, and without a city the Location is an empty name, a space
    // and 0, hence "+0".
    EXPECT_EQ(logHost.requests[0].path,
              "/logstores/logstore01/track?APIVersion=0.6.0&ID=&Lesson=QuXian&Mode=Exam&Env=Default&Basic=Phone+X"
              "&Location=+0&Version=1.2.3");

    // Set after the logger was built and still found in the next record, so the logger reads them
    // for each record.
    LocalData::Instance().SetUserId("u 1");
    LocalData::Instance().SetSelectedCity({"广州", 4401});
    auto path = logger.Log("ID=x");
    EXPECT_TRUE(path.ends_with("ID=x&Basic=Phone+X&Location=%e5%b9%bf%e5%b7%9e+4401&Version=1.2.3")) << path;
    logger.LogRoast("");
    EXPECT_NE(logHost.requests.back().path.find("?APIVersion=0.6.0&ID=u+1&Roast=&Basic="), std::string::npos);
    // The lesson start, the Log call and the roast are all under way until frames run.
    EXPECT_EQ(logger.sending(), 3u);
    frames(2);
    EXPECT_EQ(logger.sending(), 0u);
}

TEST_F(NetLoggerTest, ANumberWithoutANameIsSentAsItsNumber) {
    NetLogger logger(&logHost, "", "1");
    // 997 has no name and goes out as digits, while Invalid is a named mode and goes out by name.
    logger.LogStartLesson(static_cast<LessonType>(997), LessonMode::Invalid, "内置");
    EXPECT_NE(logHost.requests[0].path.find("&Lesson=997&Mode=Invalid&Env=%e5%86%85%e7%bd%ae&Basic=&"),
              std::string::npos);
}

TEST_F(NetLoggerTest, WithoutALogHostRecordsAreDropped) {
    NetLogger logger(nullptr, "", "1");
    logger.LogRoast("text");
    EXPECT_EQ(logger.sending(), 0u);
    EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace vesk::services
