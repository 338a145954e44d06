/*
 * Opens the driving screen's overlays one by one over the yard, with no lesson running. The pads,
 * the pause menu and the pickers are made under the DrivingControls element when first asked for,
 * kept as handles and raised to the front at each opening. The scene viewer goes another way: it
 * runs in a LessonUIManager while the driving controls are hidden, and update brings them and the
 * driver's view back once the manager is at its main window again.
 */
#include "content/dev/lesson_popups/lesson_popups_scene.h"

#include "content/grounds/yard_scene.h"
#include "engine/core/log.h"
#include "engine/render/scene/camera_view.h"
#include "engine/runtime/ui_document_view.h"
#include "engine/scene/scene_object.h"
#include "foundation/ui/plain_elements.h"
#include "lessons/framework/lesson/lesson_ui_manager.h"
#include "lessons/framework/popups/mode_select_view.h"
#include "lessons/framework/popups/paused_view.h"
#include "lessons/framework/popups/rear_mirror_modify_view.h"
#include "lessons/framework/popups/route_select_view.h"
#include "lessons/framework/popups/steering_wheel_dragger.h"
#include "lessons/framework/popups/view_display.h"
#include "vehicle/cameras/camera_brain_view.h"
#include "vehicle/cameras/vehicle_camera_controller.h"
#include "vehicle/controls/control_style.h"
#include "vehicle/controls/steering_wheel_view.h"

namespace vesk::content {

namespace {

constexpr float kGodHeight = 35;  // m

/// Opens the overlays over the driving controls, as the driving screen does in a lesson.
class PopupsPage : public scene::Component, public PausedViewHost {
public:
    // Both handles are filled in by buildLessonPopupsScene after the component is added, and are
    // tested for null at each use.
    Handle<VehicleCameraController> rig;
    Handle<scene::SceneObject> eye;

    void ShowSeatModify(bool show) override {
        auto* root = screenRoot();
        if (!root) return;
        // Made on the first call, even one that hides, and kept afterwards; its callback only logs
        // which step was pressed.
        if (!seat_) {
            seat_ = Handle<SeatModifyView>(&root->make<SeatModifyView>());
            seat_->setName("SeatModify");
            seat_->clickCallback = [](ModifyBtns b) { log::info("seat step {}", static_cast<int>(b)); };
        }
        bringToFront(*seat_);
        seat_->Show(show);
    }

    void ShowRearMirrorModify(bool show) override {
        auto* root = screenRoot();
        if (!root) return;
        if (!mirror_) {
            mirror_ = Handle<RearMirrorModifyView>(&root->make<RearMirrorModifyView>());
            mirror_->setName("RearMirrorModify");
            mirror_->clickCallback = [](bool left, ModifyBtns b) {
                log::info("mirror step {} {}", left, static_cast<int>(b));
            };
            // Closing goes through the same method, so the panel is hidden and not deleted, and
            // the next opening finds it again.
            mirror_->closeCallback = [this] { ShowRearMirrorModify(false); };
        }
        bringToFront(*mirror_);
        // The mirror pictures stay over the adjuster, so that the learner sees what the pads do.
        for (const char* name : {"RearMirrorLeft", "RearMirrorRight"})
            if (auto* m = root->find(name)) bringToFront(*m);
        setDisplayed(*mirror_, show);
    }

    void StartMoveSteeringWheel() override {
        auto* root = screenRoot();
        auto* wheel = root ? root->findByType<SteeringWheelView>() : nullptr;
        if (!wheel) return;
        dragger_ = std::make_unique<SteeringWheelDragger>(*root, *wheel);
        dragger_->closeCallback = [this] {
            if (auto* w = screenRoot() ? screenRoot()->findByType<SteeringWheelView>() : nullptr) {
                Vec2 t = controls::translateOf(*w);
                log::info("wheel placed at {} {}", t.x, t.y);
            }
        };
        dragger_->Start();
    }

    // The flag is only remembered for the host interface; nothing on this page is drawn by it.
    bool GetSteeringRouteShow() override { return routeShow_; }
    void SetSteeringRouteShow(bool show) override { routeShow_ = show; }

protected:
    void start() override { addButtons(); }

