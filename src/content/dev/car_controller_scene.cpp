/*
 * Sets up a development scene in which the arrow keys drive one saloon through the stand-alone
 * CarController. The car is built like a lesson car and then stripped of the components that would
 * drive it too. A component on the page object hands the car's body and wheels to the controller
 * at start, feeds it eased key axes each frame, steps it at the fixed rate, and afterwards places
 * the chase camera.
 */
#include "content/dev/car_controller_scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "content/cars/car_model.h"
#include "content/cars/car_rig.h"
#include "content/dev/engine_scene.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/physics/scene/rigidbody.h"
#include "engine/render/scene/camera_view.h"
#include "engine/runtime/ui_document_view.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/panel.h"
#include "engine/ui/widgets/label.h"
#include "foundation/loading/loading.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/controller/car_controller.h"
#include "vehicle/physics/vehicle_controller.h"
#include "vehicle/physics/wheel_controller.h"

namespace vesk::content {

namespace {

using controller::CarController;

constexpr float kMaxThrottle = 0.1f;          // of the pedal's travel, either way
// A full press from 0 takes a third of a second, and a swing from -1 to 1 two thirds.
constexpr float kAxisRate = 3;                // axis units a second, to and from a held key
constexpr Vec3 kChaseOffset{0, 2.6f, -7.5f};  // m behind and above the car, in its frame
constexpr Vec3 kChaseAim{0, 1.0f, 4.0f};      // m ahead of it that the camera looks at

/// The gear as the lever shows it: N, R or its number.
std::string gearName(controller::GearEnum gear) {
    switch (gear) {
        case controller::GearEnum::N: return "N";
        case controller::GearEnum::R: return "R";
        // The number is the enumerator's value plus one, so value 0 reads as "1".
        default: return std::to_string(static_cast<int>(gear) + 1);
    }
}

/// An axis from two keys, eased toward -1, 0 or 1 as they are held.
struct KeyAxis {
    const char* negative;
    const char* positive;
    bool down[2] = {false, false};
    float value = 0;

    void key(const std::string& name, bool pressed) {
        if (name == negative) down[0] = pressed;
        if (name == positive) down[1] = pressed;
    }
    void advance(float dt) {
        float target = (down[1] ? 1.0f : 0.0f) - (down[0] ? 1.0f : 0.0f);
        float step = kAxisRate * dt;
        // The min and max stop the value at the target: with dt 0.02 the step is 0.06, so 0.96
        // goes to 1 and not to 1.02.
        value = target > value ? std::min(target, value + step) : std::max(target, value - step);
    }
};

class TestCarController : public scene::Component {
public:
    TestCarController(Handle<scene::SceneObject> car, Handle<scene::SceneObject> eye) : car_(car), eye_(eye) {}

protected:
    void start() override {
        Loading::Hide();
        auto* car = car_.get();
        auto* rigid = car ? car->getComponent<physics::Rigidbody>() : nullptr;
        if (!rigid) {
            log::error("TestCarController: the car has no body");
            return;
        }
        controller::Parameters p;
        p.wheelDriveType = controller::WheelDriveMode::AWD;
        p.rigid = &rigid->body();
        // The names are the endings that buildCar() puts after "WheelCollider" and "Wheel", so
        // they must match its spelling; the back wheels go to RL and RR.
        const std::array<std::pair<const char*, controller::Wheel*>, 4> wheels{
            {{"FrontLeft", &p.FL}, {"FrontRight", &p.FR}, {"BackLeft", &p.RL}, {"BackRight", &p.RR}}};
        for (auto [name, wheel] : wheels) {
            auto* mount = car->child(std::string("WheelCollider") + name);
            auto* collider = mount ? mount->getComponent<physics::WheelColliderComponent>() : nullptr;
            if (!collider) {
                log::error("TestCarController: the car has no wheel {}", name);
                return;
            }
            wheel->collider = &collider->wheel();
            wheel->transform = car->child(std::string("Wheel") + name);
        }
        // Made only once the body and all four wheel colliders are found; update() and
        // fixedUpdate() do nothing while it is null. It comes before the document lookup, so a
        // missing page costs the keys and the readout but not the simulation.
        carController_ = std::make_unique<CarController>(p);
        auto* view = object().getComponent<UiDocumentView>();
        auto* doc = view ? view->document() : nullptr;
        if (!doc) return;
        readout_ = Handle<ui::Element>(doc->root().find("Readout"));
        if (auto* panel = doc->panel()) {
            keys_ += panel->keyDown.connect([this](const ui::KeyInput& k) { key(k.key, true); });
            keys_ += panel->keyUp.connect([this](const ui::KeyInput& k) { key(k.key, false); });
        }
    }

