#include "content/dev/lesson_screen_scene.h"

#include <memory>

#include "content/cars/car_model.h"
#include "content/cars/car_rig.h"
#include "content/grounds/car_yard.h"
#include "content/lessons/lesson_camera_rig.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/scene/camera_view.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "foundation/data/data_asset_loaders.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/framework/lesson/lesson_main_window.h"
#include "vehicle/cameras/camera_brain_view.h"
#include "vehicle/cameras/vehicle_camera_controller.h"
#include "vehicle/car/lesson_display.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk::content {

namespace {

constexpr float kSettle = 0.02f;      // m the car is dropped onto its wheels
constexpr float kCameraBlend = 0.5f;  // s from one camera to the next
constexpr int kItemSeconds = 210;     // the count-down of a timed item
constexpr float kCaptionSeconds = 4;  // s each teaching line stays
constexpr const char* kCarConfig = "vehicleconfigk2";
constexpr float kWarningFrom = 1;   // s into the practice
constexpr float kWarningUntil = 6;  // s
constexpr const char* kWarning = "注意观察左后视镜";
constexpr ui::Colour kWarningColour{0.96f, 0.65f, 0.14f, 1};  // the theme's amber

/// Teaching lines and the control each points at, as a demonstration would give them.
struct TeachingStep {
    const char* caption;
    LessonScreen::ElementType control;
    int data;
};
constexpr TeachingStep kTeaching[] = {
    {"踩下离合，挂入倒挡", LessonScreen::ElementType::Clutch, 0},
    {"松开手刹，缓抬离合\\n车辆缓慢后退", LessonScreen::ElementType::HandBreak, 0},
    {"左后视镜下沿压到控制线，向右打满", LessonScreen::ElementType::SteerWheel, 0},
    {"开启右转向灯", LessonScreen::ElementType::TurnLight, 1},
};

/// A lesson with no item: it only sets up the screen, with every optional part switched on.
class ScreenDrillLesson : public Lesson {
public:
    ScreenDrillLesson(const LaunchData& data, SpawnPoint start, Chapter chapter)
        : Lesson(data, LessonType::DaoChe, chapter), start_(start) {}

    SpawnPoint GetSpawnPoint(int) override { return start_; }
    void CreateUIConfig() override {
        Lesson::CreateUIConfig();
        auto& c = *uiConfig;
        c.needExamMode = true;
        c.showMinimapIcon = true;
        c.minimapVisible = true;
        c.showIndicatorIcon = mode == LessonMode::Exercise;
        c.indicatorVisible = false;
        c.showRouteSelectIcon = mode != LessonMode::Education;
        c.routeSelectData = std::make_shared<RouteSelectData>(RouteSelectData{{"左侧倒车入库", "右侧倒车入库"}, {}, 0});
        c.showSpeedAndRPMPanel = true;
        c.showLeftRightLookIcon = mode != LessonMode::Education;
        c.showHeadlight = mode != LessonMode::Education;
        c.showEmergencyLightBtn = mode != LessonMode::Education;
        c.showShiDengYiGuaBtn = mode != LessonMode::Education;
        if (mode == LessonMode::Education) {
            c.gear = GearEnum::Gear1;
            c.handBreakPolled = false;
            c.clutch = 1;
        }
    }

private:
    SpawnPoint start_;
};

/// Stands where the launcher would: builds the screen's lesson, drives it every frame and feeds the screen what a
/// running lesson would.
class ScreenDrill : public scene::Component, public LessonDisplaySource {
public:
    std::shared_ptr<K2EnvData> yard;
    TopCameraData garageTop;
    Handle<VehicleCameraController> cameras;
    SpawnPoint spawn;
    LessonMode mode = LessonMode::Exercise;

    LessonDisplay* lessonMainWindow() override {
        auto* w = window();
        return w ? &w->display() : nullptr;
    }

protected:
    void start() override {
        Context::selectedChapter = Chapter::K2;
        Context::selectedMode = mode;
        Context::selectedLesson.lesson = LessonType::DaoChe;
        manager_ = std::make_unique<LessonUIManager>();
        LaunchData data{{}, manager_.get(), cameras, yard, {}, {}, {}};
        lesson_ = Lesson::Create<ScreenDrillLesson>(data, spawn, Chapter::K2);
        // The driver's seat, as a lesson starts.
        if (auto* rig = cameras.get()) rig->SwitchTo(CameraType::InVehicle);
        manager_->Init(lesson_.get());
        lesson_->Start();
    }

