#include "content/dev/cars_scene.h"

#include <memory>
#include <vector>

#include "content/cars/car_model.h"
#include "content/cars/car_rig.h"
#include "content/dev/engine_scene.h"
#include "content/lessons/lesson_camera_rig.h"
#include "engine/core/clock.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/scene/camera_view.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "vehicle/cameras/camera_brain_view.h"
#include "vehicle/cameras/vehicle_camera_controller.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/mirrors/reverse_trajectory2.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk::content {

namespace {

constexpr float kLineWidth = 0.15f;           // m, painted lines
constexpr float kPaintHeight = 0.015f;        // m above the asphalt
constexpr float kMaxSteerAngle = 35.0f;       // degrees of road wheel at full lock
constexpr float kSteeringWheelTurn = 520.0f;  // degrees at full lock
constexpr float kMirrorShare = 0.22f;         // of the screen's width, each mirror picture
constexpr float kMirrorAspect = 300.0f / 180.0f;

/// A parked car's controls held as they are: steering shown on the wheel and the guide lines each frame, lamps on
/// or off, mirrors live.
class HeldSteering : public scene::Component {
public:
    HeldSteering(float steer, std::unique_ptr<ReverseTrajectory2> lines, bool lit)
        : steer_(steer), lit_(lit), lines_(std::move(lines)) {}

protected:
    void start() override {
        if (auto* car = object().getComponent<VeskVehicle>()) car->RearCameraEnabled(true);
        if (auto* car = object().getComponent<VehicleController>()) {
            car->TurnOnHeadLight(lit_);
            car->breaking(lit_ ? 1.0f : 0.0f);
        }
        if (auto* wheel = object().child(kSteeringWheelObject)) {
            Vec3 e = eulerFromQuat(wheel->local().rotation);
            wheel->setLocalRotation(quatFromEuler({e.x, e.y, -steer_ * kSteeringWheelTurn}));
        }
        for (const char* name : {"WheelFrontLeft", "WheelFrontRight"})
            if (auto* w = object().child(name)) w->setLocalRotation(quatFromEuler({0, steer_ * kMaxSteerAngle, 0}));
    }
    void update() override {
        if (lines_) lines_->Update(steer_);
    }

private:
    float steer_;
    bool lit_;
    std::unique_ptr<ReverseTrajectory2> lines_;
};

/// A parking bay's lines round a car's place, so that mirrors and seat have marks to show.
void paintBay(scene::Scene& scene, Vec3 centre, Vec2 size) {
    render::MeshBuilder b;
    b.colour({0.96f, 0.96f, 0.94f, 1});
    for (float side : {-1.0f, 1.0f}) {
        b.place(Transform{centre + Vec3(side * size.x / 2, kPaintHeight, 0)});
        b.box({kLineWidth, 0.005f, size.y});
    }
    b.place(Transform{centre + Vec3(0, kPaintHeight, -size.y / 2)});
    b.box({size.x + kLineWidth, 0.005f, kLineWidth});
    auto m = std::make_shared<render::Material>();
    m->depthBias = 2;
    m->castsShadow = false;
    scene.addRoot("Bay").addComponent<render::MeshRenderer>(std::make_shared<render::Mesh>(b.take()), m, true);
}

std::unique_ptr<ReverseTrajectory2> guideLines(scene::SceneObject& car, bool forward, float lineLength) {
    return makeGuideLines(car, forward, kMaxSteerAngle, lineLength);
}

/// A screen copy of a mirror camera: it draws what the mirror picture holds, into `viewport` of the screen.
void mirrorOnScreen(scene::SceneObject& mirror, render::Rect viewport) {
    auto* source = mirror.getComponent<render::CameraView>();
    auto& copy = mirror.addChild("ScreenCopy").addComponent<render::CameraView>();
    copy.settings = source->settings;
    copy.settings.target = {};
    copy.settings.viewport = viewport;
    copy.depth = 10;
}

/// Both mirror pictures in the top corners, where the lesson screen shows them.
void mirrorCorners(scene::SceneObject& car, Vec2 screen) {
    const float w = kMirrorShare, h = kMirrorShare * screen.x / screen.y / kMirrorAspect;
    mirrorOnScreen(*car.child("RearMirrorLeft"), render::Rect{0.01f, 0.02f, w, h});
    mirrorOnScreen(*car.child("RearMirrorRight"), render::Rect{0.99f - w, 0.02f, w, h});
}

}  // namespace

