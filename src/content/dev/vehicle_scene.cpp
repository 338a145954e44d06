/*
 * Builds a ground with four drivable vehicles and one driving screen whose controls work whichever
 * vehicle is current. VehicleDriver finds the controls in the screen's document, hangs callbacks
 * on them and, once they are laid out, puts the first car in them with choose(). From then on a
 * driving control writes the current car and reports the change to VehicleStateShadow, while
 * update() reads the car back into the gauges and guide lines. Changing the vehicle moves
 * current_, the camera rig, the mirrors and the controls together.
 */
#include "content/dev/vehicle_scene.h"

#include <array>
#include <memory>
#include <vector>

#include "content/cars/car_model.h"
#include "content/cars/car_rig.h"
#include "content/dev/engine_scene.h"
#include "content/lessons/lesson_camera_rig.h"
#include "engine/assets/asset_store.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/scene/camera_view.h"
#include "engine/runtime/ui_document_view.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets/label.h"
#include "foundation/audio/car_horn_sound.h"
#include "foundation/audio/handbreak_sound.h"
#include "foundation/data/context.h"
#include "vehicle/cameras/camera_brain_view.h"
#include "vehicle/cameras/vehicle_camera_controller.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/controls/display_views.h"
#include "vehicle/controls/gauge_view.h"
#include "vehicle/controls/gear_box_view.h"
#include "vehicle/controls/hand_break_view.h"
#include "vehicle/controls/key_router.h"
#include "vehicle/controls/light_buttons.h"
#include "vehicle/controls/pedal_views.h"
#include "vehicle/controls/steering_wheel_view.h"
#include "vehicle/input/car_utils.h"
#include "vehicle/input/vehicle_state_shadow.h"
#include "vehicle/mirrors/reverse_trajectory2.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk::content {

namespace {

constexpr float kMaxSteerAngle = 35.0f;  // degrees of road wheel at full lock
constexpr float kLookDegrees = 60.0f;    // a glance over the shoulder
constexpr double kLookBackMs = 1600;     // the head turns back after this
constexpr float kForwardLines = 6.0f;    // m of guide line ahead
constexpr float kBackwardLines = 4.0f;   // m behind
constexpr float kLorryForwardLines = 10.0f;
constexpr float kCameraBlend = 0.5f;        // s from one camera to the next
constexpr float kPinchPerWheelLine = 5.0f;  // units of pinch a line of the mouse wheel stands for

/// One vehicle that can be driven, with its gearbox and its guide lines.
struct Drivable {
    Handle<scene::SceneObject> root;
    GearType gearType = GearType::Manual;
    ManualGearType gate = ManualGearType::H;
    // Owned here. Either may be null: choose() and update() test each before use.
    std::unique_ptr<ReverseTrajectory2> ahead, behind;
    std::string title;
    float wheelStop = SteeringWheelView::kMaxAngleCar;  ///< degrees the screen's wheel turns either way
};

std::unique_ptr<ReverseTrajectory2> guideLines(scene::SceneObject& car, bool forward, float lineLength) {
    return makeGuideLines(car, forward, kMaxSteerAngle, lineLength);
}

/// The screen's side of driving: every control reports here, and this writes the car and tells the bus, as the
/// lesson screen will.
class VehicleDriver : public scene::Component {
public:
    // Filled by buildVehicleScene before start() needs it. The order is the one in which the
    // Vehicle button goes round, and the first entry is driven at the start.
    std::vector<Drivable> cars;
    Handle<VehicleCameraController> cameras;

protected:
    void start() override {
        // The document view must sit on the same object. With no document the control handles stay
        // empty, laidOut() stays false and no car is chosen.
        auto* view = object().getComponent<UiDocumentView>();
        auto* doc = view ? view->document() : nullptr;
        if (!doc) return;
        root_ = &doc->root();
        auto& r = doc->root();
        wheel_ = r.findByType<SteeringWheelView>();
        brake_ = r.findByType<BreakView>();
        clutch_ = r.findByType<ClutchView>();
        throttle_ = r.findByType<ThrottleView>();
        hand_ = r.findByType<HandBreakView>();
        box_ = r.findByType<GearBoxView>();
        speed_ = r.findByType<SpeedGaugeView>();
        rpm_ = r.findByType<RPMGaugeView>();
        hazard_ = r.findByType<EmergencyLight>();
        if (auto* slot = r.find("LightsCheck")) check_ = &slot->make<ShiDengYiGua>();
        for (auto* name : {"RearMirrorLeft", "RearMirrorRight"})
            if (auto* m = dynamic_cast<RearMirrorView*>(r.find(name))) mirrors_.push_back(m);
        wire();
        if (auto* panel = doc->panel()) {
            // The names bound here are the ones that tap() looks up, so a key and a click on the
            // element end in the same handler.
            router_ = std::make_unique<KeyRouter>(*panel, r);
            router_->bindTap("L", "Headlight");
            router_->bindTap("V", "Camera");
            router_->bindTap("Z", "LookLeft");
            router_->bindTap("X", "LookRight");
            router_->bindTap("B", "Vehicle");
        }
    }

