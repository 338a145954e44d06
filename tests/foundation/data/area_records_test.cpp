/*
 * Checks the records that describe lesson areas: conversion between an area's frame and the world,
 * zones and corners worked out from dimensions, lookup by lesson and licence, and reading from
 * JSON. Most tests fill a record by hand and compare it with numbers that follow from its fields.
 * Some results are kept from the first reading, such as an area's frame and the bend's width, so
 * the fields they rest on must be set before the first call.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "foundation/data/data_loading.h"
#include "foundation/data/math_utils.h"

namespace vesk {
namespace {

// Compares each axis by itself, so a failure names the one that is off; the tolerance takes up
// rounding in the rotations.
void expectNear(Vec3 a, Vec3 b, const std::string& what = "") {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(AreaFrame, ConvertsBetweenTheAreaAndTheWorld) {
    EnvData area;
    area.pivot.position = {10, 0, 5};
    area.pivot.rotation = {0, 90, 0};
    // A yaw of 90 degrees turns +z into +x, so (0, 0, 1) becomes (1, 0, 0), and the pivot (10, 0,
    // 5) makes it (11, 0, 5).
    expectNear(area.ToWorldPos({0, 0, 1}), {11, 0, 5});
    expectNear(area.ToLocalPos({11, 0, 5}), {0, 0, 1});
    // Directions are only rotated; the pivot's position must not be added.
    expectNear(area.ToWorldDir({0, 0, 1}), {1, 0, 0});
    expectNear(area.ToLocalDir({1, 0, 0}), {0, 0, 1});

    area.pivot.position = {100, 0, 0};  // too late: the frame is fixed at the first conversion
    expectNear(area.ToWorldPos({0, 0, 1}), {11, 0, 5});

    EnvData turned;
    turned.pivot.rotation = {0, 350, 0};
    // 350 + 30 = 380, brought back to 20.
    expectNear(turned.ToWorldRot({0, 30, 0}), {0, 20, 0});
    turned.pivot.scale = {2, 2, 2};
    auto spawn = turned.ToWorld(data::Transform{{1, 0, 0}, {0, 10, 0}, {2, 2, 2}});
    // 350 + 10 is a full turn, which may come out near 0 or near 360, so the angle is compared
    // around the circle.
    EXPECT_NEAR(deltaAngle(spawn.rotation.y, 0), 0, 1e-3f) << spawn.rotation.y;
    expectNear(spawn.position, turned.ToWorldPos({1, 0, 0}));

    // A pitched area carries a yawed spawn point with it: the area's rotation applies to the local one.
    EnvData slope;
    slope.pivot.rotation = {-10, 0, 0};
    auto onSlope = slope.ToWorld(SpawnPoint{{0, 0, 0}, {0, 90, 0}});
    // Yawed by 90 degrees, the spawn point looks along the area's right. Its forward in the world
    // is therefore the area's pitch applied to kRight. Comparing directions avoids depending on
    // which Euler angles come back.
    expectNear(quatFromEuler(onSlope.rotation) * kForward, quatFromEuler({-10, 0, 0}) * kRight);

    // A plain EnvData has no zone and no camera box.
    EXPECT_FALSE(EnvData().PointIn({0, 0, 0}));
    EXPECT_EQ(EnvData().GetTopCameraData().size, Vec2(0));
}

TEST(AreaFrame, MatrixHelpers) {
    EXPECT_EQ(MathUtils::GetLocalToWorldMatrix({0, 0, 0}, {0, 0, 0}, {1, 1, 1}), Mat4(1));
    // Whole turns are taken off before the limits apply: 725 - 720 = 5, and -400 + 360 = -40,
    // which is then held at -30.
    EXPECT_FLOAT_EQ(MathUtils::ClampAngle(725, -90, 90), 5);
    EXPECT_FLOAT_EQ(MathUtils::ClampAngle(-400, -30, 30), -30);
}

TEST(YardRecords, ZonesIncludeLowerAndExcludeUpperBounds) {
    CheFangEnvData side;
    side.parkLength = 6, side.parkWidth = 2.6f, side.laneWidth = 3.5f, side.startLline = 10, side.stopLine = 4;
    DaoCheEnvData garage;
    garage.parkLength = 5.3f, garage.parkWidth = 2.4f, garage.laneWidht = 6.9f, garage.controlLineH = 6.9f;
    QuXianEnvData curve;
    curve.type = QuXianType::Right;
    struct Case {
        const char* what;
        // A reference, since a copy into EnvData would cut off the derived record and its zone
        // with it.
        const EnvData& area;
        Vec3 point;
        bool in;
    };
    // The side bay runs in x from -laneWidth to parkWidth, and forward to 10 + (10 - 4) = 16. The
    // garage ends at 6.9 + 2.4 = 9.3. In each pair the lower bound itself is in and the upper one
    // is out.
    const Case cases[] = {
        {"side parking lower x", side, {-3.5f, 0, 10}, true},
        {"side parking upper x", side, {2.6f, 0, 12}, false},
        {"side parking reaches forward by the gap between its lines", side, {0, 0, 15.99f}, true},
        {"side parking beyond it", side, {0, 0, 16}, false},
        {"garage lower z is -controlLineH", garage, {0, 0, -6.9f}, true},
        {"garage upper z", garage, {0, 0, 9.3f}, false},
        {"right curve reaches back", curve, {4, 0, -23.1f}, true},
        {"right curve not forward", curve, {4, 0, 0.1f}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.area.PointIn(c.point), c.in) << c.what;

    garage.type = DaoCheType::Left;
    EXPECT_TRUE(garage.PointIn({0, 0, -6.9f})) << "the zone does not depend on the garage's side";
    // The curve keeps its default sizes. 0.7071 is the sine of 45 degrees, and 1.7071 is one more
    // than that.
    EXPECT_NEAR(curve.width(), 3.5f + 11.5f * 1.7071068f, 1e-4f);
    EXPECT_NEAR(curve.height(), 11.5f * 0.70710677f, 1e-4f);
}

TEST(YardRecords, BayCornersAndLinesFollowTheDimensions) {
    DaoCheEnvData garage;
    garage.parkLength = 5, garage.parkWidth = 2, garage.controlLineH = 7;
    // controlLineH plus half the bay's width, 7 + 1, and the same distance on the other side.
    EXPECT_FLOAT_EQ(garage.TopStopLineZ(), 8);
    EXPECT_FLOAT_EQ(garage.BottomStopLineZ(), -8);
    auto rect = garage.GetWorldParkRect();
    // Entries 0 and 2 are opposite corners: the bay runs from x 0 to its length 5 and reaches half
    // its width to each side in z.
    expectNear(rect[0], {0, 0, -1});
    expectNear(rect[2], {5, 0, 1});

    garage.type = DaoCheType::Left;
    auto frontLeft = garage.GetCorner(ParkCorner::FrontLeft, 0.2f);
    // A left garage lies towards -x. Its corner at (0, 0, 1) is moved outwards by half of the
    // given 0.2 on both axes.
    expectNear(frontLeft.position, {0.1f, 0, 1.1f});
    expectNear(frontLeft.rotation, {0, 180, 0});
    auto backLeft = garage.GetCorner(ParkCorner::BackLeft, 0.2f);
    expectNear(backLeft.position, {-5.1f, 0, 1.1f});
    expectNear(backLeft.rotation, {0, 90, 0}, "450 comes back as 90");
    expectNear(garage.GetWorldParkRect()[2], {-5, 0, -1});

    CheFangEnvData bay;
    bay.parkLength = 6, bay.parkWidth = 2;
    bay.pivot.position = {100, 0, 0};
    // Local x runs from 0 to the width 2 and z from -3 to 3, each widened by 0.1 and then moved by
    // the pivot's 100.
    expectNear(bay.GetCorner(ParkCorner::FrontLeft, 0.2f).position, {99.9f, 0, 3.1f});
    expectNear(bay.GetCorner(ParkCorner::FrontRight, 0.2f).position, {102.1f, 0, 3.1f});
    // BackLeft lies on the same x side as FrontRight, and BackRight on that of FrontLeft.
    expectNear(bay.GetCorner(ParkCorner::BackLeft, 0.2f).position, {102.1f, 0, -3.1f});
    expectNear(bay.GetCorner(ParkCorner::BackRight, 0.2f).position, {99.9f, 0, -3.1f});
    // A value outside the enumeration gives a zero position, without the pivot's 100 added.
    expectNear(bay.GetCorner(static_cast<ParkCorner>(7), 0.2f).position, {0, 0, 0});

    SingleSideBridgeEnvData bridge;
    bridge.startEndDistance = 5, bridge.slopLength = 1, bridge.bridgeLength = 4, bridge.verticalSpacing = 3;
    // The first bridge has a slope at each end, hence the 2 between the start distance and the
    // bridge's own length; the sum is 14.
    EXPECT_FLOAT_EQ(bridge.secondBridgeStartZ(), 5 + 2 + 4 + 3);
    // Start and end distance, two bridges, four slopes and the gap between the bridges: 25.
    EXPECT_FLOAT_EQ(bridge.totalLength(), 10 + 8 + 4 + 3);

    SharpBendEnvData bend;
    bend.straightRoadWidth = 4, bend.roadRadius = 10;
    float first = bend.width();
    bend.roadRadius = 20;
    EXPECT_FLOAT_EQ(bend.width(), first) << "kept from the first reading";

    PoDaoEnvData slope;
    slope.laneWidth = 4, slope.stopDistance = 12;
    auto view = slope.GetTopCameraData();
    // The view is centred half a lane width to the left. Up is -x, so seen from above the lane's
    // length runs across the picture.
    expectNear(view.pos, {-2, 0, 7});
    expectNear(view.up, {-1, 0, 0});
    EXPECT_EQ(view.size, Vec2(20, 8));
}

TEST(YardAreaAsset, ListsFallBackByLicence) {
    K2EnvData yard;
    // The checks compare addresses, so empty records will do. The lists get their sizes first
    // because resizing may move their records.
    yard.cheFang.resize(1);
    yard.quXian.resize(3);
    yard.poDao.resize(1);
    yard.emergencyStopB2.resize(1);
    EXPECT_EQ(yard.CheFang(LicenseType::C2), &yard.cheFang);
    // poDaoC2 was never filled here and its address still comes back, so a non-null list may have
    // no entries.
    EXPECT_EQ(yard.PoDao(LicenseType::C2), &yard.poDaoC2) << "the slope has no fall-back";
    EXPECT_EQ(yard.DaoChe(LicenseType::B2), nullptr);
    EXPECT_EQ(yard.EmergencyStop(LicenseType::C1), nullptr);
    EXPECT_EQ(yard.GetDefaultEnvData(LessonType::EmergencyStop), &yard.emergencyStopB2[0]);
    // Three records have indices 0 to 2; the index just past them gives null.
    EXPECT_EQ(yard.GetItemEnvData(LessonType::QuXian, 3), nullptr);
    EXPECT_EQ(yard.GetItemEnvData(LessonType::QuXian, 2), &yard.quXian[2]);
    EXPECT_EQ(yard.GetDefaultEnvData(LessonType::DaoChePrinciple), &yard.daochePrinciple);

    std::vector<std::string> errors;
    // The sink writes to a local vector, so it is removed before the test ends.
    int sink = log::addErrorSink([&](std::string_view l) { errors.emplace_back(l); });
    // This lesson gives null without logging anything. The two errors below come from SimulateETC
    // and from the SharpBend spawn point, in that order.
    EXPECT_EQ(yard.GetDefaultEnvData(LessonType::WuXiang), nullptr);
    EXPECT_EQ(yard.GetDefaultEnvData(LessonType::SimulateETC), nullptr);
    EXPECT_EQ(yard.GetSpawnPoint(LessonType::SharpBend, 0).position, Vec3(0));
    log::removeErrorSink(sink);
    EXPECT_EQ(errors, (std::vector<std::string>{"Unsupported lesson: SimulateETC", "Unsupported lesson: SharpBend"}));
}

TEST(YardAreaAsset, ReadsFromItsFile) {
    auto yard = data::parseData<K2EnvData>(R"({
        "daoChe": [{"pivot": {"position": [1, 0, 2], "rotation": [0, 90, 0]}, "parkLength": 5.3, "type": "Left"}],
        "emergencyStopB2": [{"roadWidth": 7.5, "roadLength": 60}],
        "wuxiang": [{"position": [3, 0, 4]}]
    })",
                                           "yard.json");
    ASSERT_EQ(yard.daoChe.size(), 1u);
    EXPECT_EQ(yard.daoChe[0].type, DaoCheType::Left);
    EXPECT_FLOAT_EQ(yard.daoChe[0].parkLength, 5.3f);
    // The yaw read from the file turns (0, 0, 1) into (1, 0, 0), and the pivot (1, 0, 2) is added.
    expectNear(yard.daoChe[0].ToWorldPos({0, 0, 1}), {2, 0, 2});
    EXPECT_FLOAT_EQ(yard.emergencyStopB2[0].roadLength, 60);
    expectNear(yard.wuxiang[0].position, {3, 0, 4});
}

TEST(AreaFiles, RoadPracticeAndCarRecordsReadTheirOwnFields) {
    auto road = data::parseData<K3EnvData>(R"({
        "streetTurnLeft": {"pivot": {"position": [0, 0, 100]}, "roadWidth": 3.5, "length": 30,
                           "intersectionWidth": 12, "intersectionHeight": 10},
        "shoolArea": {"roadWidth": 7, "length": 50}
    })",
                                           "road.json");
    // With the pivot at z 100 the point is 35 ahead, past the length of 30 but within the
    // crossing's further 10. There the zone is wider than the 3.5 of the road.
    EXPECT_TRUE(road.streetTurnLeft.PointIn({-6, 0, 135}));
    // Just inside the width of 7 to the left and the length of 50 ahead.
    EXPECT_TRUE(road.GetEnvData(LessonType::SchoolArea)->PointIn({-6.9f, 0, 49}));

    auto practice = data::parseData<BasicPracticeEnvData>(
        R"({"xie60ParkingLeft": {"FrontLeft": [1, 0, 2]}, "backParkingRight": {"parkLength": 5.3}})", "practice.json");
    expectNear(practice.xie60ParkingLeft.FrontLeft, {1, 0, 2});
    EXPECT_FLOAT_EQ(practice.backParkingRight.parkLength, 5.3f);

    auto config = data::parseData<VehicleConfig>(R"({"Mass": 1350, "driveType": "FrontWheelDrive"})", "car.json");
    EXPECT_FLOAT_EQ(config.Mass, 1350);
    EXPECT_EQ(config.driveType, DriveType::FrontWheelDrive);
    EXPECT_FLOAT_EQ(config.MaxSteeringWheelAngle, 520) << "what the file leaves out keeps its default";
}

TEST(RoadRecords, SectionsLieLeftOfTheKerb) {
    StreetTurnLeftEnvData left;
    left.roadWidth = 3.5f, left.length = 30, left.intersectionWidth = 12, left.intersectionHeight = 10;
    StreetTurnRightEnvData right;
    right.roadWidth = 3.5f, right.length = 30, right.intersectionWidth = 12, right.intersectionHeight = 10;
    // The kerb at x 0 is the excluded upper bound; -3.5, the full road width, is the included
    // lower one.
    EXPECT_FALSE(left.PointIn({0, 0, 5}));
    EXPECT_TRUE(left.PointIn({-3.5f, 0, 5}));
    // z 31 lies beyond the road's length, in the crossing. At this x it belongs to the left turn's
    // zone but not to the right turn's.
    EXPECT_TRUE(left.PointIn({-0.5f, 0, 31}));
    EXPECT_FALSE(right.PointIn({-0.5f, 0, 31}));

    K3EnvData road;
    EXPECT_EQ(road.GetEnvData(LessonType::SchoolArea), &road.shoolArea);
    EXPECT_EQ(road.GetEnvData(LessonType::K3Exam), nullptr);
    EXPECT_FALSE(road.PrepareDrive.PointIn({0, 0, 0}));

    K3ColliderToTrafficLight lights;
    lights.keys = {"a", "b", "c"};
    // One value fewer than there are keys, so "c" has no partner, and Get answers with an empty
    // string.
    lights.values = {"A", "B"};
    // Called by hand because the lists were not read from a file; it pairs keys and values by
    // position.
    lights.afterLoad();
    EXPECT_EQ(lights.Get("b"), "B");
    EXPECT_EQ(lights.Get("c"), "");
    // A key that is already there is refused.
    EXPECT_FALSE(lights.Add("a", "Z"));
}

}  // namespace
}  // namespace vesk
