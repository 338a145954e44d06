/*
 * Builds the car yard with one saloon in it and a component that plays the chosen result view.
 * buildResultScene fills the component's yard, table, camera and car fields, and its start() then
 * picks a path: the top picture or the opening flight without a lesson, otherwise a real lesson
 * that a coroutine brings to its end. The failed run takes the car from fault to fault, has each
 * photographed and finishes the exam; a restart of the lesson leads into that same run.
 */
#include "content/dev/result_scene.h"

#include <memory>
#include <vector>

#include "content/cars/car_model.h"
#include "content/cars/car_rig.h"
#include "content/grounds/car_yard.h"
#include "content/lessons/lesson_camera_rig.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/render/scene/camera_view.h"
#include "engine/runtime/ui_document_view.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "foundation/data/data_asset_loaders.h"
#include "foundation/data/kou_fen_tables.h"
#include "lessons/framework/effects/opening_flight.h"
#include "lessons/framework/exam/deduction.h"
#include "lessons/framework/exam/photo_taker.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/framework/views/camera_picture_display.h"
#include "lessons/framework/views/top_view_manager.h"
#include "vehicle/cameras/camera_brain_view.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/controls/display_views.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk::content {

namespace {

constexpr const char* kLessonName = "倒车入库";
constexpr float kSettle = 0.02f;  // m the car is dropped onto its wheels
constexpr const char* kTopLayout = "ui/lesson/result/top_preview.xml";

/// Where the car stands for each photographed fault, in the garage's area frame, and what it did wrong.
struct Fault {
    C1C2KouFen code;
    SpawnPoint place;
};
// Four entries with three distinct codes: BodyOutLine10 stands twice, with two poses and so two
// photos, which is how four deductions come to three rows. The first pose is also where the failed
// view's lesson starts.
const std::vector<Fault> kFaults = {
    {C1C2KouFen::BodyOutLine10, {{2.2f, 0, 0.55f}, {0, -82, 0}}},
    {C1C2KouFen::BodyOutLine10, {{1.4f, 0, -0.6f}, {0, -99, 0}}},
    {C1C2KouFen::SteerLightNo, {{-3.2f, 0, 3.5f}, {0, 4, 0}}},
    {C1C2KouFen::StopCarInMiddle, {{-3.6f, 0, -6.0f}, {0, 8, 0}}},
};
const SpawnPoint kParked{{2.75f, 0, 0}, {0, -90, 0}};
// 2.15 m short of kParked along x (2.75 - 0.6) and 4 degrees off its heading, so the top view has
// a car still on its way in.
const SpawnPoint kHalfIn{{0.6f, 0, 0.1f}, {0, -94, 0}};

/// The lesson around the preview: a reverse-parking exam at a fixed place, with no mode part.
class PreviewLesson : public Lesson {
public:
    PreviewLesson(const LaunchData& data, SpawnPoint spawn)
        : Lesson(data, LessonType::DaoChe, Chapter::K2), spawn_(spawn) {}
    SpawnPoint GetSpawnPoint(int) override { return spawn_; }
    // The base restart runs first, so the callback starts its run on a lesson that is already
    // reset. The callback is still empty during Lesson::Create, so a restart made in there starts
    // no run.
    void ReStart() override {
        Lesson::ReStart();
        if (restarted) restarted();
    }
    std::function<void()> restarted;

private:
    SpawnPoint spawn_;
};

/// The screen's top row, where the driving screen puts the top view.
class TopRow : public CameraPictureDisplay {
public:
    explicit TopRow(ui::Element* row) : row_(row) {}
    // Makes one view at a time: a second call returns while view_ still holds one, and a null row
    // makes nothing. HideTopView clears the handle, which lets the next call make a fresh view.
    void ShowTopView() override {
        if (!row_ || view_) return;
        view_ = Handle<ui::Element>(&row_->make<TopView>());
        static_cast<TopView*>(view_.get())->Show();
    }
    void HideTopView() override {
        if (auto* view = view_.get()) view->destroy();
        view_.reset();
    }
    void UpdateTopViewTexture(render::RenderTarget* texture) override {
        if (auto* view = static_cast<TopView*>(view_.get()); view && texture) view->UpdateTexture(*texture);
    }
    void ShowSideCamera(render::RenderTarget*) override {}
    void HideSideCamera() override {}

private:
    Handle<ui::Element> row_;
    Handle<ui::Element> view_;
};

class ResultPreview : public scene::Component {
public:
    std::shared_ptr<const K2EnvData> yard;
    K2ExamTextAudio table;
    ResultView view = ResultView::Success;
    Handle<VehicleCameraController> cameras;
    Handle<VeskVehicle> car;

protected:
    void start() override {
        // garage_ points into *yard, which the shared pointer keeps alive as long as this
        // component. An empty list ends start() here, so no coroutine that uses garage_ is
        // started.
        const DaoCheEnvData* garage = yard && !yard->daoChe.empty() ? &yard->daoChe[0] : nullptr;
        garage_ = garage;
        if (!garage) {
            log::error("The yard has no reverse-parking garage.");
            return;
        }
        Context::selectedChapter = Chapter::K2;
        Context::selectedMode = view == ResultView::Demonstration ? LessonMode::Education : LessonMode::Exam;
        Context::selectedLesson.Set(LessonType::DaoChe, kLessonName, 0, {}, 0);
        if (view == ResultView::TopView) {
            showTopView();
            return;
        }
        if (view == ResultView::Opening) {
            run_ = fly();
            return;
        }
        uiManager_ = std::make_unique<LessonUIManager>();
        LaunchData data;
        data.uiManager = uiManager_.get();
        data.cameraController = cameras;
        auto start = garage->ToWorld(view == ResultView::Failed ? kFaults.front().place : kParked);
        lesson_ = Lesson::Create<PreviewLesson>(data, start);
        // From here on a restart plays the failed run whichever view was built, and its task takes
        // the place of the one in run_.
        lesson_->restarted = [this] { run_ = failedRun(); };
        uiManager_->Init(lesson_.get());
        if (auto* c = cameras.get()) c->SwitchTo(CameraType::OutVehicle);
        run_ = view == ResultView::Failed ? failedRun() : perfectRun();
    }

