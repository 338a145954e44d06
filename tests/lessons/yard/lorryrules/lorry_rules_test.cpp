// The rules of the lorry's own items on a car placed by hand in each item's frame: what the drives on the real
// ground cannot time exactly (a stop of 1.9 s, the lights switched within the 5 s, a wheel off in a deck's last
// metres) and the pole test's whole sequence of gears and stops.

#include <gtest/gtest.h>

#include <vector>

#include "../../framework/fake_car.h"
#include "engine/core/clock.h"
#include "lessons/framework/components/stop_timing_component.h"
#include "lessons/yard/emergencystop/emergency_stop_rules.h"
#include "lessons/yard/narrowgate/narrow_gate_rules.h"
#include "lessons/yard/poletest/pole_test_rules.h"
#include "lessons/yard/sharpbend/sharp_bend_rules.h"
#include "lessons/yard/singlesidebridge/single_side_bridge_rules.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr Vec3 kPivot{40, 0, 60};  // away from the world's origin

/// What every rule test has: a car, a stop timer whose two reports a test gives, and the codes raised.
struct Rig {
    Rig() {
        Clock::main().reset();
        VehicleStateShadow::Instance().Reset();
    }
    ~Rig() { VehicleStateShadow::Instance().Reset(); }
    template <class Examiner>
    void listen(Examiner& e) {
        e.kouFenCallback = [this](C1C2KouFen code) { codes.push_back(code); };
        e.finishCallback = [this] { ++finishes; };
    }
    /// A stand reported at 0.1 s and, when it lasts, again at 2 s.
    void stand(float seconds) {
        stop.stopOverTimeCallback(0.1f, ++stopId);
        stop.stopOverTimeCallback2(0.1f, stopId);
        if (seconds >= 2) {
            stop.stopOverTimeCallback(2.0f, stopId);
            stop.stopOverTimeCallback2(2.0f, stopId);
        }
    }
    /// The car with its middle at `local` in `env`'s frame, nose along the frame's +z.
    void put(const EnvData& env, Vec3 local) { car.placeAt(env.ToWorldPos(local)); }

    testing::FakeCar car;
    StopTimingComponent stop{&car, 0.1f, 2.0f};
    std::vector<C1C2KouFen> codes;
    int finishes = 0;
    int stopId = 0;
};

// --- Emergency stop ---

struct EmergencyStopRig : Rig {
    EmergencyStopRig() {
        env.pivot.position = kPivot;
        env.roadWidth = 4;
        env.roadLength = 50;
    }
    std::unique_ptr<EmergencyStopExaminer> make() {
        auto e = std::make_unique<EmergencyStopExaminer>(&car, &env, &stop, true, nullptr);
        listen(*e);
        return e;
    }
    void run(EmergencyStopExaminer& e, float seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            Clock::main().beginFrame(kFrame);
            e.Update();
        }
    }
    EmergencyStopEnvData env;
};

