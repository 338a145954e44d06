// The lesson car driven by demonstration tracks: dead reckoning along straights, arcs and a reverse; the controls
// mirrored onto a stand-in lesson screen; traffic-light zones; mirrors, seat and head turns; a path drive.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/layers.h"
#include "foundation/data/context.h"
#include "test_ground.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/input/car_utils.h"
#include "vehicle/input/vehicle_state_shadow.h"
#include "vehicle/timeline/demonstration_track_types.h"
#include "vehicle/timeline/demonstration_tracks.h"

namespace vesk::testing {
namespace {

using timeline::CarPlayableBehaviour;
using timeline::CarUIPlayableBehaviour;
using timeline::ClipInput;
using Element = LessonDisplay::ElementType;

/// Records what the demonstration shows, as the lesson main window would show it.
struct ScreenLog : LessonDisplay {
    // Calls in the order they came, as text that count() compares whole. The clutch, brake, gauge
    // and caption-opacity setters record nothing, which keeps values sent on every frame out of
    // the list.
    std::vector<std::string> calls;
    float steering = 0;
    void ShowGuideOn(ElementType e, int v) override { calls.push_back(fmt::format("guide {} {}", int(e), v)); }
    void SetSteeringWheelRotation(float v) override { steering = v; }
    void SetUILightState(int s) override { calls.push_back(fmt::format("light {}", s)); }
    // The flag is left out of the text, so a press and a release of one element would count alike.
    void SetPressed(ElementType e, bool) override { calls.push_back(fmt::format("pressed {}", int(e))); }
    void SetHandBreak(bool pulled) override { calls.push_back(fmt::format("handbrake {}", pulled)); }
    void SetGear(int gear, bool) override { calls.push_back(fmt::format("gear {}", gear)); }
    void SetHorn() override { calls.push_back("horn"); }
    void SetClutch(float) override {}
    void SetBreak(float) override {}
    void SetSpeedValue(float) override {}
    void SetRPGValue(float) override {}
    void SetEducationText(const std::string& text) override { calls.push_back("text " + text); }
    void SetEducationTextAlpha(float) override {}
    void SetHeadlightLit(bool on) override { calls.push_back(fmt::format("headlight {}", on)); }
    // Exact matches only: "horn" does not count an entry that merely contains it.
    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

// Gives the vehicle the log in place of a real lesson window; it keeps a reference, so the log
// belongs to the surrounding DemoWorld.
struct Launcher : scene::Component, LessonDisplaySource {
    explicit Launcher(ScreenLog& screen) : screen_(screen) {}
    LessonDisplay* lessonMainWindow() override { return &screen_; }
    ScreenLog& screen_;
};

/// A demonstration scene: the saloon on flat ground at the origin, unpowered, with a lesson screen stand-in.
struct DemoWorld : DriveWorld {
    // The base builds the world and the car first; the screen is then attached before the car
    // enters its demonstration mode.
    DemoWorld() : DriveWorld(content::CarDimensions::saloon(), onFlatOrigin()) {
        world.activeScene().addRoot("Launcher").addComponent<Launcher>(screen);
        vehicle = car->getComponent<VeskVehicle>();
        // The shadow is a singleton shared by the tests in this process, so state left by an
        // earlier one is cleared first.
        VehicleStateShadow::Instance().Reset();
        vehicle->SetMode(VehicleMode::Edu);
        // Half a second for the car to settle, so that the start positions the tests take are
        // those of a car at rest.
        run(0.5);
    }
    // Static because it is called while the base is being constructed, before this object's own
    // members exist. The car stands at z = -100, which the light zones' positions rely on.
    static Transform onFlatOrigin() {
        Transform pose;
        pose.position = {0.0f, 0.0f, -100.0f};
        return pose;
    }
    ScreenLog screen;
    VeskVehicle* vehicle = nullptr;
};

/// A clip whose distance and steering follow straight lines between keys over the clip's own time.
struct CarClip {
    // Seconds from the start of play; the keys below count from `start` instead.
    double start, end;
    CarMoveType move;
    std::vector<Vec2> distance;  // (clip time, m)
    std::vector<Vec2> steering;  // (clip time, -1..1)
    // Holds the first value before the first key and the last one after the last. Needs at least
    // one key, in ascending time. With keys (0, 0) and (2.5, 3), time 1 gives 3 x 1 / 2.5 = 1.2.
    static float at(const std::vector<Vec2>& keys, float t) {
        if (t <= keys.front().x) return keys.front().y;
        for (std::size_t i = 1; i < keys.size(); ++i)
            if (t <= keys[i].x)
                return lerp(keys[i - 1].y, keys[i].y, (t - keys[i - 1].x) / (keys[i].x - keys[i - 1].x));
        return keys.back().y;
    }
};

/// Plays clips on the car track, frame by frame at 60 frames a second.
void play(DemoWorld& demo, const std::vector<CarClip>& clips) {
    // One mixer serves the whole run, as a track's mixer does in the player, so it keeps its car
    // across clips.
    timeline::CarTrackMixer mixer;
    // The clock has already run while the scene settled, so clip times are counted from here.
    double t0 = Clock::main().time();
    // Takes the last clip in the list as the last to end. In the extra half second all weights are
    // 0, and the mixer leaves the car alone.
    double end = clips.back().end + 0.5;
    demo.run(end, 60, [&](double now) {
        double t = now - t0;
        std::vector<ClipInput<CarPlayableBehaviour>> inputs;
        for (const auto& c : clips) {
            // The end is excluded, so where one clip ends as the next starts, only the later one
            // has weight.
            bool active = t >= c.start && t < c.end;
            // Clamped to the clip, so an inactive one still supplies valid values at its nearer
            // end, with weight 0.
            auto local = static_cast<float>(std::clamp(t, c.start, c.end) - c.start);
            inputs.push_back(
                {active ? 1.0f : 0.0f, {c.move, CarClip::at(c.distance, local), CarClip::at(c.steering, local)}});
        }
        mixer.ProcessFrame(demo.vehicle, inputs);
    });
}

/// Dead reckoning of the origin (midway between the axles) from a start heading along +z.
struct Reckoning {
    // Half a wheelbase behind, which puts the origin at (0, 0) at the start. The rear axle is
    // tracked because it rolls along the car's heading, without side slip, on a straight as on an
    // arc.
    Vec2 rear{0.0f, -VeskVehicle::WheelBase / 2};  // (x, z) of the rear axle
    float heading = 0;                             // radians, clockwise from +z
    Vec2 forward() const { return {std::sin(heading), std::cos(heading)}; }
    // A negative distance reverses along the same heading.
    void straight(float d) { rear += forward() * d; }
    /// `d` metres of the rear axle round a circle of `radius`, turning right when `right`.
    void arc(float d, float radius, bool right) {
        Vec2 side{std::cos(heading), -std::sin(heading)};  // the car's right
        // The circle's centre lies on the line of the rear axle, on the side the car turns to.
        Vec2 centre = rear + side * (right ? radius : -radius);
        // Arc length over radius is the angle in radians: a quarter circle of length radius x pi /
        // 2 gives pi / 2, positive to the right.
        float turn = d / radius * (right ? 1.0f : -1.0f);
        Vec2 r = rear - centre;
        // Turns the arm from centre to axle clockwise as seen from above. From (0, 0) heading +z
        // with radius 5 to the right, the centre is (5, 0) and the arm (-5, 0); a quarter turn
        // makes the arm (0, 5) and the axle ends at (5, 5).
        rear = centre + Vec2(r.x * std::cos(turn) + r.y * std::sin(turn), -r.x * std::sin(turn) + r.y * std::cos(turn));
        // Comes last, since the side vector above needs the heading from before the turn.
        heading += turn;
    }
    // Steps forward again from the axle, with the heading as it is after the moves so far.
    Vec2 origin() const { return rear + forward() * (VeskVehicle::WheelBase / 2); }
};

TEST(DemonstrationTest, TheCarTrackEndsWhereDeadReckoningSays) {
    DemoWorld demo;
    Vec3 start = demo.position();
    // The radius at 35 degrees, the steering lock that steering 1 stands for in these drives.
    const float radius = CarUtils::GetTurningRadius(VeskVehicle::WheelBase, 35.0f);
    const float quarter = radius * kPi / 2;
    // Forward: 5 m straight, wheels to full right at rest, a quarter circle, wheels back, 2 m straight, full right
    // again and another quarter circle. Then back 3 m straight.
    float a = 5, b = a + quarter, c = b + 2, e = c + quarter;
    // Distances are running totals, so each key adds to the one before. Wherever steering changes,
    // the distance stands still, as from 2 s to 2.5 s; otherwise the car would trace a tightening
    // curve that the reckoning does not model.
    CarClip forward{0,
                    13,
                    CarMoveType::Forward,
                    {{0, 0}, {2, a}, {2.5f, a}, {5.5f, b}, {6, b}, {7, c}, {7.5f, c}, {10.5f, e}},
                    {{0, 0}, {2, 0}, {2.5f, 1}, {5.5f, 1}, {6, 0}, {7, 0}, {7.5f, 1}, {10.5f, 1}, {11, 0}}};
    // Distance starts again at 0 for a new clip. The single steering key holds the wheels straight
    // throughout.
    CarClip back{13, 16, CarMoveType::Backward, {{0, 0}, {2.5f, 3}}, {{0, 0}}};
    play(demo, {forward, back});

    Reckoning r;
    r.straight(a);
    r.arc(quarter, radius, true);
    r.straight(2);
    r.arc(quarter, radius, true);
    r.straight(-3);
    // The reckoning starts at (0, 0), so the car's real start is added to it.
    Vec2 expected = Vec2(start.x, start.z) + r.origin();
    Vec3 end = demo.position();
    EXPECT_NEAR(end.x, expected.x, 0.03f);
    // The reckoning's second coordinate is the world's z.
    EXPECT_NEAR(end.z, expected.y, 0.03f);
    float yaw = eulerFromQuat(demo.controller->rotation()).y;
    // Two quarter circles leave the car at 180 degrees, where the angle may read as 180 or -180;
    // deltaAngle treats these as the same.
    EXPECT_NEAR(deltaAngle(yaw, r.heading * kRadToDeg), 0.0f, 0.5f);
    EXPECT_NEAR(demo.screen.steering, 0.0f, 1e-4f) << "the screen wheel showed the track's steering";

    // No mixer runs during these two seconds, so nothing but the physics could move the car.
    demo.run(2.0);
    EXPECT_LT(glm::distance(demo.position(), end), 0.01f) << "the unpowered car stands where it was left";
}

TEST(DemonstrationTest, AJsonTimelineDrivesTheCarStraightRoundAndBack) {
    // Comes before the parse below, so that the "car" type named in the JSON is known with its
    // fields and mixer.
    timeline::registerDemonstrationTracks();
    DemoWorld demo;
    Vec3 start = demo.position();
    const float radius = CarUtils::GetTurningRadius(VeskVehicle::WheelBase, 35.0f);
    // A third of pi times the radius is 60 degrees of arc, the yaw expected at the end.
    const float arc = radius * kPi / 3;  // 60 degrees
    // One forward clip: 4 m straight, the wheels to full right at rest, 60 degrees round; then 2 m back.
    auto json = fmt::format(R"({{"tracks": [{{"type": "car", "clips": [
        {{"start": 0, "duration": 8, "fields": {{"moveType": 0,
            "distance": [[0, 0], [2, 4], [2.5, 4], [6, {0}]], "steeringWheel": [[0, 0], [2, 0], [2.5, 1]]}}}},
        {{"start": 8, "duration": 3, "fields": {{"moveType": 1, "distance": [[0, 0], [2, 2]]}}}}]}}],
        "markers": [{{"time": 8, "name": "CarMovement", "data": {{"MoveDirection": "Backward", "Data": 2}}}}]}})",
                            4 + arc);
    auto director = std::make_shared<animation::Director>();
    director->setTimeline(std::make_shared<animation::Timeline>(animation::Timeline::parse(json)));
    // Bound under the general Trackable type; the adapter casts it back to the vehicle on each
    // frame.
    director->bind(timeline::kCarTrack, Handle<Trackable>(demo.vehicle));
    std::vector<CarMoveType> moves;
    auto receiver = timeline::TimelineMessageReceiver::Instance();
    // The connection is kept in a variable because the listener is only called while it lives; the
    // same holds for `forwarding` below.
    auto heard = receiver->onStartMovement.connect([&](CarMoveType m, float) { moves.push_back(m); });
    auto forwarding = timeline::forwardMarkers(*director);
    director->play();
    // The director advances by the same sixtieth of a second as the world. The clips end at 11 s,
    // so 11.5 s plays both to their ends.
    demo.run(11.5, 60, [&](double) { director->update(1.0 / 60); });

    Reckoning r;
    r.straight(4);
    r.arc(arc, radius, true);
    // The reverse clip gives no steering, and the car is expected to back up straight although the
    // clip before ended at full right.
    r.straight(-2);
    Vec2 expected = Vec2(start.x, start.z) + r.origin();
    EXPECT_NEAR(demo.position().x, expected.x, 0.03f);
    EXPECT_NEAR(demo.position().z, expected.y, 0.03f);
    // Backing up straight does not change the heading, so the yaw is still that of the arc.
    EXPECT_NEAR(deltaAngle(eulerFromQuat(demo.controller->rotation()).y, 60.0f), 0.0f, 0.5f);
    // Exactly one move: the marker is heard once, and the forward clip by itself announces
    // nothing.
    EXPECT_EQ(moves, (std::vector<CarMoveType>{CarMoveType::Backward}));
}