    void update() override {
        float dt = Clock::main().deltaTime();
        // The controls set themselves up once laid out; the first car is put in them after that.
        if (!chosen_ && laidOut()) {
            chosen_ = true;
            choose(0);
        }
        if (router_) router_->update(dt);
        if (auto* w = wheel_.get()) w->Update(dt);
        auto* car = controller();
        if (!car) return;
        // The speed is made positive for the dial, which the rounding below also needs: adding 0.5
        // and cutting off turns 12.4 into 12 and 12.5 into 13, but would turn -12.6 into -12.
        float kmh = std::abs(car->Speed());
        if (auto* g = speed_.get()) g->setValue(kmh);
        if (auto* g = rpm_.get()) g->setValue(car->RPM());
        if (auto* text = root_ ? dynamic_cast<ui::Label*>(root_->find("SpeedText")) : nullptr)
            text->setText(fmt::format("{}", static_cast<int>(kmh + 0.5f)));
        auto& d = cars[current_];
        // One set of lines shows at a time: those behind in a backward gear, those ahead in any
        // other. Both follow the current steering angle even while hidden, so they are right as
        // soon as the gear changes.
        bool back = CarUtils::IsBackwardGear(car->gear());
        if (d.ahead) {
            d.ahead->visible(!back);
            d.ahead->Update(car->steerAngle());
        }
        if (d.behind) {
            d.behind->visible(back);
            d.behind->Update(car->steerAngle());
        }
    }

    void onDestroy() override {
        router_.reset();
        // The wheel's return swing calls back here from the tweens, which may outlive this page's objects.
        if (auto* w = wheel_.get()) w->Release();
    }

private:
    // A missing gearbox, brake or wheel counts as not laid out, and the first car is then not
    // chosen. Mirrors that were found must pass the same test, but an empty list of them passes.
    bool laidOut() const {
        for (auto* e :
             {static_cast<const ui::ElementBase*>(box_.get()), static_cast<const ui::ElementBase*>(brake_.get()),
              static_cast<const ui::ElementBase*>(wheel_.get())})
            if (!e || !e->IsInited()) return false;
        for (auto& m : mirrors_)
            if (!m || !m->IsInited()) return false;
        return true;
    }

    // Looked up afresh at each call, so callbacks set once in wire() reach whichever car is
    // current. Null when the list is empty, the car's object is gone or it has no controller.
    VehicleController* controller() const {
        if (current_ >= cars.size()) return nullptr;
        auto* o = cars[current_].root.get();
        return o ? o->getComponent<VehicleController>() : nullptr;
    }