    void update() override {
        if (auto* menu = pause_.get()) menu->Update();
        // Runs before the test below, so a return to the main window during this update is seen in
        // the same frame.
        if (manager_) manager_->Update();
        // Back from the scene viewer: the driver's view again.
        if (manager_ && manager_->curWindowType() == WindowType::MainWindow && viewing_) {
            // Cleared so that the way back is taken once per visit, not on every frame the main
            // window is up.
            viewing_ = false;
            if (auto* root = screenRoot()) setDisplayed(*root, true);
            if (auto* r = rig.get()) r->SwitchTo(CameraType::InVehicle);
            // The pose that showSceneViewer saved, written back after the rig has been switched to
            // the seat.
            if (auto* e = eye.get()) e->setLocal(eyeLocal_);
        }
    }

    void onDestroy() override {
        if (manager_) manager_->Release();
    }

private:
    // Looked up anew at each call, and null while the document or its DrivingControls element is
    // absent; the callers test for that.
    ui::Element* screenRoot() {
        auto* view = object().getComponent<UiDocumentView>();
        auto* doc = view ? view->document() : nullptr;
        return doc ? doc->root().find("DrivingControls") : nullptr;
    }

    static void bringToFront(ui::Element& e) {
        // Re-adding makes the element the last child, which is drawn over its siblings. It changes
        // the order within its own parent only, and an element without a parent stays as it is.
        if (auto* parent = e.parent()) parent->add(e.removeFromParent());
    }

    void addButtons() {
        auto* root = screenRoot();
        if (!root) return;
        // The bar is itself a child of DrivingControls, so an overlay raised later lies over it,
        // and hiding the controls for the scene viewer hides the bar too.
        auto& bar = root->make<ui::Element>();
        bar.setName("DevPopupsBar");
        bar.setAttribute("style",
                         "position: absolute; left: 560px; right: 560px; top: 128px; flex-direction: row; "
                         "flex-wrap: wrap; justify-content: center");
        auto button = [&bar](const char* text, std::function<void()> click) {
            auto& b = bar.make<ui::CommonButton>(text);
            b.setAttribute("style", "margin: 8px; height: 88px; padding: 0 24px");
            b.clickCallback = std::move(click);
        };
        button("暂停", [this] { showPause(); });
        button("后视镜", [this] { ShowRearMirrorModify(true); });
        button("座椅", [this] { ShowSeatModify(true); });
        button("路线", [this] { showRoutes(); });
        button("模式", [this] { showModes(); });
        button("方向盘", [this] { StartMoveSteeringWheel(); });
        button("场景", [this] { showSceneViewer(); });
    }

    void showPause() {
        auto* root = screenRoot();
        if (!root) return;
        if (!pause_) {
            pause_ = Handle<PausedView>(&root->make<PausedView>(this));
            pause_->SetModeChapter(LessonMode::Exercise, Chapter::K2, LessonType::DaoChe);
            pause_->clickCallback = [this](PausedView::Element e) {
                log::info("pause menu: {}", static_cast<int>(e));
                // These five choices close the menu; the others are logged and leave it open.
                if (e == PausedView::Element::Resume || e == PausedView::Element::Restart ||
                    e == PausedView::Element::StartEducation || e == PausedView::Element::StartExercise ||
                    e == PausedView::Element::StartExam)
                    setDisplayed(*pause_, false);
            };
        }
        setDisplayed(*pause_, true);
        pause_->RefreshUI();
        bringToFront(*pause_);
    }

    void showRoutes() {
        auto* root = screenRoot();
        if (!root) return;
        if (!routes_) {
            routes_ = Handle<RouteSelectView>(&root->make<RouteSelectView>());
            routes_->setName("RouteSelect");
            routes_->itemSelectCallback = [this](int i) {
                log::info("route {}", i);
                // Written into the shared data, so the next opening starts from this choice:
                // picking the third route stores 2, and showRoutes hands that 2 back to the view
                // through Set.
                routeData_->curSelection = i;
            };
        }
        bringToFront(*routes_);
        routes_->Set(routeData_);
        routes_->Show(true);
    }

