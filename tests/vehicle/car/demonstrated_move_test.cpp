// The shared dead reckoning of demonstrations: which way a step goes, where the turning centre lies and when it is
// placed again.

#include "vehicle/car/demonstrated_move.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math.h"
#include "vehicle/input/car_utils.h"

namespace vesk {
namespace {

constexpr float kWheelbase = 2.623602f;  // m
constexpr float kLock = 35;              // degrees
constexpr float kCircumference = 2.1362832f;

DemonstratedMove::Step stepOf(DemonstratedMove& m, CarMoveType move, float distance, float steering) {
    auto detailed = DemonstratedMove::moveTypeOf(move, steering);
    if (detailed != m.detailed()) m.start(move, detailed);
    return m.step(distance, steering, kWheelbase, kLock, kCircumference);
}

TEST(DemonstratedMoveTest, EachDirectionAndSteeringTurnsTheWayADriverExpects) {
    const float lockRadius = CarUtils::GetTurningRadius(kWheelbase, kLock);
    struct Case {
        CarMoveType move;
        float steering;
        bool straight;
        float centreSide;  // m to the right; 0 for none
        float turnSign;    // of the heading change: + to the right
        float rollSign;
    };
    for (const Case& c :
         {Case{CarMoveType::Forward, 0.0002f, true, 0, 0, 1}, Case{CarMoveType::Backward, 0.005f, true, 0, 0, -1},
          Case{CarMoveType::Forward, 1, false, lockRadius, 1, 1},
          Case{CarMoveType::Forward, -1, false, -lockRadius, -1, 1},
          Case{CarMoveType::Backward, 1, false, lockRadius, -1, -1},
          Case{CarMoveType::Backward, -1, false, -lockRadius, 1, -1}}) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.move) << " steering " << c.steering);
        DemonstratedMove m;
        auto s = stepOf(m, c.move, 1.0f, c.steering);
        EXPECT_FLOAT_EQ(s.distance, 1);
        EXPECT_EQ(s.straight, c.straight);
        EXPECT_NEAR(s.centreSide, c.centreSide, 1e-4f);
        EXPECT_NEAR(s.turn, c.turnSign * (c.straight ? 0 : 360 / (2 * kPi * lockRadius)), 1e-4f);
        EXPECT_NEAR(s.roll, c.rollSign * 360 / kCircumference, 1e-3f);
    }
}

TEST(DemonstratedMoveTest, TheCentreIsPlacedOnlyWhenTheSteeringChangesOrAMoveStarts) {
    DemonstratedMove m;
    EXPECT_TRUE(stepOf(m, CarMoveType::Forward, 0.5f, 0.6f).placeCentre);
    auto same = stepOf(m, CarMoveType::Forward, 1.0f, 0.6f);
    EXPECT_FALSE(same.placeCentre);
    EXPECT_FLOAT_EQ(same.distance, 0.5f);
    EXPECT_TRUE(stepOf(m, CarMoveType::Forward, 1.5f, 0.7f).placeCentre);

    // A step back in the track runs nothing; a new direction counts from 0.
    EXPECT_FLOAT_EQ(stepOf(m, CarMoveType::Forward, 1.2f, 0.7f).distance, 0);
    EXPECT_FLOAT_EQ(stepOf(m, CarMoveType::Backward, 0.3f, 0.7f).distance, 0.3f);

    // After a straight stretch, or after the car is placed anew, the same steering places its centre again.
    stepOf(m, CarMoveType::Backward, 0.6f, 0);
    EXPECT_TRUE(stepOf(m, CarMoveType::Backward, 0.9f, 0.7f).placeCentre);
    m.forgetCentre();
    EXPECT_TRUE(stepOf(m, CarMoveType::Backward, 1.2f, 0.7f).placeCentre);
}

}  // namespace
}  // namespace vesk