    // Hands the controls from one vehicle to another. The old one is stopped before current_
    // moves, as controller() answers for current_. On the first call old and new are both index 0:
    // that car is braked and powered off here, then powered again further down.
    void choose(std::size_t index) {
        if (index >= cars.size()) return;
        if (auto* old = controller()) {
            old->gas(0);
            old->breaking(1);
            old->handBreak = 1;
            old->steerAngle(0);
            old->Powered(false);
        }
        for (auto& d : cars)
            for (auto* lines : {d.ahead.get(), d.behind.get()})
                if (lines) lines->visible(false);
        current_ = index;
        auto& d = cars[index];
        auto* o = d.root.get();
        // current_ has moved already, so when this vehicle is gone the next press goes on to the
        // one after it and does not stick here.
        if (!o) return;
        // Every car's mirrors draw into the same two pictures: only the driven car's may be live.
        for (auto& other : cars)
            if (auto* car = other.root ? other.root->getComponent<VeskVehicle>() : nullptr)
                car->RearCameraEnabled(&other == &d);
        if (auto* rig = cameras.get()) {
            auto& body = *o->child("Body");
            auto& eye = *o->child("InVehicleCameraPos");
            rig->SetupCamera(eye, *eye.child("Aim"), body, body, body);
            rig->SwitchTo(CameraType::InVehicle);
        }
        auto* car = controller();
        if (auto* b = box_.get()) {
            b->SetType(d.gearType, d.gate);
            b->ReStart();
        }
        if (auto* b = brake_.get()) {
            b->SetGearType(d.gearType);
            b->ReStart();
        }
        if (auto* c = clutch_.get()) {
            ui::Element* slot = c->parent();
            // The slot around the pedal is hidden, not the pedal alone, so with "none" neither
            // takes up room in the layout.
            if (slot) slot->setStyle("display", d.gearType == GearType::Manual ? "flex" : "none");
            c->ReStart();
        }
        if (auto* h = hand_.get()) h->ReStart();
        if (auto* w = wheel_.get()) {
            w->SetMaxAngle(d.wheelStop);
            w->ReStart();
        }
        // Written after the controls' restarts, so these values stand whatever the controls report
        // through their callbacks meanwhile. A manual starts in neutral with the handbrake on and
        // clutch and brake at 0; an automatic starts in park with both handbrake and brake at 1.
        if (car) {
            car->Powered(true);
            car->Started(true);
            car->gas(0);
            car->steerAngle(0);
            car->handBreak = 1;
            car->gear(d.gearType == GearType::Auto ? GearEnum::GearP : GearEnum::GearN);
            car->breaking(d.gearType == GearType::Auto ? 1.0f : 0.0f);
            // An automatic has no clutch pedal: its drive is always taken up.
            car->clutch(d.gearType == GearType::Auto ? 1.0f : 0.0f);
        }
        if (auto* b = box_.get(); b && d.gearType == GearType::Auto) b->SetGear(GearEnum::GearP, false);
        if (auto* label = root_ ? dynamic_cast<ui::Label*>(root_->find("VehicleName")) : nullptr)
            label->setText(fmt::format("换车 · {}", d.title));
        for (auto& m : mirrors_)
            if (auto* v = m.get())
                v->SetBackground(v->name() == "RearMirrorLeft" ? Context::LeftMirror() : Context::RightMirror());
    }

