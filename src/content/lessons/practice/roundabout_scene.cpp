#include "content/lessons/practice/roundabout_scene.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "content/grounds/roundabout/roundabout_ground.h"
#include "content/lessons/lesson_camera_rig.h"
#include "content/lessons/yard_lesson_scene.h"
#include "engine/animation/timeline.h"
#include "engine/scene/world.h"
#include "foundation/audio/edu_audio.h"
#include "lessons/framework/launcher/launcher.h"
#include "lessons/framework/lesson/director_component.h"
#include "lessons/practice/roundabout/round_about.h"
#include "vehicle/car/education_text.h"

namespace vesk::content {

namespace {

constexpr const char* kGuideTrack = "roundaboutGuide";

/// What the demonstration's guide track drives: which task's way is shown, and the camera over the roundabout.
class RoundaboutDemonstration : public scene::Component {
public:
    Handle<RoundAboutGuidersManager> guides;
    Handle<VehicleCameraController> rig;
    Vec3 centre{0};
    int shown = -2;

    void apply(int task, float height, float back) {
        if (task != shown) {
            shown = task;
            if (auto* g = guides.get()) {
                g->HideAll();
                g->Show(task);
            }
        }
        auto* controller = rig.get();
        auto* camera = controller ? controller->sceneViewingCamera_FirstView.get() : nullptr;
        if (!camera) return;
        Vec3 eye = centre + Vec3(0, height, -back);
        camera->pose.position = eye;
        camera->pose.rotation = lookRotation(glm::normalize(centre - eye));
    }
};

void registerGuideTrack() {
    animation::TrackType type;
    type.name = kGuideTrack;
    type.fields = {{"task", -1}, {"height", 45}, {"back", 30}};
    type.apply = [](Trackable& bound, const animation::MixedSample& sample) {
        if (auto* demo = dynamic_cast<RoundaboutDemonstration*>(&bound))
            demo->apply(static_cast<int>(std::lround(sample.values[0])), sample.values[1], sample.values[2]);
    };
    animation::TrackTypes::main().add(std::move(type));
}

struct Line {
    int task;
    float seconds;
    const char* text;
};

/// The demonstration: each way through the roundabout in turn, as an instructor explains it.
nlohmann::json demonstration() {
    const Line lines[] = {
        {-1, 7, "环岛行驶：快到环岛时减速，看清环岛里的车，让已在环岛内的车先行"},
        {0, 8, "环岛右转：从第一个出口驶出。进环岛后靠右行驶，出口前打右转向灯"},
        {1, 8, "环岛直行：从第二个出口驶出。经过第一个出口后打右转向灯，准备驶出"},
        {2, 8, "环岛左转：从第三个出口驶出。在环岛内靠左车道绕行，过第二个出口后打右灯并入外侧"},
        {3, 8, "环岛掉头：从第四个出口驶出，也就是从进来的路返回"},
        {-1, 6, "进环岛不用打转向灯，出环岛前一定要打右转向灯"},
    };
    using json = nlohmann::json;
    json guide = json::array(), text = json::array(), audio = json::array();
    float t = 0;
    for (const auto& line : lines) {
        guide.push_back({{"start", t},
                         {"duration", line.seconds},
                         {"fields", {{"task", line.task}, {"height", line.task < 0 ? 55 : 42}, {"back", 32}}}});
        text.push_back({{"start", t}, {"duration", line.seconds}, {"texts", {{"text", line.text}}}});
        audio.push_back({{"start", t}, {"duration", line.seconds}, {"texts", {{"text", line.text}}}});
        t += line.seconds;
    }
    return {{"duration", t},
            {"tracks",
             {{{"type", kGuideTrack}, {"name", "Guides"}, {"clips", guide}},
              {{"type", "text"}, {"name", "Caption"}, {"clips", text}},
              {{"type", "audio"}, {"name", "Narration"}, {"clips", audio}}}}};
}

}  // namespace

void buildRoundaboutScene(scene::Scene& scene, assets::AssetStore&) {
    RoundaboutLayout layout;
    buildRoundaboutGround(scene, layout);
    if (auto* world = scene::World::current()) ensureLessonCar(*world);
    auto& rig = buildLessonCameraRig(scene, CameraType::InVehicle).controller;

    registerGuideTrack();
    auto& edu = scene.addRoot("Education");
    auto& director = edu.addComponent<DirectorComponent>();
    auto& caption = edu.addComponent<EducationText>();
    auto& narration = edu.addComponent<EduAudio>();
    auto& demo = edu.addComponent<RoundaboutDemonstration>();
    demo.centre = layout.centre;
    demo.rig = Handle<VehicleCameraController>(&rig);
    if (auto* guides = scene.find(RoundAboutGuidersManager::kObjectName))
        demo.guides = Handle<RoundAboutGuidersManager>(guides->getComponent<RoundAboutGuidersManager>());
    director.director.setTimeline(
        std::make_shared<animation::Timeline>(animation::Timeline::fromJson(demonstration())));
    director.director.bind(kGuideTrack, Handle<Trackable>(&demo));
    director.director.bind("text", Handle<Trackable>(&caption));
    director.director.bind("audio", Handle<Trackable>(&narration));
    auto& start = edu.addChild("StartCarPosition");
    start.setPose(layout.learnerStartPosition(),
                  lookRotation(-RoundaboutLayout::outwards(RoundaboutLayout::kStartArm)));

    auto& launcher = scene.addRoot(std::string(Launcher::kObjectName)).addComponent<Launcher>();
    launcher.eduRoot = Handle<scene::SceneObject>(&edu);
    launcher.cameraController = Handle<VehicleCameraController>(&rig);
    launcher.miscData = roundaboutVehiclePool();
}

}  // namespace vesk::content