    void update() override {
        if (lesson_) lesson_->Update();
        if (uiManager_) uiManager_->Update();
    }

    // The run is stopped first because it uses the lesson across frames. The lesson goes before
    // the manager, since it was given a raw pointer to it in LaunchData.
    void onDestroy() override {
        run_.stop();
        if (lesson_) lesson_->Release();
        lesson_.reset();
        uiManager_.reset();
        if (topView_) topView_->Release();
    }

private:
    // The wait moves the end of the exam to a later frame than start(). No deduction is made on
    // the way; Success and Demonstration both end through here.
    Task<> perfectRun() {
        co_await NextFrame();
        lesson_->OnExamFinished();
    }

    // Takes nine frames for the four faults: one before the loop and two for each. garage_ needs
    // no test, as a lesson exists only when a garage was found.
    Task<> failedRun() {
        co_await NextFrame();
        auto* v = car.get();
        if (!v || !lesson_) co_return;
        for (const auto& fault : kFaults) {
            v->Set(garage_->ToWorld(fault.place));
            // Let the wheels and the body follow the car before the photo is drawn.
            co_await NextFrame();
            co_await NextFrame();
            Deduction deduction{static_cast<int>(fault.code), table.GetText(fault.code), table.GetPoint(fault.code),
                                table.GetAudio(fault.code), std::nullopt};
            // The callback keeps a handle, not the plain pointer: if the car is gone when the
            // photo is asked for, the deduction gets a null photo.
            Handle<VeskVehicle> held(v);
            // The preview shows the result only; it says nothing.
            DeductionRules::Apply(
                lesson_->examData(), deduction, LessonMode::Exam,
                [held]() -> PhotoPtr { return held ? PhotoTaker::TakePhoto(held->object()) : nullptr; }, nullptr);
        }
        v->Set(garage_->ToWorld(kFaults.back().place));
        lesson_->OnExamFinished();
    }