TEST(DemonstrationTest, AnUnpoweredCarDrivenUpTheRampStaysWhereTheTrackLeavesIt) {
    DriveWorld drive(content::CarDimensions::saloon());
    // An object of that name without a component, so this scene offers no lesson screen.
    drive.world.activeScene().addRoot("Launcher");
    auto* vehicle = drive.car->getComponent<VeskVehicle>();
    // As a lesson starts a demonstration: reset, configure, place, unpowered, started.
    vehicle->Reset();
    // The configuration is loaded after the reset and before the car is placed and switched to its
    // demonstration mode.
    drive.controller->Config(loadConfig("vehicleconfigk2"));
    Transform ramp = onRamp(2.0f);
    vehicle->Set({ramp.position, eulerFromQuat(ramp.rotation)});
    vehicle->SetMode(VehicleMode::Edu);
    drive.controller->Started(true);
    // The car settles on the slope first, so the climb is measured from its resting place.
    drive.run(0.5);
    Vec3 start = drive.position();
    timeline::CarTrackMixer mixer;
    double t0 = Clock::main().time();
    drive.run(4.0, 60, [&](double now) {
        // A steady 2 m/s for 3 s, then held: 1.5 s gives 3 m, and from 3 s on it stays at 6 m. The
        // run lasts 4 s, so the last second asks for no movement.
        float d = static_cast<float>(std::min(3.0, now - t0) / 3.0 * 6.0);
        std::vector<ClipInput<CarPlayableBehaviour>> in{{1.0f, {CarMoveType::Forward, d, 0.0f}}};
        mixer.ProcessFrame(vehicle, in);
    });
    Vec3 end = drive.position();
    EXPECT_NEAR(glm::distance(end, start), 6.0f, 0.05f) << "6 m up the slope";
    // The 6 m are measured along the slope, so the rise is their sine part, with the angle taken
    // from the gradient kSlope.
    EXPECT_NEAR(end.y - start.y, 6.0f * std::sin(std::atan(kSlope)), 0.03f);
    // The mixer is no longer called, so the car must hold its place on the slope unaided.
    drive.run(3.0);
    EXPECT_LT(glm::distance(drive.position(), end), 0.01f) << "the resting brakes hold it on the slope";
}

