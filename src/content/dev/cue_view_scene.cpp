/*
 * Places a car where one spoken line of an exercise falls due and looks out from its seat. The
 * yard's data supplies the area, the planner turns that into a plan, and the line's step and
 * distance give a pose in the area's own frame. The area then converts the pose to a world
 * position and rotation, at which the car is built and the camera seated.
 */
#include "content/dev/cue_view_scene.h"

#include <algorithm>
#include <numeric>

#include "content/cars/car_rig.h"
#include "content/grounds/car_yard.h"
#include "content/planner/curve.h"
#include "content/planner/narrow_road.h"
#include "content/planner/right_angle_turn.h"
#include "content/planner/side_parking.h"
#include "content/planner/slope.h"
#include "content/planner/timeline_writer.h"
#include "content/planner/tunnel.h"
#include "engine/core/log.h"
#include "engine/render/scene/camera_view.h"
#include "foundation/data/data_asset_loaders.h"

namespace vesk::content {

namespace {
constexpr float kSettle = 0.02f;       // m the car is lifted over the ground
constexpr float kSeatLookDown = 6.0f;  // degrees
}  // namespace

// `cue` counts from zero in the order of hearing and is clamped to the lines there are: of four
// lines, -1 picks the first and 9 the last.
void openCueView(scene::Scene& scene, assets::AssetStore& store, CueItem item, int cue) {
    auto data = readRecord<K2EnvData>(store, "k2envdata");
    buildCarYard(scene, data);
    const CarDimensions dims = CarDimensions::saloon();
    const auto car = planner::CarShape::of(dims);
    planner::Plan plan;
    // Stays null when the yard has no record for the item, which the check after the switch
    // catches.
    const EnvData* area = nullptr;
    std::optional<RampProfile> ramp;
    switch (item) {
        case CueItem::Tunnel:
            if (data.tunnelDriving.empty()) break;
            area = &data.tunnelDriving[0];
            plan = planner::planTunnel(data.tunnelDriving[0], car);
            break;
        case CueItem::Slope:
            if (data.poDao.empty()) break;
            area = &data.poDao[0];
            plan = planner::planSlope(data.poDao[0], car);
            ramp = RampProfile{data.poDao[0].laneLength};
            break;
        case CueItem::SideParking:
            if (data.cheFang.empty()) break;
            area = &data.cheFang[0];
            plan = planner::planSideParking(data.cheFang[0], car);
            break;
        case CueItem::NarrowRoad:
            if (data.narrowRoad.empty()) break;
            area = &data.narrowRoad[0];
            plan = planner::planNarrowRoad(data.narrowRoad[0], car);
            break;
        case CueItem::LeftCurve:
        case CueItem::RightCurve: {
            auto type = item == CueItem::LeftCurve ? QuXianType::Left : QuXianType::Right;
            // Testing area as well as the type keeps the first record of the wanted side and
            // passes over later ones.
            for (const auto& r : data.quXian)
                if (r.type == type && !area) {
                    area = &r;
                    plan = planner::planCurve(r, car, dims.driverEye.x);
                }
            break;
        }
        case CueItem::LeftTurn:
        case CueItem::RightTurn: {
            auto type = item == CueItem::LeftTurn ? ZhiJiaoType::Left : ZhiJiaoType::Right;
            for (const auto& r : data.zhiJiao)
                if (r.type == type && !area) {
                    area = &r;
                    plan = planner::planRightAngleTurn(r, car);
                }
            break;
        }
    }
    auto& eye = scene.addRoot("MainCamera");
    eye.addComponent<render::CameraView>().settings.fieldOfView = 55;
    // An empty plan must stop here, since order.size() - 1 below would wrap round at zero.
    if (!area || plan.cues.empty()) {
        log::error("cue view: the yard has no such item");
        return;
    }
    // The lines in the order they are heard.
    auto s = planner::schedule(plan);
    // Indices are sorted and not the cues, because s.cues and plan.cues share their numbering.
    // Times of 5, 2 and 9 give the order 1, 0, 2, so cue 0 picks plan.cues[1].
    std::vector<std::size_t> order(plan.cues.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](auto a, auto b) { return s.cues[a] < s.cues[b]; });
    const planner::Cue& line =
        plan.cues[order[std::min<std::size_t>(static_cast<std::size_t>(std::max(cue, 0)), order.size() - 1)]];
    const auto& step = plan.steps[static_cast<std::size_t>(line.step)];
    // Starts from the pose listed for the line's step. Only a Move step carries the car further,
    // by the line's event distance, or by nothing if it has none.
    planner::CarPose pose = plan.poses()[static_cast<std::size_t>(line.step)];
    if (step.kind == planner::Step::Kind::Move)
        pose = plan.advance(pose, step.move, plan.eventDistance(line).value_or(0));
    log::info("cue view: {}", line.text);

    // Only the slope sets a ramp; every other item counts as flat, with height 0.
    auto heightAt = [&](planner::CarPose p, float along) { return ramp ? ramp->height(p.toArea({0, along}).y) : 0.0f; };
    const float front = heightAt(pose, dims.wheelbase / 2), back = heightAt(pose, -dims.wheelbase / 2);
    // Heights are taken half a wheelbase ahead and behind, and a raised nose gives a negative
    // pitch. With a 3 m wheelbase and the front 0.3 m higher, it is about -5.7 degrees.
    const float pitch = -std::atan2(front - back, dims.wheelbase) * kRadToDeg;
    // The pose is flat, so its y becomes the area's z, and the height is the mean of both ends
    // plus the lift.
    Vec3 at = area->ToWorldPos({pose.position.x, (front + back) / 2 + kSettle, pose.position.y});
    Quat rotation = quatFromEuler(area->ToWorldRot({pitch, pose.heading * kRadToDeg, 0}));
    auto& body = buildCar(scene, "TestCar", dims, Transform{at, rotation});
    seatEye(eye, body, dims, kSeatLookDown);
}

}  // namespace vesk::content