    void update() override {
        if (!carController_) return;
        float dt = Clock::main().deltaTime();
        horizontal_.advance(dt);
        vertical_.advance(dt);
        carController_->inputs->steerInput = std::clamp(horizontal_.value, -1.0f, 1.0f);
        // The axis itself still runs to 1, so after a long press the throttle stays at 0.1 for 0.3
        // s while the axis falls back from 1 to 0.1.
        carController_->inputs->throttleInput = std::clamp(vertical_.value, -kMaxThrottle, kMaxThrottle);
        carController_->Update();
        if (auto* label = dynamic_cast<ui::Label*>(readout_.get()))
            label->setText(fmt::format("{:.1f} km/h   {} 挡   {:.0f} 转/分   油门 {:.2f}   转向 {:.2f}",
                                       carController_->speed, gearName(carController_->currentGear),
                                       carController_->engineRPM, carController_->throttleInput,
                                       carController_->steerInput));
    }

    void fixedUpdate() override {
        if (carController_) carController_->FixedUpdate();
    }

    void lateUpdate() override {
        auto* car = car_.get();
        auto* eye = eye_.get();
        if (!car || !eye) return;
        // Both points are fixed in the car's frame, so the camera follows its turns without lag.
        // On level ground it looks down about 8 degrees: 1.6 m over 11.5 m.
        Vec3 at = car->position() + car->rotation() * kChaseOffset;
        Vec3 aim = car->position() + car->rotation() * kChaseAim;
        eye->setPose(at, lookRotation(aim - at));
    }

private:
    void key(const std::string& name, bool pressed) {
        horizontal_.key(name, pressed);
        vertical_.key(name, pressed);
    }

    Handle<scene::SceneObject> car_, eye_;
    std::unique_ptr<CarController> carController_;
    KeyAxis horizontal_{"Left", "Right"};
    KeyAxis vertical_{"Down", "Up"};
    Handle<ui::Element> readout_;
    // The key handlers capture this. As the last member, the connections are destroyed first,
    // before the axes that the handlers write to.
    Connections keys_;
};

/// The built car without the lesson car's parts, so that only the stand-alone model drives its body and wheels.
void keepOnlyTheBody(scene::SceneObject& car) {
    // Takes null, so a part the car lacks is passed over. The rigid body and the wheel colliders
    // are left in place because TestCarController::start() needs them.
    auto drop = [](scene::Component* c) {
        if (!c) return;
        c->setEnabled(false);
        c->destroy();
    };
    drop(car.getComponent<VeskVehicle>());
    drop(car.getComponent<VehicleController>());
    for (auto* name : {"FrontLeft", "FrontRight", "BackLeft", "BackRight"})
        if (auto* mount = car.child(std::string("WheelCollider") + name)) drop(mount->getComponent<WheelController>());
}

}  // namespace

void buildTestCarControllerScene(scene::Scene& scene) {
    buildEngineGround(scene);
    if (auto* braked = scene.find("TestCar")) braked->destroy();  // the ground's own car; this one drives alone
    // The car's origin is level with the bottom of its tyres, so 0.02 starts them 2 cm above
    // height zero.
    auto& car = buildCar(scene, "StandAloneCar", CarDimensions::saloon(), Transform{{-6, 0.02f, -14}, identityQuat()});
    addSaloonLooks(car);
    keepOnlyTheBody(car);
    auto* eye = scene.find("MainCamera");
    auto& page = scene.addRoot("TestCarController");
    // The view and the controller component share one object, since start() looks for the document
    // on its own object.
    page.addComponent<UiDocumentView>("ui/dev/test_car_controller.xml", "TestCarController");
    page.addComponent<TestCarController>(Handle<scene::SceneObject>(&car), Handle<scene::SceneObject>(eye));
}

}  // namespace vesk::content
