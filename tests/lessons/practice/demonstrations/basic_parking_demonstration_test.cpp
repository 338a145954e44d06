// The six basic parking demonstrations are the planner's own for the car park's records; each keeps the car clear
// of the bays beside its own, and played on the built car at the offered speeds it leaves the car perfectly in its
// bay.
//
// Run with VESK_WRITE_TIMELINES=1 to write them afresh after a change to the planner or the car park's records.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "../../../content/cars/test_ground.h"
#include "../../../content/planner/demonstration_stage.h"
#include "content/planner/basic_parking.h"
#include "content/planner/timeline_writer.h"
#include "engine/animation/timeline.h"
#include "engine/core/enum_names.h"
#include "foundation/data/data_asset_loaders.h"
#include "lessons/practice/basic/basic_practice.h"
#include "source_assets.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/input/vehicle_state_shadow.h"
#include "vehicle/timeline/demonstration_track_types.h"
#include "vehicle/timeline/demonstration_tracks.h"

namespace vesk::testing {
namespace {

using namespace planner;

// Plans the six parking lessons from the source assets and tests the plans in three ways. The car
// park record, the catalogue's spawn point and the saloon's outline go into each plan. One test
// sweeps the car along it beside parked neighbours, one compares the timelines written from it
// with the stored ones or rewrites them, and one plays it on a simulated car and grades where that
// stops. All of them read through one asset store, built on first use and kept for the whole run.
assets::AssetStore& store() {
    static assets::AssetStore s(VESK_SOURCE_ASSETS);
    return s;
}

BasicPracticeEnvData carPark() {
    return readRecord<BasicPracticeEnvData>(store(), "basicpracticeenvdata");
}

/// The catalogue's spawn point of a lesson, in its record's frame.
SpawnPoint spawnOf(LessonType lesson) {
    auto catalogue = store().readJson(store().pathOf("lessondata"));
    for (const auto& e : catalogue["basicPractice"])
        if (e["lesson"] == std::string(enumName(lesson))) {
            auto p = e["spawnPoint"]["position"];
            return {{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()}, {}};
        }
    // This failure does not stop the caller: the test goes on with a default spawn point, so later
    // failures for the same lesson may just follow from this one.
    ADD_FAILURE() << "no catalogue entry for " << enumName(lesson);
    return {};
}

// Taken from the same dimensions as the car built in playDemonstration, so the planned outline and
// the driven car agree in size.
const CarShape kSaloon = CarShape::of(content::CarDimensions::saloon());

Plan planOf(LessonType lesson, const BasicPracticeEnvData& areas) {
    return planBasicParking(lesson, areas, spawnOf(lesson), kSaloon);
}

bool inside(const std::array<Vec2, 4>& q, Vec2 p) {
    auto cross = [&](Vec2 a, Vec2 b) { return (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y); };
    // Each value tells on which side of an edge the point lies; a point inside a convex outline is
    // on the same side of all four, whichever way the corners run. In the unit square (0.5, 0.5)
    // gives 0.5 four times, while (2, 0.5) gives 0.5 and -1 and is outside. Zero passes, so
    // touching an edge counts as inside.
    float ab = cross(q[0], q[1]), bc = cross(q[1], q[2]), cd = cross(q[2], q[3]), da = cross(q[3], q[0]);
    return (ab >= 0 && bc >= 0 && cd >= 0 && da >= 0) || (ab <= 0 && bc <= 0 && cd <= 0 && da <= 0);
}

/// The outline of a car parked in the bay `shift` metres further along the aisle.
std::array<Vec2, 4> parkedBeside(const std::array<Vec2, 4>& bay, float shift) {
    Vec2 centre = (bay[0] + bay[1] + bay[2] + bay[3]) * 0.25f + Vec2{0, shift};
    // The first two corners are the front ones, so this points from the back edge to the front at
    // twice the length, which atan2 ignores. Heading 0 is along the aisle.
    Vec2 front = bay[0] + bay[1] - bay[2] - bay[3];
    CarPose pose{centre, std::atan2(front.x, front.y)};
    auto body = kSaloon.body();
    return {pose.toArea(body[0]), pose.toArea(body[1]), pose.toArea(body[2]), pose.toArea(body[3])};
}

TEST(BasicParkingPlanTest, TheCarKeepsClearOfTheCarsBesideAndEndsInTheMiddle) {
    auto areas = carPark();
    struct Case {
        LessonType lesson;
        float pitch;  // m along the aisle from one bay to the next
    };
    const float angledPitch = areas.xie60ParkingRight.FrontRight.z - areas.xie60ParkingRight.FrontLeft.z;
    for (auto c : {Case{LessonType::BackParkingRight, areas.backParkingRight.parkWidth},
                   Case{LessonType::BackParkingLeft, areas.backParkingLeft.parkWidth},
                   Case{LessonType::SideParkingRight, areas.sideParkingRight.parkLength},
                   Case{LessonType::SideParkingLeft, areas.sideParkingLeft.parkLength},
                   Case{LessonType::Xie60ParkingRight, angledPitch}, Case{LessonType::Xie60ParkingLeft, angledPitch}}) {
        Plan plan = planOf(c.lesson, areas);
        auto bay = basicParkingBay(c.lesson, areas);
        // One car on each side of the bay. The side bays use their length as the pitch, so there
        // the neighbours stand ahead and behind.
        const std::array<std::array<Vec2, 4>, 2> beside{parkedBeside(bay, c.pitch), parkedBeside(bay, -c.pitch)};
        auto poses = plan.poses();
        int touches = 0;
        for (std::size_t i = 0; i < plan.steps.size(); ++i) {
            const Step& step = plan.steps[i];
            if (step.kind != Step::Kind::Move) continue;
            // Measured from the step's own starting pose every 5 cm: a move of 0.12 m is looked at
            // after 0, 0.05 and 0.1 m.
            for (float d = 0; d <= step.move.length; d += 0.05f) {
                CarPose pose = plan.advance(poses[i], step.move, d);
                auto body = kSaloon.body();
                std::array<Vec2, 4> ours{pose.toArea(body[0]), pose.toArea(body[1]), pose.toArea(body[2]),
                                         pose.toArea(body[3])};
                // Corners are tried both ways, since a neighbour's corner can enter our side while
                // none of ours is inside it.
                for (const auto& other : beside)
                    for (std::size_t k = 0; k < 4; ++k)
                        if (inside(other, ours[k]) || inside(ours, other[k])) ++touches;
            }
        }
        EXPECT_EQ(touches, 0) << enumName(c.lesson) << ": the car runs into a car parked beside";
        Vec2 centre = (bay[0] + bay[1] + bay[2] + bay[3]) * 0.25f;
        EXPECT_LT(glm::distance(plan.end().position, centre), 0.05f) << enumName(c.lesson);
    }
}

TEST(BasicParkingPlanTest, TheAssetsHoldThePlannersDemonstrations) {
    // Only the variable's presence counts: setting it to 0 or to nothing also rewrites the files.
    const bool write = std::getenv("VESK_WRITE_TIMELINES") != nullptr;
    auto areas = carPark();
    auto catalogue = store().readJson(store().pathOf("lessondata"));
    for (const auto& e : catalogue["basicPractice"]) {
        auto lesson = enumFromName<LessonType>(e["lesson"].get<std::string>());
        ASSERT_TRUE(lesson.has_value());
        Plan plan = planOf(*lesson, areas);
        auto keys = e["timeline"].get<std::vector<std::string>>();
        ASSERT_EQ(keys.size(), 2u) << "manual, then automatic";
        for (std::size_t i = 0; i < 2; ++i) {
            auto json = writeTimeline(plan, i == 0 ? GearType::Manual : GearType::Auto);
            // Holds in write mode too, so a new timeline needs its key in the store before it can
            // be written.
            ASSERT_TRUE(store().hasKey(keys[i])) << keys[i];
            if (write) {
                std::ofstream(store().root() / store().pathOf(keys[i])) << json.dump(1) << '\n';
                continue;
            }
            // Compares parsed values, not text, so indentation does not matter but a changed
            // number does.
            EXPECT_TRUE(store().readJson(store().pathOf(keys[i])) == json) << keys[i] << " is stale: write it afresh";
        }
    }
}

/// The car park moved onto the flat part of the test ground.
BasicPracticeEnvData onTheFlat(BasicPracticeEnvData areas) {
    for (EnvData* a :
         std::initializer_list<EnvData*>{&areas.backParkingRight, &areas.backParkingLeft, &areas.sideParkingRight,
                                         &areas.sideParkingLeft, &areas.xie60ParkingRight, &areas.xie60ParkingLeft}) {
        // Moving the pivot carries along what is recorded relative to it. `areas` is a copy, so
        // the caller's record keeps its place.
        a->pivot.position.z -= 150;
    }
    return areas;
}

/// Plays the lesson's demonstration on the built saloon, from its spawn point, and grades where it stops.
CarInParking playDemonstration(LessonType lesson, const BasicPracticeEnvData& areas, GearType gearbox, double speed) {
    const EnvData& area = *areas.GetEnvData(lesson);
    Plan plan = planOf(lesson, areas);
    SpawnPoint start = area.ToWorld(spawnOf(lesson));
    Transform pose;
    pose.position = start.position;
    pose.rotation = quatFromEuler(start.rotation);
    DriveWorld demo(content::CarDimensions::saloon(), pose, "vehicleconfigbasicpractice");
    addBlankScreen(demo.world);
    auto* vehicle = demo.car->getComponent<VeskVehicle>();
    // This instance is shared by the whole process, so state left by the previous demonstration is
    // dropped before the car is used.
    VehicleStateShadow::Instance().Reset();
    vehicle->SetMode(VehicleMode::Edu);
    // The lock stays the car's own, as in the lesson.
    demo.run(0.5);

    DemonstrationPlayer player(writeTimeline(plan, gearbox), *vehicle, speed);
    // Runs three seconds beyond the timeline, leaving the player time to reach its end before the
    // car is graded.
    demo.run(player.duration() + 3, 60, [&](double) { player.frame(); });
    EXPECT_TRUE(player.stopped) << "the demonstration stops at its end";
    auto corners = bayCorners(lesson, areas);
    // Count is not a grade, so a lesson without a bay fails the caller's comparison with
    // PerfectIn.
    if (!corners) return CarInParking::Count;
    Parking bay((*corners)[0], (*corners)[1], (*corners)[2], (*corners)[3]);
    return Parking::IsCarInParking(vehicle, &bay);
}

TEST(BasicParkingDemonstrationTest, EachEndsPerfectlyInItsBay) {
    auto areas = onTheFlat(carPark());
    struct Case {
        LessonType lesson;
        GearType gearbox;
        double speed;
    };
    // Every bay is driven once, and between them the runs take in both gearboxes and the speeds
    // 0.75, 1 and 2, though not every combination.
    for (auto c : {Case{LessonType::BackParkingRight, GearType::Auto, 1.0},
                   Case{LessonType::BackParkingLeft, GearType::Manual, 2.0},
                   Case{LessonType::SideParkingRight, GearType::Auto, 0.75},
                   Case{LessonType::SideParkingLeft, GearType::Auto, 1.0},
                   Case{LessonType::Xie60ParkingRight, GearType::Auto, 2.0},
                   Case{LessonType::Xie60ParkingLeft, GearType::Manual, 1.0}})
        EXPECT_EQ(playDemonstration(c.lesson, areas, c.gearbox, c.speed), CarInParking::PerfectIn)
            << enumName(c.lesson) << " at " << c.speed << "x";
}

}  // namespace
}  // namespace vesk::testing