TEST(DemonstrationTest, MoveTypesFollowTheStraightThresholds) {
    using D = VeskVehicle::DetailedMoveType;
    // Each direction has its own dead band. Forward, 0.0002 still counts as straight and 0.0004 as
    // right; backward, 0.009 is still straight and -0.02 is left. An invalid move stays invalid
    // whatever the steering.
    struct Case {
        CarMoveType move;
        float steering;
        D expected;
    };
    for (const Case& c :
         {Case{CarMoveType::Forward, 0.0002f, D::Forward}, Case{CarMoveType::Forward, 0.0004f, D::ForwardRight},
          Case{CarMoveType::Forward, -0.5f, D::ForwardLeft}, Case{CarMoveType::Backward, 0.009f, D::Backward},
          Case{CarMoveType::Backward, -0.02f, D::BackwardLeft}, Case{CarMoveType::Backward, 0.5f, D::BackwardRight},
          Case{CarMoveType::Invalid, 0.0f, D::Invalid}})
        EXPECT_EQ(VeskVehicle::getMoveType(c.move, c.steering), c.expected) << c.steering;
}

TEST(DemonstrationTest, ControlsTrackAppliesRoundedChangesOnce) {
    DemoWorld demo;
    timeline::CarUITrackMixer mixer;
    // Sends the same values for several frames, stepping the world after each, so that timed
    // effects run on and repeats would show in the log.
    auto frame = [&](CarUIPlayableBehaviour values, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            std::vector<ClipInput<CarUIPlayableBehaviour>> in{{1.0f, values}};
            mixer.ProcessFrame(demo.vehicle, in);
            demo.frame(1.0 / 60);
        }
    };
    // Pulled beforehand: the mixer's first frame does apply the handbrake, but the state does not
    // change, so the screen must hear nothing.
    VehicleStateShadow::Instance().handBreak(true);
    CarUIPlayableBehaviour v;
    v.handBreak = 1;
    frame(v);
    EXPECT_EQ(demo.screen.count("handbrake true"), 0) << "already pulled on the bus";
    v.handBreak = 0;
    // 2.5 goes to the even neighbour 2; 3.5 further down goes to 4, so a plain round-up or cut-off
    // would fail one of the two.
    v.gear = 2.5f;  // halves round to even
    frame(v);
    EXPECT_EQ(demo.screen.count("handbrake false"), 1);
    EXPECT_FALSE(VehicleStateShadow::Instance().handBreak());
    EXPECT_EQ(demo.screen.count("gear 2"), 1);
    v.gear = 3.5f;
    v.horn = 2;
    v.carBreakUI = 1;
    // 150 frames are 2.5 s, enough for both soundings a second apart and for any unwanted third to
    // show.
    frame(v, 150);
    EXPECT_EQ(demo.screen.count("gear 4"), 1);
    EXPECT_EQ(demo.screen.count("horn"), 2) << "two soundings, a second apart, once";
    EXPECT_EQ(demo.screen.count(fmt::format("pressed {}", int(Element::Break))), 1);
    // Going back to 0 must not count as a press: the mixer records the change but acts on the
    // brake button only at 1.
    v.carBreakUI = 0;
    v.horn = 0;
    // Another 1.5 s, in which a horn still running would sound again.
    frame(v, 90);
    EXPECT_EQ(demo.screen.count("horn"), 2);
    EXPECT_EQ(demo.screen.count(fmt::format("pressed {}", int(Element::Break))), 1);
    // The lamps and the headlight button go on and off together.
    v.headlight = 1;
    frame(v, 2);
    EXPECT_TRUE(demo.vehicle->controller()->TurnOnHeadLight());
    EXPECT_EQ(demo.screen.count("headlight true"), 1);
    // Checked in both directions, since the mixer passes on the change to 0 here, unlike for the
    // brake and clutch buttons.
    v.headlight = 0;
    frame(v);
    EXPECT_FALSE(demo.vehicle->controller()->TurnOnHeadLight());
    EXPECT_EQ(demo.screen.count("headlight false"), 1);
}

