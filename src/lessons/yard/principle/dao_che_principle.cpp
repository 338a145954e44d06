/*
 * Plays the reversing demonstration by placing the lesson car on authored paths. The education
 * part binds the timeline's index-value track to the scene's "VehicleAnimator", whose
 * UpdateIndexValue picks a path and calls moveAlong. That hands the position to the vehicle
 * controller and leaves the heading in curDir_, which the applyRotation task passes on at the next
 * physics step. The lesson class itself sets up the area, the cameras and the screen.
 */
#include "lessons/yard/principle/dao_che_principle.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/physics/vehicle_controller.h"
#include "vehicle/timeline/demonstration_track_types.h"

namespace vesk {

// --- The car on its paths ---

void DaoChePrincipleVehicle::start() {
    // The paths are copied here, so a container that the scene changes after start() no longer
    // affects the motion.
    oneHandSpline_ = oneHandContainer;
    halfCircleSpline_ = halfCircleContainer;
    circleSpline_ = circleContainer;
    rotation_ = applyRotation();
}

void DaoChePrincipleVehicle::onDestroy() {
    // The task loops without end and uses this object's members, so it is stopped before anything
    // else is torn down.
    rotation_.stop();
    oneHandSpline_.reset();
    halfCircleSpline_.reset();
    circleSpline_.reset();
}

const std::optional<animation::Spline>& DaoChePrincipleVehicle::path(int index) const {
    // The function returns a reference, so the empty result must outlive the call.
    static const std::optional<animation::Spline> none;
    switch (index) {
        case 0: return oneHandSpline_;
        case 1: return halfCircleSpline_;
        case 2: return circleSpline_;
        default: return none;
    }
}

void DaoChePrincipleVehicle::UpdateIndexValue(int index, float value) {
    // The base receives each index, even one outside 0 to 2, which then moves nothing.
    timeline::IndexValue::UpdateIndexValue(index, value);
    if (index >= 0 && index <= 2) moveAlong(path(index), value);
    log::info("index {}, value {}", index, value);
}

void DaoChePrincipleVehicle::moveAlong(const std::optional<animation::Spline>& path, float t) {
    auto* car = Context::vehicle.get();
    auto* controller = car ? car->controller() : nullptr;
    // A path with fewer than two knots has no stretch to follow; the car then stays where it is.
    if (!controller || !path || path->knots().size() < 2) return;
    Vec3 at = path->position(t);
    Vec3 tangent = path->tangent(t);
    // Backwards along the path: the car looks against the way it goes.
    curDir_ = lookRotation(-tangent, path->up(t));
    // The path point is the rear axle, so the origin goes 1.311801 m ahead of it along the
    // heading. With the axle at x = 2 and the car facing +x, the origin is at x = 3.311801.
    Vec3 origin = at + curDir_ * kForward * kRearAxleToOrigin;
    // The controller keeps its own height; the path's height is ignored.
    origin.y = controller->position().y;
    controller->position(origin);
    isRotationDirty_ = true;
}

Task<> DaoChePrincipleVehicle::applyRotation() {
    for (;;) {
        // The wait stands first so that the continue below also passes through it. Otherwise the
        // loop would spin without giving up control whenever there is no new heading.
        co_await PhysicsStep();
        auto* car = Context::vehicle.get();
        auto* controller = car ? car->controller() : nullptr;
        if (!controller || !isRotationDirty_) continue;
        // Position and heading reach the car in the same step.
        controller->moveRotation(curDir_);
        // Several track updates between two physics steps leave one turn to make, to the latest
        // heading.
        isRotationDirty_ = false;
    }
}

// --- Demonstration ---

DaoChePrincipleEducation::DaoChePrincipleEducation(scene::SceneObject* eduRoot, SpawnPoint spawnPoint,
                                                   AssetRef timeline)
    : K2Education(eduRoot, spawnPoint, std::move(timeline), 0, nullptr) {
    Init();
}

void DaoChePrincipleEducation::LoadAndBingTimeline(std::shared_ptr<const animation::Timeline> asset) {
    K2Education::LoadAndBingTimeline(asset);
    auto* d = timeline();
    auto* world = scene::World::current();
    auto* animator = world ? world->find("VehicleAnimator") : nullptr;
    auto* target = animator ? animator->getComponent<DaoChePrincipleVehicle>() : nullptr;
    // If the animator or its component is absent, the timeline stays loaded but this binding is
    // skipped.
    if (!asset || !d || !target) return;
    for (const auto& track : asset->tracks())
        if (track.type == timeline::kIndexValueTrack) d->bind(track.type, Handle<Trackable>(target));
}

// --- Lesson ---

DaoChePrinciple::DaoChePrinciple(const LaunchData& launchData)
    : K2(launchData, LessonType::DaoChePrinciple, Chapter::K2) {}

void DaoChePrinciple::OnCreated() {
    K2::OnCreated();
    // Points into the yard data and does not own it. Without yard data curEnv is not set here,
    // which is why Start and ReStart test it.
    if (const auto* yard = envData()) curEnv = &yard->daochePrinciple;
    if (auto* car = Context::vehicle.get()) car->RearCameraEnabled(false);
    // The paths are watched from outside the car.
    if (auto* camera = cameraController.get()) camera->SwitchTo(CameraType::OutVehicle);
}

void DaoChePrinciple::Start() {
    K2::Start();
    if (curEnv) cameraViews().PlaceTopView(curEnv->GetTopCameraData(), true);
}

void DaoChePrinciple::ReStart() {
    K2::ReStart();
    // Placed again after the base restart, with the same data as in Start.
    if (curEnv) cameraViews().PlaceTopView(curEnv->GetTopCameraData(), true);
}

SubLessonPtr DaoChePrinciple::CreateEducation(const EnvData*) {
    auto part = std::make_unique<DaoChePrincipleEducation>(eduRoot.get(), spawnPoint, timelineAsset());
    return part;
}

void DaoChePrinciple::CreateUIConfig() {
    K2::CreateUIConfig();
    uiConfig->showMinimapIcon = false;
    uiConfig->showSceneViewIcon = false;
    uiConfig->showSwitchCamera = false;
    uiConfig->showRearMirrorUI = false;
    uiConfig->showEduPlaySpeedBtn = true;
}

}  // namespace vesk