    // Without a camera brain this ends with the car and the item placed and no flight. The outside
    // camera is chosen after the awaited flight, so it does not cut into it.
    Task<> fly() {
        if (auto* v = car.get()) v->Set(garage_->ToWorld(garage_->spawnPoint));
        // The lesson puts the item's flight on its area; here the preview does.
        if (auto* item = world().find("Environment/SpawnPoints/DaoChe")) {
            item->setPose(garage_->pivot.position, quatFromEuler(garage_->pivot.rotation));
            item->setLocalScale(garage_->pivot.scale);
        }
        auto* eye = world().find("MainCamera");
        auto* brain = eye ? eye->getComponent<CameraBrainView>() : nullptr;
        if (!brain) co_return;
        auto& flight = OpeningFlight::Make(object(), *brain);
        co_await NextFrame();
        co_await flight.StartAnim(LessonType::DaoChe);
        if (auto* c = cameras.get()) c->SwitchTo(CameraType::OutVehicle);
    }

    void showTopView() {
        if (auto* v = car.get()) v->Set(garage_->ToWorld(kHalfIn));
        if (auto* c = cameras.get()) c->SwitchTo(CameraType::OutVehicle);
        auto& screen = object().addChild("TopViewScreen");
        auto& doc = screen.addComponent<UiDocumentView>(kTopLayout, "TopViewScreen");
        auto* document = doc.document();
        // The row must exist before the manager, which reaches it through the callback, and it is
        // declared before topView_ so that it is destroyed later. With no document or no
        // TopContainer it wraps null and shows nothing.
        row_ = std::make_unique<TopRow>(document ? document->root().find("TopContainer") : nullptr);
        topView_ = std::make_unique<TopViewManager>([this] { return row_.get(); });
        topView_->LockTo(garage_->GetTopCameraData());
        topView_->Show(true);
    }

    const DaoCheEnvData* garage_ = nullptr;
    std::unique_ptr<LessonUIManager> uiManager_;
    std::unique_ptr<PreviewLesson> lesson_;
    std::unique_ptr<TopRow> row_;
    std::unique_ptr<TopViewManager> topView_;
    Task<> run_;
};

// The car must already have the children named here, as they are dereferenced at once:
// "InVehicleCameraPos" with its "Aim" for the driver's view, and "Body", which fills the three
// remaining places.
VehicleCameraController& buildCameraRig(scene::Scene& scene, scene::SceneObject& car) {
    auto [controller, brain] = buildLessonCameraRig(scene, CameraType::OutVehicle);
    // The brain's own slower blend, so that the flight to the orbit can be seen.
    brain.brain.defaultBlend = {};
    auto& body = *car.child("Body");
    auto& driverEye = *car.child("InVehicleCameraPos");
    controller.SetupCamera(driverEye, *driverEye.child("Aim"), body, body, body);
    return controller;
}

}  // namespace

void buildResultScene(scene::Scene& scene, assets::AssetStore& store, ResultView view) {
    auto yard = std::make_shared<const K2EnvData>(readRecord<K2EnvData>(store, "k2envdata"));
    buildCarYard(scene, *yard);

    const DaoCheEnvData* garage = yard->daoChe.empty() ? nullptr : &yard->daoChe[0];
    SpawnPoint start = garage ? garage->ToWorld(kParked) : SpawnPoint{};
    auto& carObject = buildCar(scene, "CarDefaultSaloon", CarDimensions::saloon(),
                               Transform{start.position + Vec3(0, kSettle, 0), quatFromEuler(start.rotation)});
    addSaloonLooks(carObject);
    tuneCar(carObject, store, "vehicleconfigk2");
    auto* car = carObject.getComponent<VeskVehicle>();
    Context::vehicle = Handle<VeskVehicle>(car);
    auto& cameras = buildCameraRig(scene, carObject);

    auto& preview = scene.addRoot("ResultPreview").addComponent<ResultPreview>();
    preview.yard = yard;
    preview.view = view;
    preview.cameras = Handle<VehicleCameraController>(&cameras);
    preview.car = Handle<VeskVehicle>(car);
    try {
        // The table is copied into the component before the record is released, so the preview
        // does not depend on the store afterwards. If loading throws, the error is logged and the
        // scene stands with a default table.
        preview.table = *store.load<K2ExamTextAudio>("k2examtextaudio");
        store.release<K2ExamTextAudio>("k2examtextaudio");
    } catch (const std::exception& e) {
        log::error("{}", e.what());
    }
}

}  // namespace vesk::content
