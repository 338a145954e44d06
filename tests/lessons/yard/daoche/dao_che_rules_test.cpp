// Reverse parking's phases and examiner on a car placed by hand in a garage's frame, for both garage sides.

#include <gtest/gtest.h>

#include <array>

#include "../../framework/fake_car.h"
#include "engine/core/clock.h"
#include "foundation/data/context.h"
#include "lessons/yard/daoche/dao_che_examer.h"
#include "lessons/yard/daoche/dao_che_phase_detection.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {
namespace {

constexpr double kFrame = 0.02;

/// A saloon's reference points.
constexpr testing::FakeCar::Shape kSaloon{
    .halfTrack = 0.75f, .halfWheelbase = 1.31f, .frontZ = 2.26f, .backZ = -2.24f, .halfWidth = 0.88f};

DaoCheEnvData garage(DaoCheType type) {
    DaoCheEnvData g;
    g.parkLength = 5.2f;
    g.parkWidth = 2.3f;
    g.laneWidht = 6.7f;
    g.controlLineH = 6.7f;
    g.type = type;
    g.pivot.position = {20, 0, 30};  // away from the world's origin, where the stop timer reports nothing
    return g;
}

struct RulesTest : ::testing::TestWithParam<DaoCheType> {
    RulesTest() : env(garage(GetParam())), stop(&car, 0.1f, 2.0f), timer(&car), detection(&car, &env, &stop) {
        Clock::main().reset();
        VehicleStateShadow::Instance().Reset();
        stop.enabled = true;
        examer = std::make_unique<DaoCheExamer>(&car, &env, &stop, &timer, true);
        examer->kouFenCallback = [this](C1C2KouFen code) { codes.push_back(code); };
        detection.phaseChangeCallback = [this](DaoChePhase p) { examer->SetPhase(p); };
    }
    /// The car's middle at (x, z) of the garage's frame, with x as for a Right garage (mirrored for Left), heading
    /// `degrees` from +z, likewise mirrored.
    void at(float x, float z, float degrees = 0) {
        float s = env.type == DaoCheType::Right ? 1.0f : -1.0f;
        Vec3 w = env.ToWorldPos({s * x, 0, z});
        car.placeAt({w.x, 0, w.z}, s * degrees);
        car.speedKmh = 3;
        frames(1);
    }
    void standFor(float seconds) {
        car.speedKmh = 0;
        frames(static_cast<int>(seconds / kFrame));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Clock::main().beginFrame(kFrame);
            stop.Update();
            timer.Update();
            detection.Update();
        }
    }
    /// Drives up the lane and stops past the upper control line.
    void toFirstReversal() {
        for (float z = -12; z < 9.8f; z += 0.5f) at(-3.8f, z);
        standFor(0.3f);
    }

    DaoCheEnvData env;
    testing::FakeCar car{kSaloon};
    StopTimingComponent stop;
    ExamTimer timer;
    DaoChePhaseDetection detection;
    std::unique_ptr<DaoCheExamer> examer;
    std::vector<C1C2KouFen> codes;
};

