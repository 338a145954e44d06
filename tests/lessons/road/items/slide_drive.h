#pragma once
// A car slid along a route of the town's road map, without physics: its middle follows a smooth path through the
// given points at a set speed, its front and back points 2.3 m ahead and behind along the path's tangent, and the
// learner's acts (looks, brake, signal, a light's change, a new speed) fire as the middle passes their places.
// The examiner under test runs once a frame after the car has moved, as a mode part runs it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/grounds/town/road_network_file.h"
#include "content/grounds/town/town_scene.h"
#include "engine/animation/spline.h"
#include "engine/assets/asset_store.h"
#include "engine/core/clock.h"
#include "engine/core/enum_names.h"
#include "engine/core/task.h"
#include "engine/scene/scene_object.h"
#include "lessons/road/base/item_examiner.h"
#include "lessons/road/network/road_data.h"
#include "source_assets.h"
#include "vehicle/car/vehicle_interface.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk::testing {

constexpr double kFrame = 1.0 / 30;  // s; coarse, as the drives need no finer
constexpr float kHalfLength = 2.3f;  // m from the middle to the front and back points

class SlideCar : public VehicleInterface {
public:
    void place(Vec3 middle, Vec3 heading) {
        heading = glm::normalize(Vec3(heading.x, 0, heading.z));
        frontPoint.setPosition(middle + heading * kHalfLength);
        backPoint.setPosition(middle - heading * kHalfLength);
    }
    float speedKmh = 0;
    scene::SceneObject frontPoint{"PivotFront"}, backPoint{"PivotBack"};
    Point front() override { return &frontPoint; }
    Point back() override { return &backPoint; }
    Point left() override { return nullptr; }
    Point right() override { return nullptr; }
    Vec3 direction() override { return directionBetween(back(), front()); }
    Point leftRealMirrorBottom() override { return nullptr; }
    Point frontMiddle() override { return nullptr; }
    Point headLightLeft() override { return nullptr; }
    Point headLightRight() override { return nullptr; }
    Point steeringWheelZeroPoint() override { return nullptr; }
    float speed() override { return speedKmh; }
    Point frontLeftWheel() override { return nullptr; }
    Point frontRightWheel() override { return nullptr; }
    Point backLeftWheel() override { return nullptr; }
    Point backRightWheel() override { return nullptr; }
    Point rightWiperRoot() override { return nullptr; }
    Point backLeftWheelForIndicator() override { return nullptr; }
    Point engineCoverLeftEdge() override { return nullptr; }
    void SetHeadLightVisible(bool) override {}
    void SetBreakLightVisible(bool) override {}
};

/// What the learner does as the car's middle passes a place; a drive's acts are listed in route order.
struct Act {
    enum Kind { LookLeft, LookRight, Brake, SignalLeft, SignalRight, SignalOff, Light, Speed };
    float at;  ///< m along the route
    Kind kind;
    float value = 0;  ///< km/h for Speed; the light's state for Light
};

inline Act light(float at, TrafficLightState s) {
    return {at, Act::Light, static_cast<float>(s)};
}

/// A quarter circle from `from` heading `in` to the side `turn` (+1 right, -1 left) of radius `r`, in `n` points.
inline std::vector<Vec3> arc(Vec3 from, Vec3 in, int turn, float r, float degrees = 90, int n = 9) {
    in = glm::normalize(in);
    const Vec3 side = glm::cross(kUp, in) * static_cast<float>(turn);  // right of travel for turn +1
    const Vec3 centre = from + side * r;
    std::vector<Vec3> out;
    for (int i = 1; i <= n; ++i) {
        float a = degrees * kDegToRad * static_cast<float>(i) / static_cast<float>(n);
        out.push_back(centre - side * (r * std::cos(a)) + in * (r * std::sin(a)));
    }
    return out;
}

/// The town's road map, read from its data file as the town scene does.
struct TownMap {
    TownMap() {
        assets::AssetStore store(VESK_SOURCE_ASSETS);
        content::fillRoadData(content::parseRoadNetwork(store.readJson(content::kRoadNetworkPath)), map);
    }
    scene::SceneObject object{"RoadData"};
    RoadData& map = object.addComponent<RoadData>();
};

struct SlideDrive : ::testing::Test {
    SlideDrive() {
        Scheduler::main().setNow(0);
        Clock::main().reset();
        VehicleStateShadow::Instance().lightState(TurnLightState::Off);
    }
    ~SlideDrive() override {
        Scheduler::main().clear();
        VehicleStateShadow::Instance().lightState(TurnLightState::Off);
    }

    /// Drives `route` at `kmh`, firing `acts` in order, until the examiner finishes or the route ends. Returns the
    /// codes raised, in order, by name.
    std::vector<std::string> drive(ItemExaminer& examiner, const std::vector<Vec3>& route, float kmh,
                                   std::vector<Act> acts) {
        std::vector<std::string> codes;
        examiner.kouFenCallback = [&](K3KouFen code, int points) {
            EXPECT_EQ(points, 100);
            codes.emplace_back(enumName(code));
        };
        finished = false;
        examiner.finishCallback = [this] { finished = true; };
        const auto path = animation::Spline::fromPoints(route, false);
        car.speedKmh = kmh;
        std::size_t next = 0;
        auto& bus = VehicleStateShadow::Instance();
        for (float s = 0; s <= path.length() && !finished; s += car.speedKmh / 3.6f * static_cast<float>(kFrame)) {
            const float t = path.tAtDistance(s);
            car.place(path.position(t), path.tangent(t));
            for (; next < acts.size() && acts[next].at <= s; ++next) {
                const Act& a = acts[next];
                switch (a.kind) {
                    case Act::LookLeft: bus.LookLeft(); break;
                    case Act::LookRight: bus.LookRight(); break;
                    case Act::Brake:
                        bus.SetBreakPressed(true);
                        bus.SetBreakPressed(false);
                        break;
                    case Act::SignalLeft: bus.lightState(TurnLightState::Left); break;
                    case Act::SignalRight: bus.lightState(TurnLightState::Right); break;
                    case Act::SignalOff: bus.lightState(TurnLightState::Off); break;
                    case Act::Light: examiner.SetTrafficLightState(static_cast<TrafficLightState>(a.value)); break;
                    case Act::Speed: car.speedKmh = a.value; break;
                }
            }
            now += kFrame;
            Clock::main().beginFrame(kFrame);
            Scheduler::main().setNow(now);
            Scheduler::main().runFrame();
            examiner.Update();
            if (car.speedKmh <= 0) break;
        }
        return codes;
    }

    TownMap town;
    SlideCar car;
    bool finished = false;
    double now = 0;
};

}  // namespace vesk::testing