TEST(DemonstrationTest, WithoutALauncherTheHandbrakeStillReachesTheBus) {
    DriveWorld drive(content::CarDimensions::saloon());
    auto* vehicle = drive.car->getComponent<VeskVehicle>();
    // Set to false first, so the value read at the end can only come from the call below.
    VehicleStateShadow::Instance().handBreak(false);
    vehicle->SetHandBreakUI(1);
    EXPECT_TRUE(VehicleStateShadow::Instance().handBreak());
}

TEST(DemonstrationTest, TrafficLightZonesCountOnlyWhenTheyFaceTheCar) {
    DemoWorld demo;
    auto& lightObject = demo.world.activeScene().addRoot("Light");
    auto& light = lightObject.addComponent<TrafficLight>();
    // Zones differ only in name, place and yaw, and all point to the same light.
    auto addZone = [&](const char* name, float z, float yaw) {
        auto& zone = demo.world.activeScene().addRoot(name);
        zone.setLayer(scene::Layers::TrafficLightCollider);
        // Yaw 180 turns the zone's forward towards the car, which drives along +z; yaw 0 points it
        // the same way as the car.
        zone.setPose({0.0f, 1.0f, z}, angleAxis(yaw, kUp));
        // A trigger volume, so the car passes through and is reported instead of being stopped.
        zone.addComponent<physics::BoxCollider>(Vec3(2.0f, 1.0f, 1.0f), true);
        zone.addComponent<DataToTrafficLight>(Handle<scene::SceneObject>(&lightObject));
    };
    // The car starts at z = -100, so the zones lie 10 m and 20 m ahead of it.
    addZone("Facing", -90.0f, 180.0f);
    addZone("SameWay", -80.0f, 0.0f);
    std::vector<std::string> events;
    // Any light other than the expected one would be logged as "?" and fail the comparison.
    demo.vehicle->enterTrafficLight = [&](TrafficLight& l) { events.push_back(&l == &light ? "enter" : "?"); };
    demo.vehicle->leaveTrafficLight = [&] { events.push_back("leave"); };
    int triggers = 0;
    demo.vehicle->TriggerEnterCallback = [&](physics::Collider&) { ++triggers; };
    // 30 m in 5 s takes the car to about z = -70, past both zones, so that leaving is tested as
    // well as entering.
    play(demo, {{0, 6, CarMoveType::Forward, {{0, 0}, {5, 30}}, {{0, 0}}}});
    // One pair only, from the facing zone; the general trigger callback still reports both.
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "leave"}));
    EXPECT_EQ(triggers, 2);
}

