/*
 * Steps the lesson components by hand, in frames of 0.02 s, against a fake car whose speed and
 * place the tests set directly. Each step advances the main clock and then updates one component,
 * so durations follow from frame counts. The stop and exam timers are judged by what their
 * callbacks report, the parking check by the grade it leaves in its status.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/clock.h"
#include "fake_car.h"
#include "lessons/framework/components/check_parking_component.h"
#include "lessons/framework/components/exam_timer.h"
#include "lessons/framework/components/stop_timing_component.h"

namespace vesk {
namespace {

constexpr double kFrame = 0.02;

struct ComponentTest : ::testing::Test {
    ComponentTest() { Clock::main().reset(); }
    // The clock moves before the update, so the component sees the new frame's time and number.
    // The car does not move by itself.
    void frames(Component& c, int n) {
        for (int i = 0; i < n; ++i) {
            Clock::main().beginFrame(kFrame);
            c.Update();
        }
    }
    testing::FakeCar car;
};

struct Report {
    float threshold;
    int list;
    int id;
    friend bool operator==(const Report&, const Report&) = default;
};

// Both callback lists write into one vector, so its order is the order of the reports; the middle
// number says which list spoke.
struct StopTimerTest : ComponentTest {
    StopTimerTest() {
        timer.enabled = true;
        a = timer.stopOverTimeCallback.connect([this](float t, int id) { reports.push_back({t, 1, id}); });
        b = timer.stopOverTimeCallback2.connect([this](float t, int id) { reports.push_back({t, 2, id}); });
    }
    // Ends with the speed at 0 but no update after it, so the stop begins with the next frames
    // call.
    void drive(int n) {
        car.speedKmh = 10;
        frames(timer, n);
        car.speedKmh = 0;
    }
    StopTimingComponent timer{&car, 0.1f, 2.0f};
    std::vector<Report> reports;
    Connection a, b;
};

TEST_F(StopTimerTest, OneStopReportsEachThresholdOnBothListsWithTheSameId) {
    drive(3);
    // The stop's id is the number of the last frame in which the car still moved.
    int id = static_cast<int>(Clock::main().frame());
    // 6 frames are 0.12 s, past the first threshold of 0.1 s; the next 100 bring the stop to 2.12
    // s, past the second of 2 s.
    frames(timer, 6);
    EXPECT_EQ(reports, (std::vector<Report>{{0.1f, 1, id}, {0.1f, 2, id}}));
    frames(timer, 100);
    EXPECT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[2], (Report{2.0f, 1, id}));
    EXPECT_EQ(timer.lastStopId, id);
    frames(timer, 200);
    EXPECT_EQ(reports.size(), 4u) << "each threshold fires once a stop";
}

TEST_F(StopTimerTest, NoSecondReportWithinHalfAMetreOfTheLastOne) {
    drive(1);
    frames(timer, 10);
    ASSERT_EQ(reports.size(), 2u);
    car.placeAt(Vec3(10.4f, 0, 10));
    drive(1);
    frames(timer, 10);
    EXPECT_EQ(reports.size(), 2u);
    // Another metre along z is beyond the half metre, so both lists report again.
    car.placeAt(Vec3(10.4f, 0, 11));
    drive(1);
    frames(timer, 10);
    EXPECT_EQ(reports.size(), 4u);
}

TEST_F(StopTimerTest, AStopNearTheWorldOriginIsNeverReportedUntilARestartMovesNothing) {
    car.placeAt(Vec3(0.8f, 0, -1.0f));  // the front-left wheel 0.3 m from the origin
    drive(1);
    // 150 frames are 3 s, longer than both thresholds, so the silence does not come from too short
    // a stop.
    frames(timer, 150);
    EXPECT_TRUE(reports.empty());
    timer.ReStart();
    frames(timer, 150);
    EXPECT_TRUE(reports.empty());
}

TEST_F(StopTimerTest, ReleaseBetweenTheTwoReportsStopsTheSecond) {
    // Connected after the fixture's handler on the same list, so the first report is already
    // recorded when the release comes.
    Connection releasing = timer.stopOverTimeCallback.connect([this](float, int) { timer.Release(); });
    drive(1);
    frames(timer, 10);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(timer.vehicle(), nullptr);
    // Updating a released timer, which has no vehicle any more, must be harmless.
    frames(timer, 10);
}

TEST_F(ComponentTest, ExamTimerFiresOnceAtItsTimeAndResetKeepsTheRemainder) {
    ExamTimer timer(&car);
    std::vector<float> up;
    int started = 0;
    auto s = timer.startCallback.connect([&] { ++started; });
    auto u = timer.timeUpCallback.connect([&](float t) { up.push_back(t); });
    frames(timer, 5);
    EXPECT_EQ(started, 0);
    timer.StartTime(1);
    // 49 frames are 0.98 s, just short of the second; the next 10 carry it past.
    frames(timer, 49);
    EXPECT_TRUE(up.empty());
    frames(timer, 10);
    EXPECT_EQ(up, std::vector<float>{1});
    EXPECT_FALSE(timer.IsTiming());
    timer.Reset();
    EXPECT_FLOAT_EQ(timer.CountTime(), -1);
    EXPECT_LE(timer.RemainTime(), 0.0f) << "Reset keeps the remainder";
    // A time of zero is up at the very next update, and counts as a start like any other.
    timer.StartTime(0);
    frames(timer, 1);
    EXPECT_EQ(up.size(), 2u);
    EXPECT_EQ(started, 2);
}

TEST_F(ComponentTest, ParkingGrades) {
    // A bay 2.5 m wide and 5 m long round (10, 10), front edge at +z.
    auto bay = std::make_shared<Parking>(Vec3(8.75f, 0, 12.5f), Vec3(11.25f, 0, 12.5f), Vec3(11.25f, 0, 7.5f),
                                         Vec3(8.75f, 0, 7.5f));
    CheckParkingComponent check(&car, bay);
    check.Update();
    EXPECT_EQ(check.status, CarInParking::Invalid) << "disabled";
    check.enabled = true;
    struct Case {
        Vec3 at;
        CarInParking grade;
    };
    // Only the position changes. At z 13 the car's position is 0.5 m beyond the front edge; at x
    // 20 it is 8.75 m from the side. A height of 3 m does not alter the grade.
    for (auto [at, grade] : {Case{{10, 0, 10}, CarInParking::PerfectIn}, Case{{10, 0, 11}, CarInParking::BasicallyIn},
                             Case{{10, 0, 13}, CarInParking::Near}, Case{{20, 0, 10}, CarInParking::Far},
                             Case{{10, 3, 10}, CarInParking::PerfectIn}}) {
        car.placeAt(at);
        check.Update();
        EXPECT_EQ(check.status, grade) << at.x << "," << at.y << "," << at.z;
    }
    // Without a car there is nothing to grade, and Count stands for no answer.
    EXPECT_EQ(Parking::IsCarInParking(nullptr, bay.get()), CarInParking::Count);
}

}  // namespace
}  // namespace vesk
