// Properties of the step as a whole: it does not depend on the frame rate, and it allocates nothing.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/clock.h"
#include "test_rig.h"

namespace {
std::atomic<std::uint64_t> newCalls{0};
}  // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESK_SANITIZED_ALLOCATOR 1
#endif
#endif

#ifndef VESK_SANITIZED_ALLOCATOR
// Counts every allocation of the program; the sanitizer build keeps its own allocator.
void* operator new(std::size_t size) {
    newCalls.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#endif

namespace vesk::physics {
namespace {

using namespace rig;

// The same inputs, noticed at the start of the frame their time falls in and held through its steps, as events are
// polled; their times fall on frame boundaries at every rate.
Vec3 driveAtFrameRate(int framesPerSecond) {
    World world;
    auto ground = addFlatGround(world);
    TestCar car(world, {{0, kRideHeight, 0}});
    Clock clock;
    const double frame = 1.0 / framesPerSecond;
    while (clock.time() < 7.0 - 1e-9) {
        constexpr double kRounding = 1e-6;  // s, of a time summed from frames
        double t = clock.time() + kRounding;
        int steps = clock.beginFrame(frame);
        car.setMotor(t >= 0.5 && t < 3.0 ? 150.0f : 0.0f);
        car.setBrake(t < 0.5 || t >= 5.0 ? kFullBrake : 0.0f);
        car.steer(t >= 1.0 && t < 4.0 ? 25.0f : 0.0f);
        for (int i = 0; i < steps; ++i) world.step();
    }
    return car.body->pose().position;
}

TEST(StepTest, EndsInTheSamePlaceAtAnyFrameRate) {
    Vec3 reference = driveAtFrameRate(60);
    EXPECT_GT(glm::length(reference), 5.0f) << "the car went somewhere";
    for (int rate : {30, 144}) EXPECT_LT(glm::distance(driveAtFrameRate(rate), reference), 0.05f) << rate << " fps";
}

TEST(StepTest, AllocatesNothing) {
    World world;
    auto ground = addRampGround(world, 20.0f);
    auto line = addLine(world, 6.0f);
    TestCar driving(world, {{0, kRideHeight, 0}});
    TestCar parked(world, onRamp(20.0f, 8.0f));
    parked.setBrake(kFullBrake);
    parked.setMotor(kIdleTorque);
    ColliderSettings zone;
    zone.pose = parked.body->pose();
    auto trigger = world.addTrigger(Box{{3, 2, 4}}, zone);
    int contacts = 0;
    auto counted = world.triggerEntered.connect([&](const TriggerContact&) { ++contacts; });
    auto control = [&] {
        driving.setMotor(std::clamp(800.0f * (1.4f - driving.forwardSpeed()), -300.0f, 300.0f));
        driving.steer(5.0f);
    };
    run(world, 1.0f, control);
    EXPECT_EQ(contacts, 1) << "the parked car sits in the zone";

    std::uint64_t news = newCalls.load();
    std::uint64_t engine = engineAllocations();
    bool crossed = false;
    run(world, 5.0f, [&] {
        control();
        for (auto& w : driving.wheels) crossed |= w->hit() && w->hit()->colliderId == line->id();
    });
    EXPECT_TRUE(crossed) << "the measured steps included crossing the line";
    EXPECT_EQ(engineAllocations() - engine, 0u);
    EXPECT_EQ(newCalls.load() - news, 0u);
}

}  // namespace
}  // namespace vesk::physics