TEST(DemonstrationTest, MirrorsSeatAndHeadTurns) {
    DemoWorld demo;
    auto* left = demo.car->child("RearMirrorLeft");
    auto* right = demo.car->child("RearMirrorRight");
    Vec3 leftBefore = eulerFromQuat(left->local().rotation);
    Vec3 rightBefore = eulerFromQuat(right->local().rotation);
    // Full sideways input on the left mirror and full vertical input on the right one, so each
    // axis is checked alone: the first yaws by -30 degrees, the second pitches by -20.
    demo.vehicle->SetRearMirror(true, {1, 0});
    demo.vehicle->SetRearMirror(false, {0, -1});
    Vec3 leftAfter = eulerFromQuat(left->local().rotation);
    Vec3 rightAfter = eulerFromQuat(right->local().rotation);
    // Compared as a wrapped difference, since the mirror's resting angle may lie near the point
    // where the reading jumps.
    EXPECT_NEAR(deltaAngle(leftBefore.y, leftAfter.y), -30.0f, 0.01f);
    EXPECT_NEAR(deltaAngle(leftBefore.x, leftAfter.x), 0.0f, 0.01f);
    EXPECT_NEAR(deltaAngle(rightBefore.x, rightAfter.x), -20.0f, 0.01f);

    auto* eye = demo.vehicle->inVehicleCameraPos();
    Vec3 seat = eye->local().position;
    // The first component moves the eye forward along the car's z, the second up or down.
    demo.vehicle->SetSeatOffset({0.2f, -0.1f});
    EXPECT_NEAR(eye->local().position.z, seat.z + 0.2f, 1e-5f);
    EXPECT_NEAR(eye->local().position.y, seat.y - 0.1f, 1e-5f);

    demo.vehicle->LookLeftRight(1);
    // At 0.8 s the head is at its full 60 degrees; by 1.7 s it has come back by itself, without a
    // second call.
    demo.run(0.8);
    EXPECT_NEAR(deltaAngle(0, eulerFromQuat(eye->local().rotation).y), 60.0f, 1.0f);
    demo.run(0.9);
    EXPECT_NEAR(deltaAngle(0, eulerFromQuat(eye->local().rotation).y), 0.0f, 0.01f);
    EXPECT_FALSE(demo.vehicle->headTurning());
}

