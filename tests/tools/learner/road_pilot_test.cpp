// The model learner's road driving on the driving developer scene's open ground: it moves off, holds its speed,
// takes a bend to the left without running wide, does what the route asks where it asks it, and stands at the
// route's end, with a manual and an automatic gearbox.

#include <gtest/gtest.h>

#include "drive/driver.h"
#include "engine/scene/scene_object.h"
#include "learner/road_pilot.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/input/vehicle_state_shadow.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk {
namespace {

constexpr int kFramesASecond = 60;
constexpr float kFrame = 1.0f / kFramesASecond;

class Screen : public learner::TouchScreen {
public:
    explicit Screen(drive::Driver& driver) : driver_(driver) {}
    ui::Element* find(std::initializer_list<std::string_view> path) override { return driver_.findVisible(path); }
    void touch(ui::PointerAction action, int finger, Vec2 point) override { driver_.finger(action, finger, point); }

private:
    drive::Driver& driver_;
};

TEST(RoadPilot, FollowsARouteWithABendAtRoadSpeedAndStandsAtItsEnd) {
    drive::Driver driver{app::LaunchOptions{}};
    Screen screen{driver};
    ASSERT_TRUE(driver.run("scene vehicle").value("ok", false));
    driver.step(10);
    for (auto [name, taps] : {std::pair{"CarSaloonH", 0}, std::pair{"CarSaloonAuto", 2}}) {
        for (int i = 0; i < taps; ++i) driver.run("tap #Vehicle");
        driver.step(2);
        auto& body = *driver.app().world().activeScene().find(name);
        auto* controller = body.getComponent<VehicleController>();
        ASSERT_TRUE(controller) << name;
        const Vec3 start = body.position(), ahead = body.forward(), left = -body.right();
        learner::RoadPlan plan;
        plan.points = {start, start + ahead * 60.0f};
        // A quarter circle of 13 m to the left, then 15 m on.
        const Vec3 centre = start + ahead * 60.0f + left * 13.0f;
        for (int i = 1; i <= 12; ++i) {
            float a = 1.5708f * static_cast<float>(i) / 12;
            plan.points.push_back(centre - left * (13 * std::cos(a)) + ahead * (13 * std::sin(a)));
        }
        plan.points.push_back(plan.points.back() + left * 15.0f);
        plan.acts = {
            {5, learner::RoadAct::SignalLeft}, {10, learner::RoadAct::LookLeft}, {15, learner::RoadAct::Brake}};
        int looks = 0, brakes = 0;
        auto& bus = VehicleStateShadow::Instance();
        Connection l = bus.lookLeftCallback.connect([&] { ++looks; });
        Connection b = bus.breakPressedCallback.connect([&](bool pressed) { brakes += pressed ? 1 : 0; });

        learner::Hands hands(screen);
        learner::RoadPilot pilot(hands, plan, controller->Config() ? controller->Config()->MaxSteerAngle : 35.0f, 2.6f);
        float fastest = 0;
        for (int i = 0; i < 60 * kFramesASecond && !pilot.done(); ++i) {
            pilot.update(body.position(), body.forward(),
                         glm::dot(controller->rigidbody()->body().velocity(), body.forward()), kFrame);
            driver.step(1);
            fastest = std::max(fastest, controller->Speed());
        }
        EXPECT_TRUE(pilot.done()) << name << ": " << pilot.where();
        EXPECT_LT(pilot.worstOffset(), 0.8f) << name << ": " << pilot.where();
        // The scene's ground holds the car to a walking pace; the town's road lets it reach its cruise.
        EXPECT_GT(fastest, 8.0f) << name;
        EXPECT_LT(fastest, 25.0f) << name;
        EXPECT_EQ(hands.signalState(), TurnLightState::Left) << name;
        EXPECT_EQ(looks, 1) << name;
        if (std::string_view(name) == "CarSaloonH") EXPECT_GE(brakes, 1) << name;
        EXPECT_TRUE(hands.problem().empty()) << hands.problem();
        hands.signal(TurnLightState::Off);
        hands.letGo();
        driver.step(5);
    }
}

}  // namespace
}  // namespace vesk
