/*
 * Checks the names an enumeration yields and the conventions of the maths helpers: axis
 * directions, Euler ranges, transforms, smoothing and rounding. Several rotations are compared by
 * what they do to a vector or by the angle between them, since different numbers can describe one
 * rotation.
 */
#include <gtest/gtest.h>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace vesk {
namespace {

enum class Gear { Gear1, Gear2, GearN = 5, GearR, Count = 9, Invalid = 9 };
enum class Lesson { DaoChe = 206, CheFang = 207, Invalid = 999 };
}  // namespace
// Stands outside the unnamed namespace, where the template could not be specialised, and before
// the first use with Lesson. The range is inclusive: 999 has to be found for enumValues to count
// 3.
template <>
struct EnumRange<Lesson> {
    static constexpr int min = 200, max = 999;
};
namespace {

TEST(EnumNames, NamesComeFromTheEnumerationItself) {
    EXPECT_EQ(enumName(Gear::GearR), "GearR");
    EXPECT_EQ(enumName(static_cast<Gear>(3)), "");
    EXPECT_EQ(enumName(Gear::Invalid), "Count");  // aliases answer the first name
    EXPECT_EQ(enumFromName<Gear>("GearN"), Gear::GearN);
    EXPECT_EQ(enumFromName<Gear>("Gear9"), std::nullopt);
    EXPECT_EQ(enumName(Lesson::CheFang), "CheFang");
    EXPECT_EQ(enumValues<Lesson>().size(), 3u);
}

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Maths, TheAxesTurnAsTheWorldDoes) {
    expectNear(quatFromEuler({0, 90, 0}) * kForward, kRight);  // +yaw turns +z into +x
    EXPECT_LT((quatFromEuler({30, 0, 0}) * kForward).y, 0);    // +pitch looks down
    expectNear(lookRotation({1, 0, 0}) * kForward, {1, 0, 0});
    expectNear(lookRotation({0, 0, -1}) * kUp, kUp);
}

TEST(Maths, EulerAnglesRoundTripInZeroTo360) {
    for (Vec3 e : {Vec3{10, 20, 30}, Vec3{350, 180, 5}, Vec3{0, 270, 0}, Vec3{80, 300, 359}}) {
        Vec3 back = eulerFromQuat(quatFromEuler(e));
        EXPECT_LT(angleBetween(quatFromEuler(back), quatFromEuler(e)), 0.01f) << e.x << " " << e.y << " " << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0);
            EXPECT_LT(back[i], 360);
        }
    }
    expectNear(eulerFromQuat(quatFromEuler({10, 20, 30})), {10, 20, 30}, 1e-3f);
}

TEST(Maths, TransformsAndTheirInverses) {
    Transform t{{1, 2, 3}, quatFromEuler({0, 90, 0}), {2, 2, 2}};
    // Scale, then turn, then move: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (3, 2, 3).
    expectNear(t.transformPoint({0, 0, 1}), {3, 2, 3});
    expectNear(t.inverseTransformPoint(t.transformPoint({0.3f, -1, 4})), {0.3f, -1, 4});
    Transform round = decompose(t.matrix());
    expectNear(round.position, t.position);
    expectNear(round.scale, t.scale);
    Transform mirrored{{0, 0, 0}, identityQuat(), {-1, 1, 1}};
    // A mirror can be split into rotation and scale in more than one way, so a mapped point is
    // compared, not the parts.
    expectNear(decompose(mirrored.matrix()).transformPoint({1, 2, 3}), {-1, 2, 3});
    Transform orbit{{1, 0, 0}};
    rotateAround(orbit, {0, 0, 0}, kUp, 90);
    expectNear(orbit.position, {0, 0, -1});
}

TEST(Maths, SmoothDampArrivesWithoutOvershoot) {
    float v = 0, x = 0;
    float highest = 0;
    // 300 steps of 1/60 s are 5 s, ten times the smoothing time, enough to settle within 0.001.
    for (int i = 0; i < 300; ++i) {
        x = smoothDamp(x, 10, v, 0.5f, 1 / 60.0f);
        highest = std::max(highest, x);
    }
    EXPECT_NEAR(x, 10, 1e-3f);
    EXPECT_LE(highest, 10);
    float av = 0;
    EXPECT_NEAR(deltaAngle(smoothDampAngle(350, 10, av, 0.1f, 1.0f), 10), 0, 0.5f);  // through 0, not back round
}

TEST(Maths, HalvesRoundToEven) {
    EXPECT_EQ(roundHalfEven(2.5f), 2);
    EXPECT_EQ(roundHalfEven(3.5f), 4);
    // -0.5 lies halfway between -1 and 0, and 0 is the even one.
    EXPECT_EQ(roundToIntHalfEven(-0.5f), 0);
    EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(repeat(-0.25f, 1), 0.75f);
}

}  // namespace
}  // namespace vesk