    void update() override {
        if (!lesson_ || !manager_) return;
        lesson_->Update();
        manager_->Update();
        auto* w = window();
        if (!w) return;
        elapsed_ += Clock::main().deltaTime();
        auto* car = Context::vehicle.get();
        if (auto* c = car ? car->controller() : nullptr) {
            w->SetSpeedValue(std::abs(c->Speed()));
            w->SetRPGValue(c->RPM());
        }
        if (mode == LessonMode::Exercise) {
            if (!scored_) {
                scored_ = true;
                w->SetScore(lesson_->examData().currentPoint);
                // The top view over the garage and the side view of the wheel, as reverse parking shows them.
                lesson_->cameraViews().PlaceTopView(garageTop, true);
                lesson_->cameraViews().ShowSideView(true);
            }
            w->SetCountDown(kItemSeconds - static_cast<int>(elapsed_));
            // A warning comes and goes, as an item raises one when the car nears a line.
            bool warned = elapsed_ >= kWarningFrom && elapsed_ < kWarningUntil;
            if (warned != warned_) {
                warned_ = warned;
                if (warned)
                    w->ShowAndSetAttentionText(kWarning, kWarningColour);
                else
                    w->HideAttentionText();
            }
            return;
        }
        auto step = static_cast<std::size_t>(elapsed_ / kCaptionSeconds);
        if (step == std::size(kTeaching) && !finished_) {
            // The demonstration is over: the finish popup, as the lesson shows it.
            finished_ = true;
            w->HideEducationText();
            lesson_->OnEduFinished();
        }
        if (step < std::size(kTeaching) && step != shownStep_) {
            shownStep_ = step;
            w->SetEducationText(kTeaching[step].caption);
            w->ShowGuideOn(kTeaching[step].control, kTeaching[step].data);
        }
    }

    void onDestroy() override {
        if (lesson_) lesson_->Release();
        world().deferDestroy(std::move(lesson_));
        world().deferDestroy(std::move(manager_));
    }

private:
    LessonMainWindow* window() const {
        return manager_ ? dynamic_cast<LessonMainWindow*>(manager_->GetWindow(WindowType::MainWindow)) : nullptr;
    }

    std::unique_ptr<LessonUIManager> manager_;
    LessonPtr lesson_;
    float elapsed_ = 0;  ///< s since the lesson started
    bool scored_ = false;
    bool finished_ = false;
    bool warned_ = false;
    std::size_t shownStep_ = ~std::size_t{0};
};

}  // namespace

void buildLessonScreenScene(scene::Scene& scene, assets::AssetStore& store, LessonMode mode) {
    auto yard = std::make_shared<K2EnvData>(readRecord<K2EnvData>(store, "k2envdata"));
    buildCarYard(scene, *yard);
    const DaoCheEnvData* garage = yard->daoChe.empty() ? nullptr : &yard->daoChe[0];
    SpawnPoint start = garage ? garage->ToWorld(garage->spawnPoint) : SpawnPoint{};
    start.position.y += kSettle;

    auto& car = buildCar(scene, "CarDefaultSaloon", CarDimensions::saloon(),
                         Transform{start.position, quatFromEuler(start.rotation)});
    addSaloonLooks(car);
    tuneCar(car, store, kCarConfig);
    Context::vehicle = Handle<VeskVehicle>(car.getComponent<VeskVehicle>());

    auto [cameras, brain] = buildLessonCameraRig(scene, CameraType::OutVehicle, "ViewCamera");
    brain.brain.defaultBlend.time = kCameraBlend;

    // The drill goes on the yard's launcher object, where the lesson car looks for its screen.
    auto* placeholder = scene.find("Launcher");
    auto& launcher = placeholder ? *placeholder : scene.addRoot("Launcher");
    auto& drill = launcher.addComponent<ScreenDrill>();
    drill.yard = yard;
    drill.cameras = Handle<VehicleCameraController>(&cameras);
    drill.spawn = start;
    if (garage) drill.garageTop = garage->GetTopCameraData();
    drill.mode = mode;
}

}  // namespace vesk::content
