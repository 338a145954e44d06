// The built saloon and lorry: every reference point the lessons read, the demonstration geometry, and an origin that
// rests on the ground.

#include "content/cars/car_rig.h"

#include <gtest/gtest.h>

#include "test_ground.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk::testing {
namespace {

// Both cars go through the same checks, while the comparison with VeskVehicle's constants at the
// end is for the saloon alone.
TEST(CarRigTest, EveryReferencePointIsThereAndTheSaloonDemonstrates) {
    for (auto dims : {content::CarDimensions::saloon(), content::CarDimensions::lorry()}) {
        Transform pose;
        pose.position = {0, 0, -150};
        DriveWorld drive(dims, pose);
        auto* v = drive.car->getComponent<VeskVehicle>();
        ASSERT_NE(v, nullptr);
        for (auto* p : {v->front(), v->back(), v->left(), v->right(), v->leftRealMirrorBottom(), v->frontMiddle(),
                        v->headLightLeft(), v->headLightRight(), v->steeringWheelZeroPoint(), v->rightWiperRoot(),
                        v->backLeftWheelForIndicator(), v->engineCoverLeftEdge(), v->reverseTrajectoryTrans(),
                        v->frontTrajectoryTrans(), v->sideViewCameraTrans(), v->inVehicleCameraPos()})
            EXPECT_NE(p, nullptr);
        // Stops the test on a null wheel, since the wheels' positions are dereferenced below.
        for (auto* w : v->wheels()) ASSERT_NE(w, nullptr);
        for (const char* name : {"Body", "RearMirrorLeft", "RearMirrorRight", "InVehicleCameraPos/Aim"})
            EXPECT_NE(drive.car->findPath(name), nullptr) << name;
        EXPECT_GT(v->front()->local().position.z, 2.0f) << "the front bumper lies over 2 m ahead of the origin";
        EXPECT_NEAR(glm::dot(v->direction(), drive.car->forward()), 1.0f, 1e-4f);
        // Front minus back along z gives the wheelbase as a positive number, so the axles must
        // also be the right way round.
        EXPECT_NEAR(v->frontLeftWheel()->local().position.z - v->backLeftWheel()->local().position.z, dims.wheelbase,
                    1e-4f);
        // Right minus left, so swapped wheels would give the negative of the track and fail.
        EXPECT_NEAR(v->frontRightWheel()->local().position.x - v->frontLeftWheel()->local().position.x, dims.track,
                    1e-4f);
        // The car gets two simulated seconds to settle on its wheels before its height is read.
        drive.run(2.0);
        EXPECT_NEAR(drive.position().y, 0.0f, 0.01f) << "the origin rests on the ground";
    }
    auto saloon = content::CarDimensions::saloon();
    EXPECT_NEAR(saloon.wheelbase, VeskVehicle::WheelBase, 1e-5f);
    // Circumference from the radius: the constant must fit the built wheel if distance driven and
    // wheel turns are to agree.
    EXPECT_NEAR(2 * kPi * saloon.wheelRadius, VeskVehicle::kWheelCircumference, 1e-5f);
}

}  // namespace
}  // namespace vesk::testing