    // The callbacks ask for the car when they run, so they are set once and outlast every change
    // of vehicle. With no car the wheel, pedals, handbrake and gearbox still report to the shadow,
    // while the headlight button does nothing.
    void wire() {
        auto& shadow = VehicleStateShadow::Instance();
        if (auto* w = wheel_.get()) {
            w->steerWheelCallback = [this, &shadow](EventType type, float v) {
                if (type != EventType::Drag) return;
                if (auto* car = controller()) car->steerAngle(v);
                shadow.SetSteerWheel(v);
            };
            w->soundButtonPresseCallback = [&shadow] {
                shadow.SetHornPressed(true);
                if (auto* s = CarHornSound::Instance()) s->Play(true);
            };
            w->soundButtonReleaseCallback = [&shadow] {
                shadow.SetHornPressed(false);
                if (auto* s = CarHornSound::Instance()) s->Stop();
            };
            w->lightStateChangeCallback = [&shadow](TurnLightState s) { shadow.lightState(s); };
        }
        if (auto* t = throttle_.get()) {
            t->PointerDownCallbck = [this, &shadow] {
                // This comes before the gas, so that a gear is in and the handbrake is off by the
                // time the car gets power.
                assist();
                if (auto* car = controller()) car->gas(1);
                shadow.SetThrottlePressed(true);
            };
            t->PointerUpCallback = [this, &shadow] {
                if (auto* car = controller()) car->gas(0);
                shadow.SetThrottlePressed(false);
            };
        }
        if (auto* b = brake_.get()) {
            // The foot brake is written from two sides: a press or release gives 1 or 0, and
            // breakChangeCallback passes on the pedal's own value. The shadow likewise keeps the
            // press apart from the amount.
            b->PointerDownCallbck = [this, &shadow] {
                if (auto* car = controller()) car->breaking(1);
                shadow.SetBreakPressed(true);
            };
            b->PointerUpCallback = [this, &shadow] {
                if (auto* car = controller()) car->breaking(0);
                shadow.SetBreakPressed(false);
            };
            b->breakChangeCallback = [this, &shadow](float v) {
                if (auto* car = controller()) car->breaking(v);
                shadow.breakv(v);
            };
        }
        if (auto* c = clutch_.get())
            c->clutchChangeCallback = [this, &shadow](float v) {
                if (auto* car = controller()) car->clutch(v);
                shadow.clutch(v);
            };
        if (auto* h = hand_.get())
            h->pressCallback = [this, &shadow](bool pulled) {
                if (auto* car = controller()) car->handBreak = pulled ? 1.0f : 0.0f;
                shadow.handBreak(pulled);
                if (auto* s = HandbreakSound::Instance()) s->Play(pulled, false);
            };
        if (auto* b = box_.get())
            b->gearChangeCallback = [this, &shadow](GearEnum g) {
                if (auto* car = controller()) car->gear(g);
                shadow.gear(g);
            };
        auto blink = [this] {
            // Two switches share the wheel's indicators, so both are asked at each change: with
            // both on, turning the hazard light off still gives true through the other, and the
            // blinking goes on.
            bool both = (hazard_ && hazard_->isLighted()) || (check_ && check_->isLighted());
            if (auto* w = wheel_.get(); w && w->turnLight()) w->turnLight()->SetEmergencyLightEnabled(both);
        };
        if (auto* e = hazard_.get())
            e->stateChangeCallback = [blink, &shadow](bool on) {
                shadow.emergencyLightState(on);
                blink();
            };
        if (auto* c = check_.get())
            c->stateChangeCallback = [blink, &shadow](bool on) {
                shadow.shiDengYiGuaState(on);
                blink();
            };
        tap("Headlight", [this, &shadow] {
            auto* car = controller();
            if (!car) return;
            // TurnOnHeadLight reads without an argument and writes with one. The button's class is
            // then taken from the car's own answer, so the two agree after a press.
            car->TurnOnHeadLight(!car->TurnOnHeadLight());
            if (auto* e = root_ ? root_->find("Headlight") : nullptr)
                e->enableClass("headlight-on", car->TurnOnHeadLight());
            shadow.ToggleHeadlight();
        });
        tap("Camera", [this] {
            if (auto* rig = cameras.get()) rig->SwitchCamera();
        });
        tap("LookLeft", [this, &shadow] { look(-kLookDegrees), shadow.LookLeft(); });
        tap("LookRight", [this, &shadow] { look(kLookDegrees), shadow.LookRight(); });
        // Goes round the list: with four vehicles, index 3 is followed by 0. The remainder needs
        // at least one vehicle in the list.
        tap("Vehicle", [this] { choose((current_ + 1) % cars.size()); });
        dragToLookAround();
    }