TEST(EmergencyStopRules, OnlyAStopAfterTheObstacleCountsAndTheLightsWithinFiveSeconds) {
    struct Case {
        const char* name;
        bool lightsBefore;              // on before the examiner is made
        bool stopBefore, stopAfter;     // a stand before the announcement, and after it
        float lightsOnAt, lightsOffAt;  // s after the announcement, or -1
        std::vector<C1C2KouFen> codes;
    };
    const Case cases[] = {
        {"stop and lights", false, false, true, 1, -1, {}},
        {"a stop before the obstacle only", false, true, false, 1, -1, {C1C2KouFen::WrongRounte}},
        {"lights on from the start", true, false, true, -1, -1, {}},
        {"lights on from the start, off again in time",
         true,
         false,
         true,
         -1,
         2,
         {C1C2KouFen::NotActiveHazardLightsAfterAtopping}},
        {"lights on and off again within the 5 s", false, false, true, 1, 2, {}},
        {"lights only after the 5 s", false, false, true, 5.5f, -1, {C1C2KouFen::NotActiveHazardLightsAfterAtopping}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmergencyStopRig r;
        auto& lights = VehicleStateShadow::Instance();
        if (c.lightsBefore) lights.emergencyLightState(true);
        auto e = r.make();
        e->SetPhase(EmergencyStopPhase::Begin);
        if (c.stopBefore) r.stand(1);
        e->SetPhase(EmergencyStopPhase::Obstacle);
        if (c.stopAfter) r.stand(1);
        for (double t = 0; t < 7; t += kFrame) {
            if (c.lightsOnAt >= 0 && std::abs(t - c.lightsOnAt) < kFrame / 2) lights.emergencyLightState(true);
            if (c.lightsOffAt >= 0 && std::abs(t - c.lightsOffAt) < kFrame / 2) lights.emergencyLightState(false);
            r.run(*e, static_cast<float>(kFrame));
        }
        EXPECT_EQ(r.codes, c.codes);
    }
}

TEST(EmergencyStopRules, ARestartWithinTheFiveSecondsRaisesNothingInTheNewRun) {
    EmergencyStopRig r;
    auto e = r.make();
    e->SetPhase(EmergencyStopPhase::Obstacle);
    r.run(*e, 3);
    e->ReStart();
    r.run(*e, 4);
    EXPECT_TRUE(r.codes.empty());
    EXPECT_FALSE(e->checkingStop());
    EXPECT_FALSE(e->checkingEmergencyLight());
}

// --- Narrow gate ---

TEST(NarrowGateRules, EachGateIsJudgedOnceAsTheFrontReachesItsLine) {
    Rig r;
    NarrowGateEnvData env;
    env.pivot.position = kPivot;
    env.roadWidth = 8;
    env.gateWidth = 3.2f;
    env.distanceBetweenGate = 27;
    env.gateStartEndDistance = 10;
    NarrowGatePhaseDetection detection(&r.car, &env, &r.stop);
    NarrowGateExaminer e(&r.car, &env, &r.stop, true, nullptr);
    r.listen(e);
    detection.phaseChangeCallback = [&](NarrowGatePhase p) { e.SetPhase(p); };
    // Straight along the right half: wrong only at the second gate, and swerving after a line changes nothing.
    for (float z = -5; z < 80; z += 0.25f) {
        float x = z > 40 && z < 55 ? -2.0f : 2.0f;  // over to the left just after the second line, and back
        r.put(env, {x, 0, z});
        detection.Update();
    }
    EXPECT_EQ(r.codes, std::vector<C1C2KouFen>{C1C2KouFen::WrongRounte});
    EXPECT_EQ(r.finishes, 1);
    // A front exactly on the centre line passes every gate.
    r.codes.clear();
    detection.Reset();
    e.ReStart();
    for (float z = -5; z < 80; z += 0.25f) {
        r.put(env, {0, 0, z});
        detection.Update();
    }
    EXPECT_TRUE(r.codes.empty());
    // Standing: nothing before the road, once at a gate.
    detection.Reset();
    e.ReStart();
    r.stand(3);
    e.SetPhase(NarrowGatePhase::FirstGate);
    r.stand(1.9f);
    r.stand(2);
    EXPECT_EQ(r.codes, std::vector<C1C2KouFen>{C1C2KouFen::Stay2Secends5});
}

// --- Sharp bend ---

TEST(SharpBendRules, ThresholdsComeFromTheRecordWhenItArrives) {
    Rig r;
    SharpBendEnvData env;
    env.pivot.position = kPivot;
    env.straightRoadLength = 20;
    env.roadRadius = 10;
    env.distanceBetweenCurves = 20;
    SharpBendPhaseDetection detection(&r.car, nullptr, &r.stop);
    r.put(env, {0, 0, 0});
    detection.Update();
    EXPECT_EQ(detection.phase(), SharpBendPhase::Invalid) << "nothing without a record";
    EXPECT_EQ(detection.firstCircleEndZ, std::numeric_limits<float>::max());
    detection.SetEnvData(&env);
    EXPECT_NEAR(detection.firstCircleEndZ, 17.071068f, 1e-4f);
    EXPECT_NEAR(detection.secondCircleStartZ, 17.071068f + 20 * 0.70710677f, 1e-4f);
    EXPECT_NEAR(detection.secondCircleEndX, 40 + 14.142136f - 14.142136f, 1e-4f);
}

TEST(SharpBendRules, TheCurveIsAnnouncedOnceAndStandsCostPointsOnlyInTheItem) {
    Rig r;
    SharpBendEnvData env;
    env.pivot.position = kPivot;
    SharpBendExaminer e(&r.car, &env, &r.stop, true, nullptr);
    r.listen(e);
    r.stand(3);
    e.SetPhase(SharpBendPhase::FirstCircle);
    r.stand(1.9f);
    r.stand(2.5f);
    e.SetPhase(SharpBendPhase::Finish);
    r.stand(3);
    EXPECT_EQ(r.codes, std::vector<C1C2KouFen>{C1C2KouFen::Stay2Secends5});
    EXPECT_EQ(r.finishes, 1);
}

// --- Single-side bridge ---

struct BridgeRig : Rig {
    BridgeRig() {
        env.pivot.position = kPivot;
        env.roadWidth = 8;
        env.slopLength = 1.5f;
        env.bridgeLength = 7.5f;
        env.bridgeWidth = 0.35f;
        env.bridgeHeight = 0.12f;
        env.verticalSpacing = 15;
        env.horizontalSpacing = 2.9f;
        env.startEndDistance = 5;
        examer = std::make_unique<SingleSideBridgeExaminer>(&car, &env, &stop, true, nullptr);
        listen(*examer);
        examer->SetPhase(SingleSideBridgePhase::Begin);
    }
    /// One wheel at local z `z`, `up` m over the ground; the others stay on the ground.
    void wheel(int index, float z, float up) {
        Vec3 p = env.ToWorldPos({0, up, z});
        car.wheel[static_cast<std::size_t>(index)].setPosition(p);
    }
    SingleSideBridgeEnvData env;
    std::unique_ptr<SingleSideBridgeExaminer> examer;
};

TEST(SingleSideBridgeRules, AWheelIsJudgedOnItsDeckOnlyAwayFromTheDecksEnds) {
    BridgeRig b;
    const float start = b.env.firstBridgeStartZ(), end = b.env.firstBridgeEndZ(), h = b.env.bridgeHeight;
    b.examer->SetPhase(SingleSideBridgePhase::FirstBridge);
    // The front-left wheel goes up, then comes off within the deck's last 0.2 m: nothing.
    for (float z = start; z < end - 0.1f; z += 0.05f) {
        b.wheel(0, z, z < end - 0.15f ? h : 0);
        b.wheel(2, z - 5, z - 5 > start ? h : 0);
        // The right wheels stay down beside the first deck, and are not judged there.
        b.wheel(1, z, 0);
        b.wheel(3, z - 5, 0);
        b.examer->Update();
    }
    EXPECT_TRUE(b.codes.empty());
    using S = SingleSideBridgeExaminer::WheelStatus;
    EXPECT_EQ(b.examer->firstBridgeFrontWheelStatus(), S::OnBridge);
    EXPECT_EQ(b.examer->secondBridgeFrontWheelStatus(), S::Invalid);
    // Off half-way, then back up: one drop, no more.
    b.examer->ReStart();
    b.examer->SetPhase(SingleSideBridgePhase::Begin);
    b.examer->SetPhase(SingleSideBridgePhase::FirstBridge);
    for (float z = start; z < end; z += 0.05f) {
        bool off = z > start + 3 && z < start + 4;
        b.wheel(0, z, off ? 0 : h);
        b.examer->Update();
    }
    EXPECT_EQ(b.codes, std::vector<C1C2KouFen>{C1C2KouFen::WheelDropFromBridge});
}

// --- Pole test ---

TEST(PoleTestPhases, FollowTheGearsAndStopsFromGarageAToGarageB) {
    Rig r;
    PoleTestEnvData env;
    env.pivot.position = kPivot;
    env.garageWidth = 3.2f;
    env.garageLength = 18;
    env.garageStartEndDistance = 13.5f;
    env.laneWidth = 15;
    PoleTestPhaseDetection detection(&r.car, &env, &r.stop);
    PoleTestExaminer e(&r.car, &env, &r.stop, true, nullptr);
    r.listen(e);
    std::vector<PoleTestPhase> phases;
    detection.phaseChangeCallback = [&](PoleTestPhase p) {
        phases.push_back(p);
        e.SetPhase(p);
    };
    auto& bus = VehicleStateShadow::Instance();
    auto gear = [&](GearEnum g) { bus.gearChangeCallback(g); };
    auto at = [&](float x, float z) {
        r.put(env, {x, 0, z});
        detection.Update();
    };
    using P = PoleTestPhase;
    at(22, -7);
    gear(GearEnum::GearR);
    EXPECT_EQ(detection.phase(), P::Invalid) << "reverse before the start line starts nothing";
    at(10, -7);
    gear(GearEnum::GearR);
    at(2.6f, 9);  // one wheel over garage A's side
    r.stand(1);
    EXPECT_EQ(detection.phase(), P::BackingToA);
    at(1.6f, 9);
    r.stand(1);
    gear(GearEnum::Gear1);
    gear(GearEnum::GearR);
    at(1.6f, 6);
    r.stand(1);
    EXPECT_EQ(detection.phase(), P::MovingToB) << "one shift into reverse is not enough";
    gear(GearEnum::Gear1);
    gear(GearEnum::GearR);
    r.stand(1);
    gear(GearEnum::Gear1);
    gear(GearEnum::GearR);
    at(-1.6f, 9);
    r.stand(1);
    gear(GearEnum::Gear1);
    at(-10, -7);
    EXPECT_EQ(detection.phase(), P::OutingFromB);
    at(-22, -7);
    EXPECT_EQ(phases, (std::vector<P>{P::Begin, P::BackingToA, P::InA, P::MovingToB, P::MovedToB, P::OutingFromA,
                                      P::BackingToB, P::InB, P::OutingFromB, P::Finish}));
    EXPECT_EQ(r.finishes, 1);
    EXPECT_TRUE(r.codes.empty());
    // A restart clears the count of shifts into reverse.
    detection.Reset();
    EXPECT_EQ(detection.movingBackGearCount(), 0);
}

}  // namespace
}  // namespace vesk
