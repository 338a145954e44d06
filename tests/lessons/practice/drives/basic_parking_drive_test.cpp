// Basic parking practised in the whole program: the car is driven by keys alone, along the demonstration's own
// plan, and the driving screen's grade, its "完成" button and the result follow where it stops: straight in the
// bay gives 100, inside but crooked 80, and short of the bay there is nothing to finish.

#include <gtest/gtest.h>

#include "content/cars/car_rig.h"
#include "content/planner/basic_parking.h"
#include "drive/driver.h"
#include "engine/core/enum_names.h"
#include "foundation/data/context.h"
#include "foundation/data/data_asset_loaders.h"
#include "lessons/framework/launcher/launcher.h"
#include "source_assets.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk {
namespace {

using namespace planner;

constexpr int kMaxFrames = 60 * 60;  // a minute of driving for one stretch, at most
constexpr float kSteerTolerance = 0.03f;
constexpr float kBrakeLead = 0.15f;  // m before the end of a straight that the brake goes down
constexpr float kTurnLead = 1.5f;    // degrees before the end of an arc

struct Drive {
    drive::Driver& driver;
    VeskVehicle* car;
    const EnvData& area;

    VehicleController& controller() { return *car->controller(); }
    void key(const char* name, bool down) { driver.run(fmt::format("key {} {}", name, down ? "down" : "up")); }
    void tapKey(const char* name) {
        key(name, true);
        driver.step(2);
        key(name, false);
        driver.step(2);
    }
    Vec2 position() {
        Vec3 p = area.ToLocalPos(car->object().position());
        return {p.x, p.z};
    }
    float heading() {
        Vec3 f = area.ToLocalDir(car->object().forward());
        return std::atan2(f.x, f.z);
    }
    /// Holds the wheel at full lock for as long as `hold` lasts; let go, it comes back to the middle.
    template <class F>
    void atFullLock(float side, F&& hold) {
        const char* k = side > 0 ? "Right" : "Left";
        key(k, true);
        driver.stepUntil([&] { return std::abs(controller().steerAngle() - side) < kSteerTolerance; }, kMaxFrames);
        hold();
        key(k, false);
        driver.stepUntil([&] { return std::abs(controller().steerAngle()) < kSteerTolerance; }, kMaxFrames);
    }
    /// Rolls on the creep of the automatic gearbox until `arrived`, then brakes to a stand.
    template <class F>
    void rollUntil(F&& arrived) {
        key("Down", false);
        driver.stepUntil([&] { return arrived(); }, kMaxFrames);
        key("Down", true);
        driver.stepUntil([&] { return std::abs(controller().Speed()) < 0.05f; }, kMaxFrames);
        driver.step(30);
    }
    void follow(const Plan& plan, std::size_t steps) {
        auto poses = plan.poses();
        key("Down", true);
        tapKey("Space");  // the handbrake off
        tapKey("D");
        for (std::size_t i = 0; i < steps; ++i) {
            const Step& step = plan.steps[i];
            if (step.kind == Step::Kind::Hold) {
                if (step.hold.gear == GearIntent::Reverse) tapKey("R");
                if (step.hold.gear == GearIntent::Forward) tapKey("D");
                continue;
            }
            if (step.move.length <= 0) continue;
            if (step.move.straight()) {
                Vec2 to = poses[i + 1].position, dir = glm::normalize(to - poses[i].position);
                rollUntil([&] { return glm::dot(position() - to, dir) >= -kBrakeLead; });
            } else {
                float to = poses[i + 1].heading;
                float turning = poses[i + 1].heading > poses[i].heading ? 1.0f : -1.0f;
                atFullLock(step.move.steering,
                           [&] { rollUntil([&] { return (heading() - to) * turning >= -kTurnLead * kDegToRad; }); });
            }
        }
    }
};

struct BasicParkingDrive : ::testing::Test {
    void open(LessonType lesson) {
        Context::selectedChapter = Chapter::BasicPractice;
        Context::selectedMode = LessonMode::Exercise;
        Context::selectedLesson.lesson = lesson;
        ASSERT_TRUE(driver.run("scene scenes/basicpractice").value("ok", false));
        driver.step(90);
        car = Context::vehicle.get();
        ASSERT_NE(car, nullptr);
    }
    bool finishShown() {
        auto ui = driver.run("ui");
        for (const auto& e : ui["elements"])
            if (e.value("text", "") == "完成") return true;
        return false;
    }
    std::string attention() {
        auto ui = driver.run("ui");
        for (const auto& e : ui["elements"])
            for (const char* t : {"完美停车区域", "进入停车区域", "接近停车区域"})
                if (e.value("text", "") == t) return t;
        return {};
    }
    BasicPracticeEnvData areas() {
        static assets::AssetStore store(VESK_SOURCE_ASSETS);
        return readRecord<BasicPracticeEnvData>(store, "basicpracticeenvdata");
    }

