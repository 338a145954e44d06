/*
 * Runs the two connection tests of NetUtils against scripted statuses: the awaited one wants a
 * success and makes up to three requests, the one with a callback makes a single request and takes
 * any HTTP answer.
 */
#include "services/net_utils.h"

#include "services_fixture.h"

namespace vesk::services {
namespace {

class NetUtilsTest : public ServicesTest {
protected:
    RecordingWebHost web;
    NetUtils net{web};
};

TEST_F(NetUtilsTest, TheStrictTestCountsOnlyASuccessfulAnswer) {
    // Status 0 means that no answer came. Requests end at the first success, so {0, 200} takes
    // two, and a lasting failure takes three.
    struct Case {
        std::vector<long> statuses;
        bool connected;
        std::size_t requests;
    } cases[] = {
        {{404}, false, 3}, {{500}, false, 3}, {{0}, false, 3}, {{0, 200}, true, 2}, {{200}, true, 1},
    };
    for (const auto& c : cases) {
        web.requests.clear();
        web.answerStatuses(c.statuses);
        EXPECT_EQ(run(net.IsHaveConnect()), c.connected) << c.statuses[0];
        EXPECT_EQ(web.requests.size(), c.requests) << c.statuses[0];
        EXPECT_EQ(web.requests[0].method, "HEAD");
        EXPECT_EQ(web.requests[0].path, "/ConnectionTest/data");
    }
}

TEST_F(NetUtilsTest, TheLenientTestCountsAnyAnswerWithinFiveSeconds) {
    // Even a 500 proves that a server was reached, so only status 0 counts as not connected.
    for (auto [status, connected] : {std::pair{500L, true}, {404L, true}, {200L, true}, {0L, false}}) {
        web.requests.clear();
        web.answerStatuses({status});
        std::vector<bool> answers;
        net.IsHaveConnect([&](bool c) { answers.push_back(c); });
        frames(3);
        EXPECT_EQ(answers, std::vector<bool>{connected}) << status;
        ASSERT_EQ(web.requests.size(), 1u);
        EXPECT_EQ(web.requests[0].options.timeout, 5.0);
    }
}

}  // namespace
}  // namespace vesk::services