TEST_P(RulesTest, TheWholeItemRunsThroughEveryPhaseOnEitherSide) {
    toFirstReversal();
    ASSERT_EQ(detection.phase(), DaoChePhase::StopAndToBackR);
    EXPECT_EQ(codes, std::vector{C1C2KouFen::DaoCheStopRight});
    // Back and round into the garage, then stop with the car square in it.
    for (float z = 8.8f; z > 1.0f; z -= 0.5f) at(-3.0f, z, 0);
    EXPECT_EQ(detection.phase(), DaoChePhase::ToCheckIfNeedSteelBackR);
    at(-0.5f, 0.5f, -60);
    EXPECT_EQ(detection.phase(), DaoChePhase::ToSteelRightForRPark);
    at(2.5f, 0, -90);
    EXPECT_EQ(detection.phase(), DaoChePhase::ToParkStopR);
    at(2.8f, 0, -90);
    standFor(0.3f);
    ASSERT_EQ(detection.phase(), DaoChePhase::StopAndToOutForLPark);
    EXPECT_EQ(codes.back(), C1C2KouFen::DaoCheStopRight) << "the body is in";
    for (float z = -2; z > -10.4f; z -= 0.5f) at(-3.8f, z, 180);
    standFor(0.3f);
    ASSERT_EQ(detection.phase(), DaoChePhase::StopAndToBackL);
    for (float z = -9; z < -2.0f; z += 0.5f) at(-3.0f, z, 180);
    at(-0.5f, -0.5f, -120);
    at(2.5f, 0, -90);
    at(2.8f, 0, -90);
    standFor(0.3f);
    ASSERT_EQ(detection.phase(), DaoChePhase::StopAndToOutForFinish);
    for (float z = 2; z < 13; z += 0.5f) at(-3.8f, z);
    EXPECT_EQ(detection.phase(), DaoChePhase::Finish);
    EXPECT_EQ(codes.size(), 4u);
    for (auto c : codes) EXPECT_EQ(c, C1C2KouFen::DaoCheStopRight);
}

TEST_P(RulesTest, OnlyALongStopAwayFromTheAskedOneCosts) {
    toFirstReversal();
    codes.clear();
    standFor(3);
    EXPECT_TRUE(codes.empty()) << "the stop the item asks for is free, however long";
    for (float z = 9.8f; z > 8.0f; z -= 0.4f) at(-3.8f, z);
    standFor(2.2f);
    EXPECT_EQ(codes, std::vector{C1C2KouFen::Stay2Secends5});
}

TEST_P(RulesTest, AStopWithAFrontWheelShortOfTheLineIsNamed) {
    for (float z = -12; z < 6; z += 0.5f) at(-3.8f, z);
    at(-3.8f, 6.1f);  // the bumper past the line, the front wheels 0.6 m short of it
    standFor(0.3f);
    ASSERT_EQ(detection.phase(), DaoChePhase::StopAndToBackR);
    EXPECT_EQ(codes, std::vector{C1C2KouFen::FrontWheelNotOverLine});
}

TEST_P(RulesTest, WrongDirectionsForTheGearAreNamed) {
    for (float z = -12; z < 4; z += 0.5f) at(-3.8f, z);
    auto& bus = VehicleStateShadow::Instance();
    bus.gear(GearEnum::GearR);  // reverse before the front wheels reach the control line
    EXPECT_EQ(codes, std::vector{C1C2KouFen::WrongRounte});
    bus.gear(GearEnum::Gear1);
    codes.clear();
    toFirstReversal();
    codes.clear();
    bus.SetThrottlePressed(true);  // throttle in first gear while the item wants reverse: press and release
    bus.SetThrottlePressed(false);
    EXPECT_EQ(codes, (std::vector{C1C2KouFen::WrongRounte, C1C2KouFen::WrongRounte}));
    codes.clear();
    bus.gear(GearEnum::GearR);
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(timer.IsTiming()) << "reverse starts the item's time";
}

TEST_P(RulesTest, LinesCountOnlyBetweenTheLaneAndTheLastStop) {
    examer->OnWheelHitEdge(WheelType::FrontLeft);
    for (float z = -12; z < 4; z += 0.5f) at(-3.8f, z);
    examer->OnWheelHitEdge(WheelType::FrontLeft);
    examer->SetPhase(DaoChePhase::ToFinish);
    examer->OnWheelHitEdge(WheelType::FrontLeft);
    EXPECT_EQ(codes, std::vector{C1C2KouFen::WheelOnRoadLine});
}

INSTANTIATE_TEST_SUITE_P(BothSides, RulesTest, ::testing::Values(DaoCheType::Right, DaoCheType::Left),
                         [](const ::testing::TestParamInfo<DaoCheType>& info) {
                             return info.param == DaoCheType::Right ? std::string("Right") : std::string("Left");
                         });

}  // namespace
}  // namespace vesk