void buildCarsScene(scene::Scene& scene, CarsView view) {
    buildEngineGround(scene);
    auto* overview = scene.find("MainCamera");

    auto& saloonH = buildCar(scene, "CarSaloonH", CarDimensions::saloon(), {{0, 0.02f, 0}});
    auto& saloonT = buildCar(scene, "CarSaloonT", CarDimensions::saloon(), {{-4.2f, 0.02f, 0.4f}});
    auto& lorry = buildCar(scene, "CarLorry", CarDimensions::lorry(), {{-10, 0.02f, 1.0f}});
    addSaloonLooks(saloonH, {.gate = ManualGearType::H});
    addSaloonLooks(saloonT, {.gate = ManualGearType::T, .stripe = {0.2f, 0.7f, 0.45f, 1}});
    addLorryLooks(lorry);
    for (auto* car : {&saloonH, &saloonT, &lorry}) {
        paintBay(scene, car->position(), car == &lorry ? Vec2(3.3f, 10.5f) : Vec2(2.5f, 5.5f));
    }
    // Lamps: the H saloon brakes with its lights on, the others stand dark.
    saloonH.addComponent<HeldSteering>(0.12f, guideLines(saloonH, true, 6.0f), true);
    saloonT.addComponent<HeldSteering>(-0.6f, guideLines(saloonT, false, 4.0f), false);
    lorry.addComponent<HeldSteering>(0.0f, guideLines(lorry, true, 10.0f), false);

    auto& showcar = view == CarsView::LorryOut || view == CarsView::LorrySeat ? lorry : saloonH;
    // Only the car being looked from feeds the mirror pictures.
    for (auto* car : {&saloonH, &saloonT, &lorry}) {
        for (const char* mirror : {"RearMirrorLeft", "RearMirrorRight"})
            car->child(mirror)->getComponent<render::CameraView>()->setEnabled(car == &showcar);
    }
    if (view == CarsView::Overview) {
        overview->setPose({3.5f, 3.2f, 9.5f}, lookRotation(Vec3(-4.5f, 0.7f, 0) - Vec3(3.5f, 3.2f, 9.5f)));
        return;
    }
    overview->getComponent<render::CameraView>()->setEnabled(false);

    // The ground's overview keeps the name "MainCamera"; each view is a cut.
    auto [controller, brain] = buildLessonCameraRig(scene, CameraType::OutVehicle, "ViewCamera");
    brain.brain.defaultBlend.time = 0;
    auto& body = *showcar.child("Body");
    auto& driverEye = *showcar.child("InVehicleCameraPos");
    controller.SetupCamera(driverEye, *driverEye.child("Aim"), body, body, body);
    Vec2 screen{1280, 720};
    switch (view) {
        case CarsView::SaloonOut:
        case CarsView::LorryOut: controller.SwitchTo(CameraType::OutVehicle); break;
        case CarsView::SaloonLeft:
            controller.SwitchTo(CameraType::InVehicle);
            controller.Move({1200, 0, 0});
            mirrorCorners(showcar, screen);
            break;
        case CarsView::SaloonSeat:
        case CarsView::LorrySeat:
            controller.SwitchTo(CameraType::InVehicle);
            mirrorCorners(showcar, screen);
            break;
        case CarsView::SaloonFinish: controller.SwitchToLessonFinishCamera(); break;
        case CarsView::LeftMirror:
        case CarsView::RightMirror:
            controller.SwitchTo(CameraType::InVehicle);
            brain.object().getComponent<render::CameraView>()->setEnabled(false);
            mirrorOnScreen(*showcar.child(view == CarsView::LeftMirror ? "RearMirrorLeft" : "RearMirrorRight"),
                           render::Rect{0, 0, 1, 1});
            break;
        case CarsView::Overview: break;
    }
}

}  // namespace vesk::content
