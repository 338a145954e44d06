// The written reverse-parking demonstrations played on the built car, as the lesson plays them: the car ends parked
// where the plan says at every offered speed, each line is spoken as its mark meets the car, and the controls
// differ as the gearboxes do.

#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "../cars/test_ground.h"
#include "content/planner/reverse_parking.h"
#include "content/planner/timeline_writer.h"
#include "demonstration_stage.h"
#include "engine/animation/timeline.h"
#include "parking_records.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/input/vehicle_state_shadow.h"
#include "vehicle/mirrors/rear_mirror_camera.h"
#include "vehicle/timeline/demonstration_track_types.h"
#include "vehicle/timeline/demonstration_tracks.h"

namespace vesk::testing {
namespace {

using namespace planner;

/// The area laid somewhere else in the world and turned, so that only the area frame can make the numbers agree.
DaoCheEnvData placed(DaoCheEnvData env) {
    env.pivot.position = {6.0f, 0.0f, -70.0f};
    env.pivot.rotation = {0.0f, 90.0f, 0.0f};
    return env;
}

/// The saloon unpowered at the plan's start, turning at the reverse-parking lock.
struct ParkingDemo : DriveWorld {
    ParkingDemo(const DaoCheEnvData& area, const Plan& plan)
        : DriveWorld(content::CarDimensions::saloon(), planStart(area, plan)) {
        addBlankScreen(world);
        vehicle = car->getComponent<VeskVehicle>();
        VehicleStateShadow::Instance().Reset();
        vehicle->SetMode(VehicleMode::Edu);
        vehicle->MaxSteerAngle(kReverseParkingLock);
        run(0.5);
    }
    /// The car's origin and heading in the area, from the physics body.
    CarPose pose(const DaoCheEnvData& area) {
        Vec3 p = area.ToLocalPos(position());
        Vec3 forward = area.ToLocalDir(controller->rigidbody()->body().pose().forward());
        return {{p.x, p.z}, std::atan2(forward.x, forward.z)};
    }
    VeskVehicle* vehicle = nullptr;
};

struct Played {
    CarPose end;
    std::vector<std::pair<std::string, Vec2>> heard;  // each line with where the car's point was as it began
    /// For each line, where the middle of the left mirror picture's lower edge met the ground (area x, z).
    std::vector<Vec2> mirrorEdge;
};

/// Plays the timeline at `speed`, 60 frames a second, until the director stops.
Played play(const DaoCheEnvData& area, const Plan& plan, const nlohmann::json& json, double speed) {
    ParkingDemo demo(area, plan);
    DemonstrationPlayer player(json, *demo.vehicle, speed);

    // The lines in time order, and the car point each one is about.
    std::vector<std::pair<double, const Cue*>> lines;
    auto s = schedule(plan);
    for (std::size_t i = 0; i < plan.cues.size(); ++i) lines.push_back({s.cues[i], &plan.cues[i]});
    std::sort(lines.begin(), lines.end(), [](auto& a, auto& b) { return a.first < b.first; });
    Played out;
    std::size_t next = 0;
    demo.run(player.duration() + 5, 60, [&](double) {
        if (player.stopped) return;
        player.frame();
        while (next < lines.size() && player.director.time() >= lines[next].first) {
            Vec3 p = area.ToLocalPos(rigPoint(*demo.vehicle, lines[next].second->event.point)->position());
            out.heard.push_back({lines[next].second->text, {p.x, p.z}});
            out.mirrorEdge.push_back(mirrorPictureEdge(*demo.car, area));
            ++next;
        }
    });
    EXPECT_TRUE(player.stopped) << "the demonstration stops at its end";
    out.end = demo.pose(area);
    return out;
}

TEST(DemonstrationRunTest, TheCarEndsWhereThePlanSaysAtEveryOfferedSpeed) {
    auto records = parkingRecords();
    struct Case {
        std::size_t record;
        GearType gearbox;
        double speed;
    };
    for (auto c : {Case{0, GearType::Manual, 1.0}, Case{1, GearType::Auto, 2.0}, Case{2, GearType::Manual, 0.75}}) {
        DaoCheEnvData area = placed(records[c.record]);
        Plan plan = planReverseParking(area, CarShape::of(content::CarDimensions::saloon()));
        Played played = play(area, plan, writeTimeline(plan, c.gearbox), c.speed);
        CarPose expected = plan.end();
        EXPECT_LT(glm::distance(played.end.position, expected.position), 0.05f)
            << "record " << c.record << " at " << c.speed << "x";
        EXPECT_NEAR(std::remainder(played.end.heading - expected.heading, 2 * kPi), 0.0f, 0.01f);

        // Each mark is met as its line begins, give or take what one frame moves the car.
        const float oneFrame = static_cast<float>(Pace{}.forwardSpeed * 1.5 * c.speed / 60) + 0.01f;  // m
        std::size_t k = 0;
        std::vector<const Cue*> sorted;
        auto s = schedule(plan);
        std::vector<std::size_t> order(plan.cues.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](auto a, auto b) { return s.cues[a] < s.cues[b]; });
        ASSERT_EQ(played.heard.size(), order.size());
        for (std::size_t i : order) {
            const Cue& cue = plan.cues[i];
            Vec2 edge = played.mirrorEdge[k];
            Vec2 at = played.heard[k++].second;
            if (cue.event.kind != CueEvent::Kind::PointCrosses) continue;
            EXPECT_NEAR(cue.event.alongX ? at.x : at.y, cue.event.value, oneFrame) << cue.text;
            // A control line that the learner is told to watch in the left mirror lies at the picture's lower edge
            // as the line begins (the lines across the lane are the control lines).
            if (cue.event.point == CarPoint::LeftMirrorBottom && !cue.event.alongX) {
                float line = cue.event.value > 0 ? area.TopStopLineZ() : area.BottomStopLineZ();
                EXPECT_NEAR(edge.y, line, oneFrame + kLineWidth / 2) << cue.text << " at record " << c.record;
            }
        }
    }
}

TEST(DemonstrationRunTest, TheGearboxesShowTheirOwnLeverAndPedals) {
    auto env = parkingRecords()[0];
    Plan plan = planReverseParking(env, CarShape::of(content::CarDimensions::saloon()));
    auto timeline = [&](GearType g) { return animation::Timeline::fromJson(writeTimeline(plan, g)); };
    struct Case {
        GearType gearbox;
        float firstGear, clutchAtAStop, brakeSlider;
    };
    for (auto c : {Case{GearType::Manual, 1, 0, 0}, Case{GearType::Auto, 8, 1, 1}}) {
        auto t = timeline(c.gearbox);
        const animation::Track* controls = nullptr;
        for (const auto& track : t.tracks())
            if (track.type == "carUI") controls = &track;
        ASSERT_NE(controls, nullptr);
        std::set<float> gears;
        for (const auto& clip : controls->clips) gears.insert(clip.curves.at("gear").evaluate(0));
        EXPECT_EQ(gears, (std::set<float>{c.firstGear, -1})) << "forward and reverse only";
        // At the first stop, past the top control line, the car stands with the brake down.
        auto s = schedule(plan);
        double atStop = 0;
        for (std::size_t i = 0; i < plan.steps.size(); ++i)
            if (plan.steps[i].kind == Step::Kind::Hold && plan.steps[i].hold.required) {
                atStop = s.steps[i].start + 0.1;
                break;
            }
        for (const auto& clip : controls->clips) {
            if (atStop < clip.start || atStop >= clip.end()) continue;
            EXPECT_EQ(clip.curves.at("carBreakUI").evaluate(0), 1);
            EXPECT_EQ(clip.curves.at("clutch").evaluate(0), c.clutchAtAStop);
            EXPECT_EQ(clip.curves.at("carBreak").evaluate(0), c.brakeSlider);
        }
    }
}

TEST(DemonstrationRunTest, OnlyTheStopsTheItemAsksForLastLongEnoughToCount) {
    // A stop rounds to whole seconds and 2 counts as a stay: the stands to turn the wheel stay under 1.5 s, however
    // long the lines around them.
    for (const auto& env : parkingRecords()) {
        Plan plan = planReverseParking(env, CarShape::of(content::CarDimensions::saloon()));
        auto s = schedule(plan);
        for (std::size_t i = 1; i < plan.steps.size(); ++i) {
            const Step& step = plan.steps[i];
            if (step.kind != Step::Kind::Hold) continue;
            double length = s.steps[i].end - s.steps[i].start;
            if (step.hold.required)
                EXPECT_GE(length, 0.6) << "stop " << i;
            else
                EXPECT_LT(length, 1.5) << "stand " << i;
        }
    }
}

TEST(DemonstrationRunTest, TheLearnersRouteStopsWhereTheItemAsks) {
    auto env = parkingRecords()[1];
    Plan plan = planReverseParking(env, CarShape::of(content::CarDimensions::saloon()));
    LearnerRoute route = writeRoute(plan);
    std::vector<int> stops;
    for (std::size_t i = 0; i < route.legs.size(); ++i)
        if (route.legs[i].stopAfter) stops.push_back(static_cast<int>(i));
    ASSERT_EQ(stops.size(), 5u) << "two above and below the garage, two in it, one at the end";
    EXPECT_EQ(route.legs[static_cast<std::size_t>(stops[0])].gear, GearIntent::Forward);
    EXPECT_EQ(route.legs[static_cast<std::size_t>(stops[0]) + 1].gear, GearIntent::Reverse);
    EXPECT_LT(glm::distance(route.legs.back().to.position, plan.end().position), 1e-4f);
    for (std::size_t i = 0; i + 1 < route.legs.size(); ++i)
        EXPECT_LT(glm::distance(route.legs[i].to.position, route.legs[i + 1].from.position), 1e-4f) << "leg " << i;
}

}  // namespace
}  // namespace vesk::testing