    app::LaunchOptions options;
    drive::Driver driver{options};
    VeskVehicle* car = nullptr;
};

TEST_F(BasicParkingDrive, StraightInTheGarageGivesAHundredAndCrookedInItEighty) {
    struct Case {
        const char* what;
        float arcDegrees;  // of the turn in, where the plan turns 90
        std::string attention;
        int points;
    };
    for (const auto& c : {Case{"straight", 90, "完美停车区域", 100}, Case{"crooked", 82, "进入停车区域", 80}}) {
        open(LessonType::BackParkingRight);
        auto parkAreas = areas();
        const auto& area = parkAreas.backParkingRight;
        SpawnPoint start{area.spawnPoint.position, {}};
        Plan plan = planBasicParking(LessonType::BackParkingRight, parkAreas, start,
                                     CarShape::of(content::CarDimensions::saloon()));
        // The turn in ends early for the crooked run; the straight back then goes as deep.
        for (auto& step : plan.steps)
            if (step.kind == Step::Kind::Move && !step.move.straight())
                step.move = plan.arc(step.move.direction, step.move.steering, c.arcDegrees);
        Drive drive{driver, car, area};
        drive.follow(plan, plan.steps.size());
        driver.step(10);
        EXPECT_EQ(attention(), c.attention) << c.what;
        ASSERT_TRUE(finishShown()) << c.what;
        ASSERT_TRUE(driver.run("tap 完成").value("ok", false));
        driver.step(2);
        auto* launcher = driver.app().world().activeScene().findComponent<Launcher>();
        ASSERT_TRUE(launcher && launcher->lesson());
        EXPECT_TRUE(launcher->lesson()->isFinished) << c.what;
        EXPECT_EQ(launcher->lesson()->examData().currentPoint, c.points) << c.what;
    }
}

TEST_F(BasicParkingDrive, ShortOfTheBayThereIsNothingToFinish) {
    open(LessonType::SideParkingRight);
    auto parkAreas = areas();
    const auto& area = parkAreas.sideParkingRight;
    Plan plan = planBasicParking(LessonType::SideParkingRight, parkAreas, {area.spawnPoint.position, {}},
                                 CarShape::of(content::CarDimensions::saloon()));
    Drive drive{driver, car, area};
    drive.follow(plan, 1);  // along the aisle only
    EXPECT_FALSE(finishShown());
    EXPECT_EQ(attention(), "");
    EXPECT_FALSE(driver.run("tap 完成").value("ok", true));
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

struct Bay {
    int lesson;
    const char* licence;
};

class ModelLearnerParks : public ::testing::TestWithParam<Bay> {};

// The model learner drives the planned way into each bay with fingers on the screen alone, then presses "完成".
TEST_P(ModelLearnerParks, PerfectlyInTheBayForAHundred) {
    drive::Driver driver{app::LaunchOptions{}};
    auto launched = driver.run(fmt::format("lesson {} Exercise {}", GetParam().lesson, GetParam().licence));
    ASSERT_TRUE(launched.value("ok", false)) << launched.dump();
    auto drove = driver.run("autodrive");
    ASSERT_TRUE(drove.value("ok", false)) << drove.dump();
    EXPECT_EQ(drove["score"], 100);
    auto after = driver.run("state");
    EXPECT_EQ(after["finished"], true);
    EXPECT_TRUE(after["errors"].empty()) << after["errors"].dump();
}

INSTANTIATE_TEST_SUITE_P(SixBays, ModelLearnerParks,
                         ::testing::Values(Bay{100, "C1"}, Bay{101, "C2"}, Bay{102, "C2"}, Bay{103, "C1"},
                                           Bay{104, "C1"}, Bay{105, "C2"}),
                         [](const ::testing::TestParamInfo<Bay>& info) {
                             return std::to_string(info.param.lesson) + info.param.licence;
                         });

}  // namespace
}  // namespace vesk
