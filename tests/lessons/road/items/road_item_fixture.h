#pragma once
// The road items' examiners on the town's own road map, with no physics: a fake car slid along an item's lane by
// hand, the driver-input bus worked as the screen would, and frames of time for the 3 s counts and the timers.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../framework/fake_car.h"
#include "content/grounds/town/road_network_file.h"
#include "content/grounds/town/town_scene.h"
#include "engine/assets/asset_store.h"
#include "engine/core/clock.h"
#include "engine/core/task.h"
#include "engine/scene/scene_object.h"
#include "lessons/road/base/k3_examer.h"
#include "lessons/road/network/road_data.h"
#include "source_assets.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk::testing {

inline constexpr double kFrame = 1.0 / 60;  // s
inline constexpr float kOuterLane = 5.65f;  // m right of the centre line
inline constexpr float kInnerLane = 2.0f;
inline constexpr float kHalfLength = 2.0f;  // m from the fake car's middle to its front and back points
inline constexpr float kHalfWidth = 0.9f;   // m to its side points

class RoadItemTest : public ::testing::Test {
public:
    RoadItemTest() : map(mapObject.addComponent<RoadData>()) {
        assets::AssetStore store(VESK_SOURCE_ASSETS);
        content::fillRoadData(content::parseRoadNetwork(store.readJson(content::kRoadNetworkPath)), map);
        VehicleStateShadow::Instance().Reset();
        Scheduler::main().setNow(0);
    }
    ~RoadItemTest() override {
        Scheduler::main().clear();
        VehicleStateShadow::Instance().Reset();
    }

    /// Builds an examiner on the map with the fake car and collects what it reports.
    template <class Examiner>
    std::unique_ptr<Examiner> make(bool isExam = true) {
        auto e = std::make_unique<Examiner>(&car, &map, isExam);
        e->kouFenCallback = [this](K3KouFen code, int points) {
            codes.push_back(code);
            EXPECT_EQ(points, K3Examer::kPoints);
        };
        e->finishCallback = [this] { ++finished; };
        return e;
    }

    /// Puts the car with its middle `along` m past the item's start (negative: before it), `across` m right of
    /// the centre line, nose in the item's direction of travel.
    void place(LessonType lesson, float along, float across, float speedKmh = 20) {
        const StartEnd* item = map.getStartEnd(lesson);
        const auto& spline = map.worldSplines()[static_cast<std::size_t>(item->startSpline)];
        const bool up = item->startDir == LaneDir::Uplane;
        const float len = spline.length();
        const float start = up ? spline.distanceAt(item->startT) : len - spline.distanceAt(item->startT);
        const float d = std::clamp(start + along, 0.0f, len);
        const float t = spline.tAtDistance(up ? d : len - d);
        const Vec3 dir = spline.tangent(t) * (up ? 1.0f : -1.0f);
        const Vec3 right = getNormal(dir, kUp);
        const Vec3 middle = spline.position(t) + right * across;
        car.frontPoint.setPosition(middle + dir * kHalfLength);
        car.backPoint.setPosition(middle - dir * kHalfLength);
        car.rightPoint.setPosition(middle + right * kHalfWidth);
        car.leftPoint.setPosition(middle - right * kHalfWidth);
        car.speedKmh = speedKmh;
    }

    /// Runs frames of time, `examiner` updated in each, the car slid `metresPerSecond` along the item.
    template <class Examiner>
    void run(Examiner& examiner, double seconds, LessonType lesson = LessonType::Invalid, float* along = nullptr,
             float across = 0, float metresPerSecond = 0) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            now_ += kFrame;
            Clock::main().beginFrame(kFrame);
            Scheduler::main().setNow(now_);
            Scheduler::main().runFrame();
            if (along) {
                *along += metresPerSecond * static_cast<float>(kFrame);
                place(lesson, *along, across, car.speedKmh);
            }
            examiner.Update();
        }
    }

    VehicleStateShadow& bus() { return VehicleStateShadow::Instance(); }

    scene::SceneObject mapObject{"RoadData"};
    RoadData& map;
    FakeCar car;
    std::vector<K3KouFen> codes;
    int finished = 0;

private:
    double now_ = 0;
};

}  // namespace vesk::testing
