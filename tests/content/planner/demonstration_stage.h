#pragma once
// What a test needs to play a written demonstration on a built car as the lesson plays it: a screen that shows
// nothing where the lesson car looks for one, the program's demonstration tracks, a director bound to the car, and
// the car's own reference points and mirror picture.

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "content/planner/manoeuvre.h"
#include "engine/animation/timeline.h"
#include "engine/core/signal.h"
#include "engine/scene/world.h"
#include "foundation/data/env_data.h"
#include "vehicle/car/lesson_display.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/mirrors/rear_mirror_camera.h"
#include "vehicle/timeline/demonstration_track_types.h"
#include "vehicle/timeline/demonstration_tracks.h"

namespace vesk::testing {

/// A lesson screen that shows nothing.
struct BlankScreen : LessonDisplay {
    void ShowGuideOn(ElementType, int) override {}
    void SetSteeringWheelRotation(float) override {}
    void SetUILightState(int) override {}
    void SetPressed(ElementType, bool) override {}
    void SetHandBreak(bool) override {}
    void SetGear(int, bool) override {}
    void SetHorn() override {}
    void SetClutch(float) override {}
    void SetBreak(float) override {}
    void SetSpeedValue(float) override {}
    void SetRPGValue(float) override {}
    void SetEducationText(const std::string&) override {}
    void SetEducationTextAlpha(float) override {}
};

struct BlankScreenSource : scene::Component, LessonDisplaySource {
    LessonDisplay* lessonMainWindow() override { return &screen; }
    BlankScreen screen;
};

/// Puts the blank screen on the scene's "Launcher", where the lesson car finds its screen.
inline void addBlankScreen(scene::World& world) {
    world.activeScene().addRoot("Launcher").addComponent<BlankScreenSource>();
}

/// The world pose of a plan's start in its area.
inline Transform planStart(const EnvData& area, const planner::Plan& plan) {
    Transform pose;
    pose.position = area.ToWorldPos({plan.start.position.x, 0.0f, plan.start.position.y});
    pose.rotation = quatFromEuler(area.ToWorldRot({0.0f, plan.start.heading * kRadToDeg, 0.0f}));
    return pose;
}

/// The demonstration tracks as the program registers them; the narration plays to nobody here.
inline animation::TrackTypes demonstrationTracks() {
    animation::TrackTypes types;
    timeline::registerDemonstrationTracks(types);
    animation::TrackType narration;
    narration.name = "audio";
    types.add(narration);
    return types;
}

/// A written timeline driving `car` at `speed`, started at once; `stopped` tells that it has reached its end.
struct DemonstrationPlayer {
    DemonstrationPlayer(const nlohmann::json& timeline, VeskVehicle& car, double speed) {
        director.setTimeline(std::make_shared<animation::Timeline>(animation::Timeline::fromJson(timeline)));
        director.bind(timeline::kCarTrack, Handle<Trackable>(&car));
        director.bind(timeline::kCarUITrack, Handle<Trackable>(&car));
        director.setSpeed(speed);
        car.SetPlaySpeed(static_cast<float>(speed));  // as the lesson's demonstration passes it on
        done = director.stopped.connect([this] { stopped = true; });
        director.play();
    }
    /// One frame of 1/60 s, until the end.
    void frame() {
        if (!stopped) director.update(1.0 / 60);
    }
    /// s of the lesson's clock the whole timeline takes at its speed.
    double duration() const { return director.duration() / director.speed(); }

    animation::TrackTypes types = demonstrationTracks();
    animation::Director director{types};
    bool stopped = false;
    Connection done;
};

/// The built car's own reference point, as the examiner and the guide marks find it.
inline VehicleInterface::Point rigPoint(VeskVehicle& car, planner::CarPoint p) {
    using planner::CarPoint;
    switch (p) {
        case CarPoint::Front: return car.front();
        case CarPoint::Back: return car.back();
        case CarPoint::Left: return car.left();
        case CarPoint::Right: return car.right();
        case CarPoint::LeftMirrorBottom: return car.leftRealMirrorBottom();
        case CarPoint::FrontLeftWheel: return car.frontLeftWheel();
        case CarPoint::FrontRightWheel: return car.frontRightWheel();
        case CarPoint::BackLeftWheel: return car.backLeftWheel();
        case CarPoint::BackRightWheel: return car.backRightWheel();
    }
    return car.front();
}

/// Where the ray through the middle of the lower edge of the left mirror's picture meets level ground (area x, z),
/// from the built car's own mirror camera.
inline Vec2 mirrorPictureEdge(const scene::SceneObject& car, const EnvData& area) {
    const scene::SceneObject* mirror = car.findPath("RearMirrorLeft");
    const float half = RearMirrorCamera::kFieldOfView / 2 * kDegToRad;
    Vec3 ray = mirror->forward() * std::cos(half) - mirror->up() * std::sin(half);
    Vec3 from = mirror->position();
    Vec3 p = area.ToLocalPos(from + ray * (-from.y / ray.y));
    return {p.x, p.z};
}

}  // namespace vesk::testing
