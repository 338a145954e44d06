// The roundabout's traffic, simulated without drawing or car physics: it flows for ten minutes without two cars
// meeting or one standing for good, appears and vanishes away from the learner, stops for the learner's car, gives
// way before it enters the ring, and a circle can be cleared of it.

#include <gtest/gtest.h>

#include <map>

#include "content/grounds/roundabout/roundabout_layout.h"
#include "lessons/practice/traffic/traffic_simulation.h"

namespace vesk {
namespace {

constexpr float kStep = 0.1f;     // s
constexpr float kOneStep = 1.5f;  // m a car may go in a step

struct Box {
    Vec2 centre, forward;
    float halfLength, halfWidth;
};

/// Whether two boxes seen from above overlap (separating axes).
bool overlap(const Box& a, const Box& b) {
    auto axes = [](const Box& x) {
        Vec2 f = glm::normalize(x.forward);
        return std::array<Vec2, 2>{f, Vec2{f.y, -f.x}};
    };
    auto reach = [](const Box& x, Vec2 axis) {
        Vec2 f = glm::normalize(x.forward), r{f.y, -f.x};
        return x.halfLength * std::abs(glm::dot(f, axis)) + x.halfWidth * std::abs(glm::dot(r, axis));
    };
    for (const auto& box : {a, b})
        for (Vec2 axis : axes(box))
            if (std::abs(glm::dot(a.centre - b.centre, axis)) > reach(a, axis) + reach(b, axis)) return false;
    return true;
}

Box boxOf(const TrafficSimulation& sim, const TrafficCar& car) {
    Vec3 p = sim.position(car), f = sim.forward(car);
    return {{p.x, p.z}, {f.x, f.z}, sim.settings().halfLength, sim.settings().halfWidth};
}

struct RoundaboutTraffic : ::testing::Test {
    content::RoundaboutLayout layout;
    TrafficSimulation sim{layout.trafficNetwork(), TrafficSettings{}, 11};
};

TEST_F(RoundaboutTraffic, FlowsForTenMinutesWithoutMeetingOrStandingAwayFromTheLearner) {
    // The learner's car parked on the verge beside the south arm, off every lane.
    Vec3 parked = layout.learnerStartPosition() + Vec3(9, 0, 0);
    TrafficObstacle learner{parked, {0, 0, 1}};
    sim.populate(parked);
    std::map<int, float> standing;  // s each car has stood
    std::map<int, bool> seen;
    int overlaps = 0, stuck = 0, appearedNear = 0, vanishedNear = 0, cars = 0;
    std::map<int, Vec3> last;
    for (const auto& car : sim.cars()) last[car.id] = sim.position(car);
    for (int i = 0; i < static_cast<int>(600 / kStep); ++i) {
        sim.step(kStep, parked, learner);
        for (int id : sim.takeRemoved())
            if (glm::length(last.at(id) - parked) < sim.settings().removeDistance - kOneStep) ++vanishedNear;
        const auto& list = sim.cars();
        std::vector<Box> boxes;
        for (const auto& car : list) boxes.push_back(boxOf(sim, car));
        for (const auto& car : list) {
            Vec3 p = sim.position(car);
            last[car.id] = p;
            if (!seen[car.id]) {
                seen[car.id] = true;
                ++cars;
                if (i > 0 && glm::length(p - parked) < sim.settings().addDistance - kOneStep) ++appearedNear;
            }
            standing[car.id] = car.speed < 0.2f ? standing[car.id] + kStep : 0;
            if (standing[car.id] > 30) ++stuck;
        }
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            if (overlap(boxes[a], {{parked.x, parked.z}, {0, 1}, 2.3f, 0.9f})) ++overlaps;
            for (std::size_t b = a + 1; b < boxes.size(); ++b)
                if (overlap(boxes[a], boxes[b])) ++overlaps;
        }
    }
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(stuck, 0);
    EXPECT_EQ(appearedNear, 0) << "cars appear only out of the learner's way";
    EXPECT_EQ(vanishedNear, 0) << "cars vanish only out of the learner's way";
    EXPECT_GT(cars, 60) << "the traffic keeps coming";
    EXPECT_GE(static_cast<int>(sim.cars().size()), 7);
}

TEST_F(RoundaboutTraffic, StopsBehindTheLearnersCarOnTheRing) {
    // The learner stands on the ring's lane just past the east arm's mouth.
    float angle = content::RoundaboutLayout::armAngle(0) + layout.joinAngle + 10;
    Vec3 at = layout.at(layout.ringLane(), angle);
    Vec3 along{-std::sin(angle * kDegToRad), 0, std::cos(angle * kDegToRad)};
    TrafficObstacle learner{at, along};
    Vec3 far{500, 0, 500};
    sim.populate(far);
    int overlaps = 0;
    for (int i = 0; i < static_cast<int>(60 / kStep); ++i) {
        sim.step(kStep, far, learner);
        for (const auto& car : sim.cars())
            if (overlap(boxOf(sim, car), {{at.x, at.z}, {along.x, along.z}, 2.3f, 0.9f})) ++overlaps;
    }
    EXPECT_EQ(overlaps, 0);
    // Someone has come up behind it and waits there.
    int waiting = 0;
    for (const auto& car : sim.cars())
        if (car.speed < 0.1f && glm::length(sim.position(car) - at) < 12) ++waiting;
    EXPECT_GE(waiting, 1);
}

TEST_F(RoundaboutTraffic, GivesWayToTheRingBeforeEntering) {
    // Lanes per arm: way in, way out, the ring past its mouth, the ring onwards. A car comes up the south arm's way
    // in while a ring car nears the south arm's mouth.
    const int in = 4 * 3, past = 4 * 3 + 2;
    const auto& wayIn = sim.network().lanes[in];
    const float line = wayIn.path.length() - wayIn.giveWayLine;
    const float half = sim.settings().halfLength;
    Vec3 far{500, 0, 500};
    TrafficSettings settings;
    settings.spawnInterval = 1e9f;  // these two alone
    TrafficSimulation two(layout.trafficNetwork(), settings, 3);
    int entrant = two.add(in, line - half - 4, 5);
    int ringCar = two.add(past, 1, layout.ringSpeed);
    bool ringCarGone = false, crossedFirst = false, entered = false;
    for (int i = 0; i < static_cast<int>(30 / kStep); ++i) {
        two.step(kStep, far, std::nullopt);
        for (const auto& car : two.cars()) {
            if (car.id == ringCar && car.lane != past) ringCarGone = true;
            if (car.id != entrant) continue;
            bool over = car.lane != in || car.s + half > line + 0.1f;
            if (over && !ringCarGone) crossedFirst = true;
            if (car.lane != in) entered = true;
        }
    }
    EXPECT_FALSE(crossedFirst) << "the entering car crossed its line ahead of the ring's car";
    EXPECT_TRUE(entered) << "the entering car went on once the ring was clear";
}

TEST_F(RoundaboutTraffic, ClearsACircleAndLeavesTheRest) {
    Vec3 far{500, 0, 500};
    sim.populate(far);
    ASSERT_GE(sim.cars().size(), 5u);
    Vec3 centre = sim.position(sim.cars().front());
    std::size_t outside = 0;
    for (const auto& car : sim.cars())
        if (glm::length(sim.position(car) - centre) > 10) ++outside;
    sim.clearCircle(centre, 10);
    EXPECT_EQ(sim.cars().size(), outside);
    for (const auto& car : sim.cars()) EXPECT_GT(glm::length(sim.position(car) - centre), 10);
}

}  // namespace
}  // namespace vesk
