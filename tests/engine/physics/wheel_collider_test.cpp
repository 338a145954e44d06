#include "engine/physics/wheel_collider.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_rig.h"

namespace vesk::physics {
namespace {

using namespace rig;

TEST(WheelColliderTest, HoldsOnSlope) {
    for (bool up : {true, false}) {
        World world;
        auto ground = addRampGround(world);
        TestCar car(world, onRamp(0.0f, 12.0f, up));
        car.setBrake(kFullBrake);
        car.setMotor(kIdleTorque);
        run(world, 3.0f);
        Vec3 start = car.body->pose().position;
        float top = 0;
        run(world, 30.0f, [&] { top = std::max(top, glm::length(car.body->velocity()) * 3.6f); });
        printf("moved %.6f  top %.5f km/h y %.3f\n", glm::distance(start, car.body->pose().position), top, start.y);
        car.setBrake(0);
        run(world, 3.0f);
        printf("unbraked moved %.3f\n", glm::distance(start, car.body->pose().position));
    }
}

struct Circle {
    Vec2 centre;
    float radius;
};
// Least-squares circle through points (x, z).
Circle fitCircle(const std::vector<Vec2>& points) {
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0, sxxx = 0, syyy = 0, sxyy = 0, sxxy = 0;
    double n = static_cast<double>(points.size());
    for (Vec2 p : points) {
        double x = p.x, y = p.y;
        sx += x;
        sy += y;
        sxx += x * x;
        syy += y * y;
        sxy += x * y;
        sxxx += x * x * x;
        syyy += y * y * y;
        sxyy += x * y * y;
        sxxy += x * x * y;
    }
    // Solve for a, b, c in x² + y² + a x + b y + c = 0.
    double m[3][4] = {{sxx, sxy, sx, -(sxxx + sxyy)}, {sxy, syy, sy, -(sxxy + syyy)}, {sx, sy, n, -(sxx + syy)}};
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            double f = m[j][i] / m[i][i];
            for (int k = i; k < 4; ++k) m[j][k] -= f * m[i][k];
        }
    }
    double s[3];
    for (int i = 2; i >= 0; --i) {
        double v = m[i][3];
        for (int k = i + 1; k < 3; ++k) v -= m[i][k] * s[k];
        s[i] = v / m[i][i];
    }
    Vec2 centre{static_cast<float>(-s[0] / 2), static_cast<float>(-s[1] / 2)};
    return {centre, static_cast<float>(std::sqrt(centre.x * centre.x + centre.y * centre.y - s[2]))};
}

TEST(WheelColliderTest, TurnsOnAckermannRadius) {
    struct Case {
        float steer;
        float pace;
        bool overwrite;
    };
    for (Case c : {Case{35, 1.4f, false}, Case{35, -1.4f, false}, Case{-20, 1.4f, false}, Case{35, 1.4f, true},
                   Case{35, -1.4f, true}}) {
        World world;
        auto ground = addFlatGround(world);
        Transform pose;
        pose.position = {0, kRideHeight, 0};
        TestCar car(world, pose);
        car.steer(c.steer);
        std::vector<Vec2> track;
        float expected = kWheelbase / std::tan(std::abs(c.steer) * kDegToRad);
        int step = 0;
        run(world, 14.0f, [&] {
            float speed = car.forwardSpeed();
            if (c.overwrite) {
                Vec3 v = car.body->velocity();
                float len = glm::length(v);
                if (len > 1e-3f) car.body->setVelocity(v / len * std::abs(c.pace));
                car.setMotor(std::copysign(200.0f, c.pace));
            } else {
                car.setMotor(std::clamp(800.0f * (c.pace - speed), -300.0f, 300.0f));
            }
            if (++step > 300 && step % 10 == 0) {
                Vec3 p = car.rearAxleCentre();
                track.push_back({p.x, p.z});
            }
        });
        Circle circle = fitCircle(track);
        printf("steer %.0f pace %.1f radius %.4f expected %.4f err %.3f%% speed %.2f\n", c.steer, c.pace, circle.radius,
               expected, 100 * (circle.radius / expected - 1), car.forwardSpeed());
    }
}

TEST(WheelColliderTest, CrossesLineSmoothly) {
    World world;
    auto ground = addFlatGround(world);
    auto line = addLine(world, 2.0f);
    Transform pose;
    pose.position = {0, kRideHeight, -2};
    TestCar car(world, pose);
    run(world, 1.0f);
    std::array<bool, 4> touched{};
    float vy = car.body->velocity().y, worstAccel = 0, worstPitchRate = 0, worstSurge = 0;
    float speedBefore = 0;
    run(world, 8.0f, [&] {
        float speed = car.forwardSpeed();
        car.setMotor(std::clamp(800.0f * (1.4f - speed), -300.0f, 300.0f));
        float nvy = car.body->velocity().y;
        if (car.body->pose().position.z > 0) worstAccel = std::max(worstAccel, std::abs(nvy - vy) / kStep);
        vy = nvy;
        if (car.body->pose().position.z > 0)
            worstPitchRate =
                std::max(worstPitchRate, std::abs(glm::dot(car.body->angularVelocity(), car.body->pose().right())));
        if (car.body->pose().position.z > 0) worstSurge = std::max(worstSurge, std::abs(speed - speedBefore) / kStep);
        speedBefore = speed;
        for (int i = 0; i < 4; ++i) {
            auto& hit = car.wheels[i]->hit();
            if (hit && hit->colliderId == line->id()) touched[i] = true;
        }
    });
    printf("accel %.3f pitchrate %.4f surge %.3f z %.2f\n", worstAccel, worstPitchRate, worstSurge,
           car.body->pose().position.z);
    for (bool t : touched) EXPECT_TRUE(t);
}

TEST(WheelColliderTest, DeckLiftsOneCorner) {
    World world;
    auto ground = addFlatGround(world);
    auto deck = addLeftDeck(world, 2.0f);
    Transform pose;
    pose.position = {0, kRideHeight, 0};
    TestCar car(world, pose);
    run(world, 1.0f);
    float worstAccel = 0, vy = 0;
    auto cornerHeight = [&](Corner c) { return car.wheel(c).pose().position.y; };
    run(world, 6.0f, [&] {
        float speed = car.forwardSpeed();
        car.setMotor(std::clamp(800.0f * (1.0f - speed), -300.0f, 300.0f));
        if (car.wheel(FrontLeft).hit() && car.wheel(FrontLeft).hit()->colliderId == deck->id() &&
            car.wheel(BackLeft).hit()->colliderId != deck->id()) {
            car.setMotor(0);
            car.setBrake(kFullBrake);
        }
        float nvy = car.body->velocity().y;
        worstAccel = std::max(worstAccel, std::abs(nvy - vy) / kStep);
        vy = nvy;
    });
    printf("FL %.3f FR %.3f BL %.3f BR %.3f accel %.2f z %.2f\n", cornerHeight(FrontLeft), cornerHeight(FrontRight),
           cornerHeight(BackLeft), cornerHeight(BackRight), worstAccel, car.body->pose().position.z);
    Transform p = car.body->pose();
    Vec3 fl = p.transformPoint({-kCarHalfExtents.x, -kCarHalfExtents.y, kCarHalfExtents.z});
    Vec3 fr = p.transformPoint({kCarHalfExtents.x, -kCarHalfExtents.y, kCarHalfExtents.z});
    printf("corner lift %.3f\n", fl.y - fr.y);
    for (auto& w : car.wheels) EXPECT_TRUE(w->grounded());
}

}  // namespace
}  // namespace vesk::physics