    /// A finger dragged over the open view turns the camera (round the car outside, the head inside); the mouse
    /// wheel stands for a pinch and zooms the outside camera.
    void dragToLookAround() {
        auto* r = root_ ? root_->find("DrivingControls") : nullptr;
        if (!r) return;
        openView_ = r;
        // Only a press on the view itself, not on a control over it.
        handlers_ += r->on(ui::PointerEventType::Down, [this](ui::PointerEvent& e) {
            // A second finger is turned away while one is looking; otherwise it would take over
            // lookPointer_ and the first one's moves and release would be ignored.
            if (e.target != openView_.get() || looking_) return;
            looking_ = true;
            lookPointer_ = e.pointerId;
            // Capture keeps the moves and the release coming to this element when the finger
            // slides off it or over a control.
            if (auto* view = openView_.get()) view->capturePointer(e.pointerId);
        });
        handlers_ += r->on(ui::PointerEventType::Move, [this](ui::PointerEvent& e) {
            if (!looking_ || e.pointerId != lookPointer_) return;
            if (auto* rig = cameras.get()) rig->Move({e.delta.x, e.delta.y, 0});
        });
        // Shared by Up and Cancel: if a cancelled drag left looking_ true, every later press would
        // be turned away.
        auto release = [this](ui::PointerEvent& e) {
            if (!looking_ || e.pointerId != lookPointer_) return;
            looking_ = false;
            if (auto* view = openView_.get()) view->releasePointer(e.pointerId);
        };
        handlers_ += r->on(ui::PointerEventType::Up, release);
        handlers_ += r->on(ui::PointerEventType::Cancel, release);
        handlers_ += r->on(ui::PointerEventType::Wheel, [this](ui::PointerEvent& e) {
            if (auto* rig = cameras.get()) rig->Zoom(-e.delta.y * kPinchPerWheelLine);
        });
    }

    // Wires an element by name. A name that is not found is passed over, so a layout may leave a
    // button out. The click is stopped here and does not go on to the elements around the button.
    void tap(const char* name, std::function<void()> action) {
        auto* e = root_ ? root_->find(name) : nullptr;
        if (!e) return;
        handlers_ += e->on(ui::PointerEventType::Click, [action = std::move(action)](ui::PointerEvent& ev) {
            ev.stopPropagation();
            action();
        });
    }

    // The glance belongs to the driver's head, so the inside camera is brought up first and the
    // turn is put on it after. Negative is left: LookLeft sends -60.
    void look(float degrees) {
        auto* rig = cameras.get();
        if (!rig) return;
        if (rig->GetCameraType() != CameraType::InVehicle) rig->SwitchTo(CameraType::InVehicle);
        rig->OffsetRotation(degrees);
        // The timer may fire after the rig has gone, so it holds a handle, tests it and does not
        // capture this.
        Handle<VehicleCameraController> held(rig);
        if (auto* r = root_.get())
            r->schedule(
                [held] {
                    if (auto* c = held.get()) c->AutoBack();
                },
                kLookBackMs);
    }

    /// A press of the throttle first readies the car, as a learner's helper would: clutch up or brake off, first or
    /// drive from neutral or park, handbrake off.
    void assist() {
        auto* car = controller();
        if (!car) return;
        bool automatic = cars[current_].gearType == GearType::Auto;
        if (!automatic) {
            if (auto* c = clutch_.get(); c && c->value() < 1) c->SetValue(1, true);
        } else if (auto* b = brake_.get(); b && b->value() > 0) {
            b->SetValue(0, true);
        }
        if (auto* b = box_.get()) {
            GearEnum g = b->currentGear();
            // Count is handled like neutral and park. Any other gear is kept, reverse among them,
            // so the throttle does not throw the driver out of a gear already chosen.
            if (g == GearEnum::GearN || g == GearEnum::GearP || g == GearEnum::Count) {
                GearEnum to = automatic ? GearEnum::GearD : GearEnum::Gear1;
                // The lever, the car and the shadow are each told outright, so this does not rely
                // on SetGear calling gearChangeCallback.
                b->SetGear(to, true);
                car->gear(to);
                VehicleStateShadow::Instance().gear(to);
            }
        }
        // Tested first, so a handbrake that is already down is not released again at every press
        // of the throttle.
        if (auto* h = hand_.get(); h && h->isPolled()) h->SetPolled(false, true, true);
    }