    void showModes() {
        auto* root = screenRoot();
        if (!root) return;
        if (!modes_) {
            modes_ = Handle<ModeSelectView>(&root->make<ModeSelectView>());
            modes_->setName("ModeSelect");
        }
        bringToFront(*modes_);
        modes_->SetAttitude(ModeSelectAttitude::Default());
        modes_->SetCallback([](LessonMode m) { log::info("mode {}", static_cast<int>(m)); });
        setDisplayed(*modes_, true);
    }

    void showSceneViewer() {
        // The table is static, so it is filled only when none is set yet, and this page leaves it
        // in place when it goes.
        if (!LessonUIManager::lessonUIData) {
            // This page's own table; a lesson scene brings the app's.
            auto table = std::make_shared<data::LessonUIData>();
            // Entries go by position: the two empty ones keep places 0 and 1, so that the viewer's
            // layout is at 2 and the shell at 3.
            table->visualTreeAssets = {AssetRef{}, AssetRef{}, AssetRef{"ui/lesson/sceneviewing/sceneviewing.xml"},
                                       AssetRef{"ui/lesson/shell.xml"}};
            LessonUIManager::lessonUIData = table;
        }
        if (!manager_) {
            manager_ = std::make_unique<LessonUIManager>();
            manager_->Init(nullptr);
        }
        // Saved before the switch, while the eye is still at the seat. The button that leads here
        // is hidden with the controls, so a second press during a visit cannot overwrite the pose.
        if (auto* e = eye.get()) eyeLocal_ = e->local();
        viewing_ = true;
        // The driving screen's window hides while the viewer is up.
        if (auto* root = screenRoot()) setDisplayed(*root, false);
        auto config = UIConfig::CreateDefault();
        manager_->SwitchTo(WindowType::SceneViewing, config);
    }

    // Parts of the screen's document, which may go first.
    Handle<SeatModifyView> seat_;
    Handle<RearMirrorModifyView> mirror_;
    Handle<PausedView> pause_;
    Handle<RouteSelectView> routes_;
    Handle<ModeSelectView> modes_;
    std::unique_ptr<SteeringWheelDragger> dragger_;
    std::unique_ptr<LessonUIManager> manager_;
    std::shared_ptr<RouteSelectData> routeData_ = std::make_shared<RouteSelectData>(
        RouteSelectData{{"左库一", "左库二", "右库一", "右库二", "左库三", "右库三"}, {}, 0});
    bool routeShow_ = true;
    bool viewing_ = false;
    Transform eyeLocal_;
};

}  // namespace

void buildLessonPopupsScene(scene::Scene& scene, assets::AssetStore& store) {
    openCarYard(scene, store, YardView::DaoCheSeat);
    // The yard puts its camera at the test car's driver's seat.
    auto* eye = scene.find("MainCamera");
    // Searched under the car only if the scene itself did not give the camera. If neither does,
    // the yard is left without a screen or rig.
    if (auto* car = eye ? nullptr : scene.find("TestCar")) eye = car->findInDescendants("MainCamera");
    if (!eye) return;
    auto& brain = eye->addComponent<CameraBrainView>();
    // No blend time, so a switch between cameras is a cut.
    brain.brain.defaultBlend.time = 0;
    auto& rigObject = scene.addRoot("CameraRig");
    auto& rig = rigObject.addComponent<VehicleCameraController>();
    auto camera = [&](const char* name) {
        auto& o = rigObject.addChild(name).addComponent<VirtualCameraObject>(brain);
        // Both viewer cameras start 35 m up, the first-view one too; nothing else of the pose is
        // set here.
        o.camera.pose.position.y = kGodHeight;
        return Handle<animation::VirtualCamera>(&o.camera);
    };
    rig.sceneViewingCamera_FirstView = camera("SceneViewingFirstView");
    rig.sceneViewingCamera_GodView = camera("SceneViewingGodView");

    auto& screen = scene.addRoot("DrivingScreen");
    screen.addComponent<UiDocumentView>("ui/controls/driving.xml", "lesson-popups");
    // Has to share the object with the document view, as screenRoot looks for it there.
    auto& page = screen.addComponent<PopupsPage>();
    page.rig = Handle<VehicleCameraController>(&rig);
    page.eye = Handle<scene::SceneObject>(eye);
}

}  // namespace vesk::content
