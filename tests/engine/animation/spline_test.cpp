#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/animation/spline.h"
#include "engine/core/random.h"

namespace vesk::animation {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

/// A circle of radius r in the ground plane from four Bézier arcs, run clockwise seen from above (a right turn).
Spline circle(float r) {
    const float k = 0.55228475f * r;  // handle length that keeps the arcs nearest to a circle
    return Spline({{.position = {0, 0, r}, .tangentIn = {-k, 0, 0}, .tangentOut = {k, 0, 0}},
                   {.position = {r, 0, 0}, .tangentIn = {0, 0, k}, .tangentOut = {0, 0, -k}},
                   {.position = {0, 0, -r}, .tangentIn = {k, 0, 0}, .tangentOut = {-k, 0, 0}},
                   {.position = {-r, 0, 0}, .tangentIn = {0, 0, -k}, .tangentOut = {0, 0, k}}},
                  true);
}

/// A 400 m country road that winds and climbs.
Spline road() {
    std::vector<Vec3> points;
    for (int i = 0; i <= 20; ++i) {
        float x = 20.0f * i;
        points.push_back({x, 3 * std::sin(x / 70), 25 * std::sin(x / 45)});
    }
    return Spline::fromPoints(points, false);
}

TEST(Spline, EqualStepsOfTAreEqualDistancesOnUnevenHandles) {
    // One long handle and one short one bunch the Bézier parameter at one end.
    Spline s({{.position = {0, 0, 0}, .tangentOut = {0, 0, 9}}, {.position = {10, 0, 0}, .tangentIn = {-0.2f, 0, 0}}},
             false);
    // Each step's arc, measured as a fine polyline, is the same length.
    constexpr int kSteps = 100, kFine = 100;
    float step = s.length() / kSteps, total = 0;
    for (int i = 0; i < kSteps; ++i) {
        float arc = 0;
        for (int j = 0; j < kFine; ++j) {
            float t0 = (i + float(j) / kFine) / kSteps, t1 = (i + float(j + 1) / kFine) / kSteps;
            arc += glm::length(s.position(t1) - s.position(t0));
        }
        EXPECT_NEAR(arc, step, step * 1e-3f) << i;
        total += arc;
    }
    EXPECT_NEAR(total, s.length(), s.length() * 1e-4f);
    EXPECT_NEAR(s.distanceAt(0.3f), 0.3f * s.length(), 1e-3f);
    expectNear(s.positionAtDistance(s.length() * 0.6f), s.position(0.6f), 1e-4f);
}

TEST(Spline, NearestPointIsExactToACentimetreOnA400MetreRoad) {
    Spline s = road();
    ASSERT_GT(s.length(), 400);
    Random random;
    random.seed(11);
    // Brute force, to find the right stretch of road: every 5 cm, then every tenth of a millimetre about the best.
    const int kCoarse = static_cast<int>(s.length() * 20);
    for (int n = 0; n < 12; ++n) {
        Vec3 p(random.range(-10.0f, 410.0f), random.range(-5.0f, 10.0f), random.range(-40.0f, 40.0f));
        float bestT = 0;
        double bestD = 1e9;
        for (int i = 0; i <= kCoarse; ++i) {
            float t = float(i) / kCoarse;
            double d = glm::length(glm::dvec3(s.position(t)) - glm::dvec3(p));
            if (d < bestD) bestD = d, bestT = t;
        }
        float step = 1.0f / kCoarse;
        for (int i = -500; i <= 500; ++i) {
            float t = std::clamp(bestT + step * i / 500, 0.0f, 1.0f);
            double d = glm::length(glm::dvec3(s.position(t)) - glm::dvec3(p));
            if (d < bestD) bestD = d, bestT = t;
        }
        SplinePoint found = s.nearest(p);
        SCOPED_TRACE(n);
        EXPECT_LE(found.distance, bestD + 1e-4);
        // Float positions leave the brute force a few centimetres of doubt along the road this far out, so the
        // point itself is checked by the road running square to the line from it to the target.
        EXPECT_NEAR(found.t, bestT, 0.05f / s.length());
        if (found.t > 0 && found.t < 1) EXPECT_LT(std::abs(glm::dot(p - found.position, s.tangent(found.t))), 1e-3f);
        expectNear(s.position(found.t), found.position, 1e-3f);
    }
}

TEST(Spline, CircleOfFourArcsHasCurvatureOneOverRadius) {
    constexpr float kRadius = 10;  // m
    Spline right = circle(kRadius);
    EXPECT_NEAR(right.length(), 2 * kPi * kRadius, 2 * kPi * kRadius * 1e-3f);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(right.curvature(i / 16.0f), 1 / kRadius, 0.03f / kRadius)
            << i;  // the arcs are 2 % flatter at the knots
    expectNear(right.tangent(0), kRight, 1e-4f);
    expectNear(right.up(0.3f), kUp, 1e-4f);

    // The same circle run the other way bends left.
    std::vector<BezierKnot> reversed(right.knots().rbegin(), right.knots().rend());
    for (auto& k : reversed) std::swap(k.tangentIn, k.tangentOut);
    EXPECT_NEAR(Spline(reversed, true).curvature(0.4f), -1 / kRadius, 0.03f / kRadius);
    EXPECT_NEAR(Spline::fromPoints(std::vector<Vec3>{{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}, false).curvature(0.5f), 0,
                1e-6f);
}

TEST(Spline, ClosedPathsWrapAndOpenPathsClamp) {
    Spline loop = circle(10);
    expectNear(loop.position(1.25f), loop.position(0.25f), 1e-4f);
    expectNear(loop.position(-0.25f), loop.position(0.75f), 1e-4f);
    expectNear(loop.position(0.25f), {10, 0, 0}, 1e-3f);
    EXPECT_NEAR(loop.tAtDistance(loop.length() + 3), 3 / loop.length(), 1e-5f);
    EXPECT_NEAR(loop.knotT(2), 0.5f, 1e-5f);
    // Nearest across the seam: just before the first knot.
    SplinePoint seam = loop.nearest({-1, 0, 12});
    EXPECT_GT(seam.t, 0.9f);

    Spline line = Spline::fromPoints(std::vector<Vec3>{{0, 0, 0}, {0, 0, 10}}, false);
    expectNear(line.position(1.5f), {0, 0, 10}, 1e-4f);
    expectNear(line.position(-1), {0, 0, 0}, 1e-4f);
    EXPECT_NEAR(line.nearest({3, 0, 20}).t, 1, 1e-6f);
}

TEST(Spline, PointsBecomeASmoothSplineThroughThem) {
    std::vector<Vec3> points{{0, 0, 0}, {0, 0, 10}, {2, 0, 11}, {30, 0, 11}};
    Spline s = Spline::fromPoints(points, false);
    for (int i = 0; i < 4; ++i) expectNear(s.position(s.knotT(i)), points[i], 1e-3f);
    // No kink at the inner knots: the direction arriving is the direction leaving.
    for (int i = 1; i < 3; ++i) {
        float t = s.knotT(i);
        EXPECT_GT(glm::dot(s.tangent(t - 1e-4f), s.tangent(t + 1e-4f)), 0.999f);
    }
    Transform pose{.position = {5, 1, 0}, .rotation = quatFromEuler({0, 90, 0})};
    Spline moved = s.transformed(pose.matrix());
    EXPECT_NEAR(moved.length(), s.length(), 1e-3f);
    expectNear(moved.position(0.4f), pose.transformPoint(s.position(0.4f)), 1e-3f);
}

TEST(Spline, KnotsTooFarApartForAFloatMakeALengthThatIsNoNumberNotAFault) {
    // As a damaged file may give them: the span between them is beyond a float's range.
    const std::vector<Vec3> points{{0, 0, 0}, {3e38f, 0, 0}, {-3e38f, 0, 0}};
    Spline s = Spline::fromPoints(points, false);
    EXPECT_FALSE(std::isfinite(s.length()));
    EXPECT_EQ(s.knots().size(), 3u);
}

TEST(Spline, KnotUpsTurnTheFrame) {
    Spline banked({{.position = {0, 0, 0}, .tangentOut = {0, 0, 3}, .up = Vec3(0, 1, 0)},
                   {.position = {0, 0, 10}, .tangentIn = {0, 0, -3}, .up = Vec3(1, 1, 0)}},
                  false);
    expectNear(banked.up(0), kUp, 1e-4f);
    expectNear(banked.up(1), glm::normalize(Vec3(1, 1, 0)), 1e-4f);
    EXPECT_NEAR(glm::dot(banked.up(0.5f), banked.tangent(0.5f)), 0, 1e-5f);
    // A winding, climbing road keeps its up square to the road and leaning neither way.
    Spline hill = road();
    for (float t : {0.1f, 0.5f, 0.9f}) {
        Vec3 up = hill.up(t), along = hill.tangent(t);
        EXPECT_NEAR(glm::dot(up, along), 0, 1e-4f);
        EXPECT_NEAR(glm::dot(up, glm::normalize(glm::cross(kUp, along))), 0, 1e-4f);
    }
}

TEST(Spline, UpTurnsSmoothlyThroughAStretchStraightUp) {
    Spline wall({{.position = {0, 0, 0}, .tangentOut = {0, 0, 3}},
                 {.position = {0, 10, 4}, .tangentIn = {0, -4, 0}, .tangentOut = {0, 4, 0}},
                 {.position = {0, 20, 8}, .tangentIn = {0, 0, -3}}},
                false);
    Vec3 last = wall.up(0);
    for (int i = 1; i <= 200; ++i) {
        float t = i / 200.0f;
        Vec3 up = wall.up(t);
        EXPECT_NEAR(glm::length(up), 1, 1e-4f);
        EXPECT_NEAR(glm::dot(up, wall.tangent(t)), 0, 1e-3f);
        EXPECT_GT(glm::dot(up, last), 0.95f) << t;
        last = up;
    }
}

TEST(Spline, KeyedDataBlendsOrSteps) {
    SplineData<float> speed;
    speed.add(0.5f, 30);
    speed.add(0, 10);
    speed.add(1, 20);
    EXPECT_FLOAT_EQ(speed.evaluate(0.25f), 20);
    EXPECT_FLOAT_EQ(speed.evaluate(0.75f), 25);
    EXPECT_FLOAT_EQ(speed.evaluate(-1), 10);
    EXPECT_FLOAT_EQ(speed.evaluate(2), 20);

    Spline s = Spline::fromPoints(std::vector<Vec3>{{0, 0, 0}, {0, 0, 10}, {0, 0, 30}}, false);
    std::vector<int> cues{1, 2, 3};
    auto byKnot = SplineData<int>::atKnots(s, cues, KeyedBlend::Linear);
    EXPECT_EQ(byKnot.evaluate(s.knotT(1) - 0.01f), 1);  // whole numbers always step
    EXPECT_EQ(byKnot.evaluate(s.knotT(1)), 2);
    EXPECT_EQ(byKnot.evaluate(1), 3);
    SplineData<float> held(KeyedBlend::Step);
    held.add(0, 1);
    held.add(1, 5);
    EXPECT_FLOAT_EQ(held.evaluate(0.9f), 1);
}

}  // namespace
}  // namespace vesk::animation