TEST(DemonstrationTest, ResetRestoresPlaySpeedLockAndNormalSpeedReading) {
    DemoWorld demo;
    // Both values are moved off their defaults, so that Reset has something to restore.
    demo.vehicle->SetPlaySpeed(2);
    demo.vehicle->MaxSteerAngle(34.45f);
    demo.run(0.5);
    EXPECT_NEAR(demo.vehicle->speed(), 0.0f, 0.01f) << "a standing demonstration car samples 0";
    demo.vehicle->Reset();
    EXPECT_EQ(demo.vehicle->playSpeed(), 1);
    EXPECT_EQ(demo.vehicle->MaxSteerAngle(), 35);
}

struct FakeLine : TrajectoryLine {
    // Keeps the settings it was made with, so the test can read what the vehicle asked for.
    explicit FakeLine(const TrajectoryLineSettings& s) : settings(s) {}
    void SetVisible(bool v) override { shown = v; }
    bool visible() const override { return shown; }
    void UpdateSteer(float s) override { steering = s; }
    TrajectoryLineSettings settings;
    bool shown = false;
    float steering = 0;
};

TEST(GuideLinesTest, ReverseShowsTheRearLineByTheChaptersSettingAndForwardGearsTheFrontOne) {
    // Stands in for the stored setting; the two hooks below read and write it, for one chapter
    // only.
    bool k3Setting = false;
    Context::selectedChapter = Chapter::K3;
    // The hooks are static, so they are put in place before a car exists and restored at the end.
    TrajectoryLines::create = [](const TrajectoryLineSettings& s) { return std::make_unique<FakeLine>(s); };
    TrajectoryLines::readSetting = [&](Chapter c) { return c == Chapter::K3 && k3Setting; };
    TrajectoryLines::writeSetting = [&](Chapter c, bool v) {
        if (c == Chapter::K3) k3Setting = v;
    };
    {
        // The car lives in its own block, so it is gone before the hooks it may call are restored.
        DriveWorld drive(content::CarDimensions::saloon());
        auto* vehicle = drive.car->getComponent<VeskVehicle>();
        vehicle->gear(GearEnum::GearR);
        // The cast holds because the hook above makes nothing but FakeLine.
        auto* rear = static_cast<FakeLine*>(vehicle->reverseTrajectory());
        ASSERT_NE(rear, nullptr) << "made on first need";
        EXPECT_FALSE(rear->visible()) << "the chapter's setting is off";
        EXPECT_FALSE(rear->settings.forward);
        EXPECT_EQ(rear->settings.length, 4);
        EXPECT_NEAR(rear->settings.wheelWidth, 1.5f, 1e-4f);
        EXPECT_NEAR(rear->settings.wheelBase, VeskVehicle::WheelBase, 1e-3f);
        EXPECT_EQ(rear->settings.maxSteerAngle, 35) << "the configuration's lock";
        // Writes the chapter's setting through the hook and also changes the line already on show.
        vehicle->ShowTrajectory(true);
        EXPECT_TRUE(k3Setting);
        EXPECT_TRUE(rear->visible());

        vehicle->gear(GearEnum::Gear1);
        auto* front = static_cast<FakeLine*>(vehicle->frontTrajectory());
        ASSERT_NE(front, nullptr);
        EXPECT_TRUE(front->visible());
        // Changing gear swaps the lines: the rear one must go as the front one appears.
        EXPECT_FALSE(rear->visible());
        EXPECT_EQ(front->settings.length, 6);
        drive.controller->steerAngle(0.4f);
        // A short run, because the steering reaches the line as the world steps and not at the
        // call.
        drive.run(0.05);
        EXPECT_FLOAT_EQ(front->steering, 0.4f);
        vehicle->gear(GearEnum::GearN);
        EXPECT_TRUE(front->visible()) << "neutral leaves the front line as it was";
        vehicle->ReStart();
        EXPECT_FALSE(front->visible());
    }
    // The lambdas refer to the local k3Setting, so they must not stay installed after this test
    // returns.
    TrajectoryLines::create = nullptr;
    TrajectoryLines::readSetting = TrajectoryLines::storedSetting;
    TrajectoryLines::writeSetting = TrajectoryLines::storeSetting;
    // The chapter is global too and is set back for the tests that follow.
    Context::selectedChapter = Chapter::Invalid;
}

TEST(DemonstrationTest, ADestroyedCarIsNoLongerCalledByTheBus) {
    DemoWorld demo;
    demo.car->destroy();
    // One frame passes, so that the destruction is carried out before the bus is used.
    demo.frame(1.0 / 60);
    // The bus is a singleton and outlives the car, so a callback the car had left on it would run
    // on a destroyed object.
    auto& bus = VehicleStateShadow::Instance();
    EXPECT_NO_FATAL_FAILURE(bus.ToggleHeadlight());
    // Called directly as well, to reach the listeners without going through the toggle.
    EXPECT_NO_FATAL_FAILURE(bus.headlightChangeCallback(true));
}

}  // namespace
}  // namespace vesk::testing