    Handle<ui::Element> root_;
    Handle<ui::Element> openView_;  ///< the screen's own area, where a drag turns the camera
    Handle<SteeringWheelView> wheel_;
    Handle<BreakView> brake_;
    Handle<ClutchView> clutch_;
    Handle<ThrottleView> throttle_;
    Handle<HandBreakView> hand_;
    Handle<GearBoxView> box_;
    Handle<SpeedGaugeView> speed_;
    Handle<RPMGaugeView> rpm_;
    Handle<EmergencyLight> hazard_;
    Handle<ShiDengYiGua> check_;
    std::vector<Handle<RearMirrorView>> mirrors_;
    std::unique_ptr<KeyRouter> router_;
    Connections handlers_;
    std::size_t current_ = 0;
    bool chosen_ = false;
    bool looking_ = false;  ///< a finger is turning the camera
    // Has meaning while looking_ is true; Move, Up and Cancel from other pointers are ignored by
    // it.
    int lookPointer_ = 0;
};

}  // namespace

void buildVehicleScene(scene::Scene& scene) {
    // The ground comes first, as the next steps look up its test car and its camera by name.
    buildEngineGround(scene);
    // The ground's own test car stands at the ramp's foot; the scene brings its own three.
    if (auto* test = scene.find("TestCar")) test->destroy();
    if (auto* overview = scene.find("MainCamera")) overview->getComponent<render::CameraView>()->setEnabled(false);

    // The three saloons stand 5 m apart, at x = 1, 6 and 11, with the lorry at -5, each set down
    // from 0.02 m above zero.
    auto& saloonH = buildCar(scene, "CarSaloonH", CarDimensions::saloon(), {{6, 0.02f, -24}});
    auto& saloonT = buildCar(scene, "CarSaloonT", CarDimensions::saloon(), {{1, 0.02f, -24}});
    auto& lorry = buildCar(scene, "CarLorry", CarDimensions::lorry(), {{-5, 0.02f, -26}});
    addSaloonLooks(saloonH, {.gate = ManualGearType::H});
    addSaloonLooks(saloonT, {.gate = ManualGearType::T, .stripe = {0.2f, 0.7f, 0.45f, 1}});
    auto& saloonAuto = buildCar(scene, "CarSaloonAuto", CarDimensions::saloon(), {{11, 0.02f, -24}});
    addSaloonLooks(saloonAuto, {.automatic = true, .stripe = {0.96f, 0.65f, 0.14f, 1}});
    addLorryLooks(lorry);
    for (auto* car : {&saloonH, &saloonT, &saloonAuto, &lorry})
        tuneCar(*car, assets::AssetStore::main(), "vehicleconfigk2");

    // The ground's overview keeps the name "MainCamera".
    auto [cameras, brain] = buildLessonCameraRig(scene, CameraType::OutVehicle, "ViewCamera");
    brain.brain.defaultBlend.time = kCameraBlend;

    auto& screen = scene.addRoot("DrivingScreen");
    screen.addComponent<UiDocumentView>("ui/controls/driving.xml", "driving");
    auto& driver = screen.addComponent<VehicleDriver>();
    // The rig has no car set up yet: the first choose() gives it one and changes from the outside
    // camera to the inside one.
    driver.cameras = Handle<VehicleCameraController>(&cameras);
    driver.cars.push_back({&saloonH, GearType::Manual, ManualGearType::H, guideLines(saloonH, true, kForwardLines),
                           guideLines(saloonH, false, kBackwardLines), "小车 H 挡"});
    driver.cars.push_back({&saloonT, GearType::Manual, ManualGearType::T, guideLines(saloonT, true, kForwardLines),
                           guideLines(saloonT, false, kBackwardLines), "小车 T 挡"});
    driver.cars.push_back({&saloonAuto, GearType::Auto, ManualGearType::H, guideLines(saloonAuto, true, kForwardLines),
                           guideLines(saloonAuto, false, kBackwardLines), "小车 自动挡"});
    // The lorry differs in two values: guide lines of 10 m ahead instead of 6, and its own wheel
    // stop where the saloons keep the default kMaxAngleCar. The steering limit behind the lines is
    // 35 degrees for all four.
    driver.cars.push_back({&lorry, GearType::Manual, ManualGearType::H, guideLines(lorry, true, kLorryForwardLines),
                           guideLines(lorry, false, kBackwardLines), "大车", SteeringWheelView::kMaxAngleLorry});
}

}  // namespace vesk::content
