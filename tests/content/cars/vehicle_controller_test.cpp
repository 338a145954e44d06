// The physics car's own rules on the built saloon: pausing, resetting, boundary lines, trigger zones, a car without
// configuration, the automatic gearbox's clutch, and a physics step that allocates nothing.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/scene/layers.h"
#include "foundation/data/context.h"
#include "test_ground.h"

namespace {
// Atomic because allocations on any thread of the process pass through the operators below.
std::atomic<long> gAllocations{0};
}

// Replaces the allocator for the whole program, not just this file, so allocations inside the
// engine and the standard library are counted too.
void* operator new(std::size_t size) {
    ++gAllocations;
    // `malloc(0)` may return null, which would look like a failure here; asking for one byte gives
    // a zero-size request a real pointer.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// Every other form too, so that nothing in the process (the software renderer's compiler among it) frees with one
// allocator what another allocated.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Counted like the throwing form, but a failure comes back as null, as callers of the nothrow
    // form expect.
    ++gAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) {
    // Forwards to the single-object form, which does the counting, so an array allocation counts
    // once.
    return operator new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace vesk::testing {
namespace {

// 30 m in from the rear edge of the ground at z = -180, with about 170 m of flat ahead before the
// foot of the ramp.
Transform onFlat() {
    Transform pose;
    pose.position = {0.0f, 0.0f, -150.0f};
    return pose;
}

TEST(VehicleControllerTest, PauseHoldsTheCarOnTheSlopeAndGivesBackItsVelocityOnce) {
    DriveWorld drive(content::CarDimensions::saloon(), onRamp(10.0f));
    auto* c = drive.controller;
    // Neutral with the handbrake off leaves nothing to hold the car, so it gathers a speed worth
    // saving.
    c->gear(GearEnum::GearN);
    c->handBreak = 0;
    drive.run(1.0);
    Vec3 rolling = c->rigidbody()->body().velocity();
    // The ramp rises along +z, so rolling back is a negative z velocity. Without real motion here
    // the comparisons after the pause would prove nothing.
    ASSERT_LT(rolling.z, -0.3f) << "rolls back unbraked";

    c->Paused(true);
    // A second pause must not save the velocity again: the body is already held, and a saved zero
    // would replace the rolling speed.
    c->Paused(true);  // Back twice
    Vec3 at = drive.position();
    drive.run(5.0);
    EXPECT_LT(glm::distance(drive.position(), at), 0.001f) << "at rest behind the pause menu";
    c->Paused(false);
    // Read before any frame runs, so gravity has had no time to change the value.
    EXPECT_LT(glm::distance(c->rigidbody()->body().velocity(), rolling), 0.01f);
    // Still no frame in between, so a second resume that wrote back a cleared or stale velocity
    // would show at once.
    c->Paused(false);  // a resume with no pause before it
    EXPECT_LT(glm::distance(c->rigidbody()->body().velocity(), rolling), 0.01f);
}

TEST(VehicleControllerTest, ResetReleasesPedalsAndPullsTheHandbrakeRestartKeepsPower) {
    DriveWorld drive(content::CarDimensions::saloon(), onFlat());
    auto* c = drive.controller;
    drive.moveOff();
    c->gas(1);
    c->breaking(1);
    c->steerAngle(0.5f);
    c->TurnOnHeadLight(true);
    drive.run(0.5);

    // Restart clears gear, steering and lights but leaves the engine on. The pedals are checked
    // only after `Reset` below.
    c->ReStart();
    EXPECT_TRUE(c->Powered());
    EXPECT_TRUE(c->Started());
    EXPECT_EQ(c->gear(), GearEnum::Count);
    EXPECT_EQ(c->handBreak, 1);
    EXPECT_EQ(c->steerAngle(), 0);
    EXPECT_FALSE(c->TurnOnHeadLight());

    c->Reset();
    EXPECT_FALSE(c->Powered());
    EXPECT_FALSE(c->Started());
    EXPECT_EQ(c->gas(), 0);
    EXPECT_EQ(c->breaking(), 0);
    EXPECT_EQ(c->clutch(), 0);
    EXPECT_EQ(c->handBreak, 1);
    // Reset drops the configuration as well, so the car needs `Config` again before it can drive.
    EXPECT_FALSE(c->Config().has_value());
    EXPECT_EQ(c->enginePitch(), VehicleController::kAudioIdlePitch);
}

TEST(VehicleControllerTest, EachWheelReportsEachBoundaryLineOnce) {
    DriveWorld drive(content::CarDimensions::saloon(), onFlat());
    // Lines are told apart from other ground by their layer. With the car starting at z = -150,
    // they lie 4 m and 10 m ahead of it.
    auto addLine = [&](const char* name, float z) {
        auto& line = drive.world.activeScene().addRoot(name);
        line.setLayer(scene::Layers::K2Edge);
        line.setPosition({0.0f, 0.0025f, z});
        line.addComponent<physics::BoxCollider>(Vec3(5.0f, 0.0025f, 0.075f));
    };
    addLine("LineA", -146.0f);
    addLine("LineB", -140.0f);
    std::vector<WheelType> hits;
    drive.controller->wheelHitEdgeCallback = [&](WheelType w) { hits.push_back(w); };
    drive.moveOff();
    drive.controller->gas(1);
    drive.run(8.0);
    // Past z = -137 the rear wheels are over the second line too; a car that stopped short would
    // make the count of 8 meaningless.
    ASSERT_GT(drive.position().z, -140.0f + 3.0f) << "the whole car crossed both";
    EXPECT_EQ(hits.size(), 8u) << "four wheels, two lines";
    // A total of 8 could hide one wheel reporting three times and another once, so one wheel is
    // also counted alone.
    EXPECT_EQ(std::count(hits.begin(), hits.end(), WheelType::BackLeft), 2);
}

TEST(VehicleControllerTest, PoleAndOtherZonesGoToTheirOwnSlots) {
    DriveWorld drive(content::CarDimensions::saloon(), onFlat());
    auto addZone = [&](const char* name, int layer, float z) {
        auto& zone = drive.world.activeScene().addRoot(name);
        zone.setLayer(layer);
        zone.setPosition({0.0f, 1.0f, z});
        // The last argument makes the box a trigger, so the car drives through it instead of being
        // stopped.
        zone.addComponent<physics::BoxCollider>(Vec3(2.0f, 1.0f, 0.5f), true);
    };
    addZone("Pole", scene::Layers::PoleCollider, -145.0f);
    addZone("Zone", scene::Layers::Default, -141.0f);
    int poles = 0, entered = 0, left = 0;
    drive.controller->bodyHitPoleCallback = [&](physics::Collider&) { ++poles; };
    drive.controller->triggerEnterCallback = [&](physics::Collider&) { ++entered; };
    drive.controller->triggerExitCallback = [&](physics::Collider&) { ++left; };
    drive.moveOff();
    drive.controller->gas(1);
    drive.run(10.0);
    ASSERT_GT(drive.position().z, -141.0f + 3.0f);
    // The car passes through both zones, yet each counter stands at 1: the pole reaches only its
    // own slot and raises neither the general enter nor the general exit.
    EXPECT_EQ(poles, 1);
    EXPECT_EQ(entered, 1);
    // Needs the whole car out of the second zone, which the distance check above makes sure of.
    EXPECT_EQ(left, 1);
}

TEST(VehicleControllerTest, WithoutPedalsTheSpeedSettlesToCreepThroughTheClutchButNotInNeutral) {
    struct Case {
        const char* name;
        GearEnum gear;
        float clutch;
        float atLeast, atMost;  // km/h after 6 s, from 9 km/h
    };
    // Clutch 1 is the pedal up and 0 the pedal down. In neutral the car may lose at most 0.5 km/h
    // in 6 s, while both cases in gear must slow from 9 to about creep speed.
    for (const Case& c :
         {Case{"in gear, clutch up", GearEnum::Gear1, 1, 3.0f, 5.0f},
          // Damped towards 0 only while above the creep speed; below it the car coasts, undriven.
          Case{"clutch down", GearEnum::Gear1, 0, 2.9f, 3.05f}, Case{"neutral", GearEnum::GearN, 1, 8.5f, 9.0f}}) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no speed or gear carries over.
        DriveWorld drive(content::CarDimensions::saloon(), onFlat());
        drive.controller->gear(c.gear);
        drive.controller->handBreak = 0;
        drive.controller->clutch(c.clutch);
        drive.run(0.2);
        // 9 km/h is 2.5 m/s, set along +z because the car stands unrotated on the flat. The short
        // run before it lets the car settle on its wheels first.
        drive.controller->rigidbody()->body().setVelocity({0.0f, 0.0f, 9.0f / 3.6f});
        drive.run(6.0);
        EXPECT_GE(drive.controller->Speed(), c.atLeast);
        EXPECT_LE(drive.controller->Speed(), c.atMost);
    }
}

TEST(VehicleControllerTest, WithoutConfigurationNothingDrivesAndSteeringOnlyStores) {
    DriveWorld drive(content::CarDimensions::saloon(), onFlat());
    auto* c = drive.controller;
    // `DriveWorld` has already configured the car, so the configuration has to be taken away again
    // here.
    c->Config(std::nullopt);
    drive.moveOff();
    c->gas(1);
    c->steerAngle(1);
    drive.run(2.0);
    EXPECT_LT(c->Speed(), 0.07f);
    // The controller keeps the requested value, but without a configuration it isn't passed on and
    // the front wheel stays straight.
    EXPECT_EQ(c->steerAngle(), 1);
    EXPECT_EQ(c->wheel(WheelType::FrontLeft)->steerAngle(), 0);
}

TEST(VehicleControllerTest, AnAutomaticCarIgnoresTheClutchPedal) {
    // Both globals are set before the car is built, so it finds an automatic gearbox from its
    // first frame.
    Context::selectedChapter = Chapter::K2;
    Context::licenseSelectedVehicle = [] { return SelectedVehicle{0, LicenseType::C2, GearType::Auto}; };
    DriveWorld drive(content::CarDimensions::saloon(), onFlat());
    drive.controller->clutch(0);
    // The request for 0 is overridden at once, before any frame runs.
    EXPECT_EQ(drive.controller->clutch(), 1);
    drive.controller->gear(GearEnum::GearD);
    drive.controller->handBreak = 0;
    drive.run(3.0);
    EXPECT_GT(drive.controller->Speed(), 2.0f) << "creeps in D with the pedal untouched";
    // Put back so that cars built by later tests aren't automatic.
    Context::licenseSelectedVehicle = nullptr;
    Context::selectedChapter = Chapter::Invalid;
}

TEST(VehicleControllerTest, EngineLoopKeepsTheLearnersVolumeAndFollowsPowerPauseAndTheSoundSwitch) {
    bool soundsOn = true;
    // These hooks are global and `soundsOn` is a local captured by reference, so the old functions
    // are restored before it goes out of scope.
    auto savedOpened = VehicleSoundSettings::VehicleSoundFXOpened;
    auto savedVolume = VehicleSoundSettings::VehicleSoundFXVolume;
    VehicleSoundSettings::VehicleSoundFXOpened = [&] { return soundsOn; };
    VehicleSoundSettings::VehicleSoundFXVolume = [] { return 0.3f; };
    // The coroutine never waits on anything, so no real file is needed and the clip can be checked
    // right after the car is built.
    VehicleSoundSettings::loadClip = [](const AssetRef&) -> Task<std::shared_ptr<const audio::Clip>> {
        auto clip = std::make_shared<audio::Clip>();
        clip->samples.assign(audio::kCdRate, 0.1f);
        co_return clip;
    };
    {
        // The inner block destroys the car while the sound hooks are still in place.
        DriveWorld drive(content::CarDimensions::saloon(), onFlat());
        auto& source = drive.controller->audioSource();
        ASSERT_TRUE(source.clip());
        EXPECT_TRUE(source.isPlaying());
        EXPECT_TRUE(source.loop());
        EXPECT_FLOAT_EQ(source.volume(), 0.3f) << "not the configuration's 0.6";
        drive.moveOff();
        drive.controller->gas(1);
        drive.run(3.0);
        EXPECT_NEAR(source.pitch(), VehicleController::kAudioRunPitch, 0.02f);
        drive.controller->Paused(true);
        EXPECT_FALSE(source.isPlaying());
        drive.controller->Paused(false);
        EXPECT_TRUE(source.isPlaying());
        drive.controller->Powered(false);
        EXPECT_FALSE(source.isPlaying());
        // Switched while the engine is off, so the next line shows that powering on looks at the
        // setting afresh.
        soundsOn = false;
        drive.controller->Powered(true);
        EXPECT_FALSE(source.isPlaying()) << "vehicle sounds are off";
    }
    VehicleSoundSettings::VehicleSoundFXOpened = savedOpened;
    VehicleSoundSettings::VehicleSoundFXVolume = savedVolume;
    VehicleSoundSettings::loadClip = nullptr;
}

TEST(VehicleControllerTest, APhysicsStepAllocatesNothing) {
    DriveWorld drive(content::CarDimensions::saloon(), onFlat());
    drive.moveOff();
    drive.controller->gas(1);
    drive.controller->steerAngle(0.3f);
    // One second of driving lets buffers that grow on first use reach their size before counting
    // starts.
    drive.run(1.0);
    long before = gAllocations.load();
    // Calls the fixed step directly: a whole frame would also count what `update` and `endFrame`
    // allocate.
    for (int i = 0; i < 200; ++i) drive.world.fixedStep();
    EXPECT_EQ(gAllocations.load() - before, 0);
}

}  // namespace
}  // namespace vesk::testing
