/*
 * Builds the roundabout ground, the car, the rig and the lesson stage, then hangs a demonstration
 * on the stage's root. demonstration() writes a timeline as JSON with a guide, a caption and a
 * narration track that share the same clip times. While it plays, the guide track hands its mixed
 * values to RoundaboutDemonstration, which grows the arrows and places the camera. The guide's
 * track type is registered before the timeline that names it is read.
 */
#include "content/lessons/practice/roundabout_scene.h"

#include <array>
#include <memory>
#include <span>

#include <nlohmann/json.hpp>

#include "content/grounds/roundabout/roundabout_ground.h"
#include "content/lessons/lesson_camera_rig.h"
#include "content/lessons/lesson_stage.h"
#include "content/lessons/yard_lesson_scene.h"
#include "engine/animation/timeline.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/world.h"
#include "lessons/practice/roundabout/round_about.h"
#include "lessons/practice/roundabout/spline_arrow.h"

namespace vesk::content {

namespace {

constexpr const char* kGuideTrack = "roundaboutGuide";
constexpr float kBeforeFirstExit = 25;  // degrees of ring the circle arrow runs before the first exit
constexpr float kWayOut = 45;           // m from the centre where a way's arrow ends

/// What the demonstration's guide track drives: the growing arrows, and the camera over the roundabout.
class RoundaboutDemonstration : public scene::Component {
public:
    Handle<SplineArrow> centre;
    std::array<Handle<SplineArrow>, 4> ways;
    Handle<VehicleCameraController> rig;
    Vec3 middle{0};

    // The values come in the order of the fields in registerGuideTrack: 0 is the circle arrow, 1
    // to 4 the ways, 5 the height and 6 the distance back. Moving a field there means changing the
    // indices here.
    void apply(std::span<const float> values) {
        // Each arrow lies on the ground only while it grows or stands grown in its part of the demonstration.
        auto set = [](SplineArrow* arrow, float t) {
            if (!arrow) return;
            arrow->object().setActive(t > 0);
            arrow->T = t;
        };
        set(centre.get(), values[0]);
        for (std::size_t i = 0; i < ways.size(); ++i) set(ways[i].get(), values[1 + i]);
        auto* controller = rig.get();
        auto* camera = controller ? controller->sceneViewingCamera_FirstView.get() : nullptr;
        // The arrows are already set by now, so a missing rig or camera costs only the camera
        // move.
        if (!camera) return;
        // The eye stands off towards -z. With height 46 and back 34 it is about 57 m from the
        // middle and looks down at some 54 degrees. Height and back must not both be 0, or the
        // normalize below has no direction to work on.
        Vec3 eye = middle + Vec3(0, values[5], -values[6]);
        camera->pose.position = eye;
        camera->pose.rotation = lookRotation(glm::normalize(middle - eye));
    }
};

void registerGuideTrack() {
    animation::TrackType type;
    type.name = kGuideTrack;
    type.fields = {{"centreT", 0}, {"t0", 0}, {"t1", 0}, {"t2", 0}, {"t3", 0}, {"height", 45}, {"back", 30}};
    type.apply = [](Trackable& bound, const animation::MixedSample& sample) {
        // A bound object of another kind is passed over without effect.
        if (auto* demo = dynamic_cast<RoundaboutDemonstration*>(&bound)) demo->apply(sample.values);
    };
    animation::TrackTypes::main().add(std::move(type));
}

struct Line {
    const char* arrow;  ///< the field of the arrow that grows, or none
    float seconds;
    const char* text;
};

constexpr float kGrow = 0.75f;  // of a part's time over which its arrow grows

/// The demonstration: how the exits are counted, then each way through the roundabout in turn, as an instructor
/// explains it.
nlohmann::json demonstration() {
    const Line lines[] = {
        {"centreT", 9, "环岛行驶：进入环岛后逆时针绕行，从进入的路口起，依次是第一、第二、第三、第四出口"},
        {"t0", 8, "环岛右转：从第一个出口驶出。快到环岛时减速，让环岛内的车先行，出口前打右转向灯"},
        {"t1", 8, "环岛直行：从第二个出口驶出。经过第一个出口后打右转向灯，准备驶出"},
        {"t2", 9, "环岛左转：从第三个出口驶出。在环岛内侧车道绕行，过第二个出口后打右灯并入外侧车道"},
        {"t3", 9, "环岛掉头：从第四个出口驶出，也就是从进来的路返回"},
        {nullptr, 6, "进环岛不用打转向灯，出环岛前一定要打右转向灯"},
    };
    using json = nlohmann::json;
    json guide = json::array(), text = json::array(), audio = json::array();
    float t = 0;
    for (const auto& line : lines) {
        json fields = {{"height", line.arrow && std::string_view(line.arrow) == "centreT" ? 55 : 46}, {"back", 34}};
        // Only the line's own arrow gets keys. The times count from the clip's start: an 8 s line
        // grows its arrow from 0 to 1 in 6 s and holds it full for the last 2 s.
        if (line.arrow)
            fields[line.arrow] = json::array(
                {json::array({0, 0}), json::array({line.seconds * kGrow, 1}), json::array({line.seconds, 1})});
        guide.push_back({{"start", t}, {"duration", line.seconds}, {"fields", fields}});
        text.push_back({{"start", t}, {"duration", line.seconds}, {"texts", {{"text", line.text}}}});
        audio.push_back({{"start", t}, {"duration", line.seconds}, {"texts", {{"text", line.text}}}});
        // The clips follow one another without a gap: they start at 0, 9, 17, 25, 34 and 43 s, and
        // the sum of 49 s becomes the timeline's duration.
        t += line.seconds;
    }
    return {{"duration", t},
            {"tracks",
             {{{"type", kGuideTrack}, {"name", "Guides"}, {"clips", guide}},
              {{"type", "text"}, {"name", "Caption"}, {"clips", text}},
              {{"type", "audio"}, {"name", "Narration"}, {"clips", audio}}}}};
}

std::shared_ptr<render::Material> arrowLook() {
    auto m = std::make_shared<render::Material>();
    m->shading = render::Shading::Unlit;
    m->colour = {0.16f, 0.51f, 0.89f, 0.85f};
    m->transparent = true;
    m->depthBias = 6;
    m->castsShadow = false;
    return m;
}

/// An arrow head lying flat: a triangle pointing along +z.
void arrowHead(scene::SceneObject& parent) {
    render::MeshData d;
    const float y = 0.06f;
    d.positions = {{0, y, 1.4f},       {1.1f, y, -0.2f},  {-1.1f, y, -0.2f}, {0.45f, y, -0.2f},
                   {-0.45f, y, -0.2f}, {0.45f, y, -0.9f}, {-0.45f, y, -0.9f}};
    d.normals.assign(d.positions.size(), kUp);
    // The first triangle is the head; the other two make a stub of shaft behind it, 0.9 m wide,
    // from z = -0.2 to -0.9.
    d.indices = {0, 1, 2, 4, 3, 5, 4, 5, 6};
    auto m = std::make_shared<render::Material>();
    m->shading = render::Shading::Unlit;
    m->colour = {0.96f, 0.65f, 0.14f, 1};
    m->depthBias = 8;
    m->castsShadow = false;
    m->doubleSided = true;
    parent.addComponent<render::MeshRenderer>(std::make_shared<render::Mesh>(std::move(d)), m);
}

/// One spline through the parts of a way.
animation::Spline joined(const std::vector<animation::Spline>& parts) {
    // Samples the parts about a metre apart; `parts` must hold at least one.
    std::vector<Vec3> points;
    for (const auto& part : parts)
        for (float s = 0; s < part.length(); s += 1.0f) {
            Vec3 p = part.positionAtDistance(s);
            // Drops a point within half a metre of the last one kept, as happens at a joint: a
            // part of 10.3 m is sampled up to 10 m, so the next part's start, 0.3 m on, is left
            // out.
            if (points.empty() || glm::length(p - points.back()) > 0.5f) points.push_back(p);
        }
    // The loop stops short of a part's end, so the end of the last part is added here; without it
    // the arrow would fall up to a metre short.
    points.push_back(parts.back().positionAtDistance(parts.back().length()));
    return animation::Spline::fromPoints(points, false);
}

/// A round mark on the road where a way leaves or enters the ring.
scene::SceneObject& exitMark(scene::SceneObject& parent, std::string name, Vec3 at) {
    auto& o = parent.addChild(std::move(name));
    render::MeshBuilder b;
    // The place goes into the mesh, so the mark's object stays at its parent's origin and its
    // position does not tell where the mark lies.
    b.place(Transform{at + Vec3(0, 0.05f, 0)});
    b.cylinder(1.1f, 0.02f, 32);
    auto m = std::make_shared<render::Material>();
    m->shading = render::Shading::Unlit;
    m->colour = {0.96f, 0.65f, 0.14f, 1};
    m->depthBias = 8;
    m->castsShadow = false;
    o.addComponent<render::MeshRenderer>(std::make_shared<render::Mesh>(b.take()), m);
    o.setActive(false);
    return o;
}

}  // namespace

void buildRoundaboutScene(scene::Scene& scene, assets::AssetStore&) {
    RoundaboutLayout layout;
    buildRoundaboutGround(scene, layout);
    if (auto* world = scene::World::current()) ensureLessonCar(*world);
    auto& rig = buildLessonCameraRig(scene, CameraType::InVehicle).controller;

    registerGuideTrack();
    // The struct holds references, so these names reach the real components although the struct
    // itself is a temporary copy.
    auto [edu, director, caption, narration, launcher] = buildLessonStage(scene, rig);
    auto& demo = edu.addComponent<RoundaboutDemonstration>();
    demo.middle = layout.centre;
    demo.rig = Handle<VehicleCameraController>(&rig);
    auto& start = edu.addChild("StartCarPosition");
    // Turned against the arm's outward direction, so the car faces the roundabout.
    start.setPose(layout.learnerStartPosition(),
                  lookRotation(-RoundaboutLayout::outwards(RoundaboutLayout::kStartArm)));
    // Set on the class and not on one arrow, so it is in place before the first arrow is made.
    SplineArrow::arrowTemplate = arrowHead;
    // Round the island: from just before the first exit, a whole turn, lighting each exit as it passes.
    auto& circle = edu.addChild("CenterCircle");
    auto& centre = circle.addComponent<CenterCircleIndicator>();
    // A way out leaves the ring `leaveAngle` before its arm, so the path starts 25 degrees ahead
    // of that place. With an arm at 90 and a leave angle of 20 it would run from 45 to 405.
    const float first = RoundaboutLayout::armAngle(0) - layout.leaveAngle - kBeforeFirstExit;
    centre.path = layout.ring(first, first + 360);
    centre.material = arrowLook();
    // The way in joins after its arm, hence the plus; the exits below leave before theirs, hence
    // the minus.
    centre.in1 = Handle<scene::SceneObject>(&exitMark(
        circle, "In1",
        layout.at(layout.ringLane(), RoundaboutLayout::armAngle(RoundaboutLayout::kStartArm) + layout.joinAngle)));
    // Pointers to the four handles let the loop fill them by number; exits count from 1 and the
    // array from 0.
    Handle<scene::SceneObject>* outs[] = {&centre.out1, &centre.out2, &centre.out3, &centre.out4};
    for (int exit = 1; exit <= 4; ++exit) {
        float angle = RoundaboutLayout::armAngle(RoundaboutLayout::exitArm(exit)) - layout.leaveAngle;
        *outs[exit - 1] = Handle<scene::SceneObject>(
            &exitMark(circle, "Out" + std::to_string(exit), layout.at(layout.ringLane(), angle)));
    }
    demo.centre = Handle<SplineArrow>(&centre);
    for (int task = 0; task < 4; ++task) {
        auto& way = edu.addChild("Way" + std::to_string(task));
        auto& arrow = way.addComponent<SplineArrow>();
        // Routes are numbered like the exits, so task 0 takes route 1.
        arrow.path = joined(layout.route(task + 1, kWayOut));
        arrow.material = arrowLook();
        demo.ways[static_cast<std::size_t>(task)] = Handle<SplineArrow>(&arrow);
        // Stays off until apply() gets a value above 0 for this way; the circle below waits in the
        // same manner.
        way.setActive(false);
    }
    circle.setActive(false);
    director.director.setTimeline(
        std::make_shared<animation::Timeline>(animation::Timeline::fromJson(demonstration())));
    // Tracks are bound by their type, as the "text" and "audio" below show, and not by names such
    // as "Guides".
    director.director.bind(kGuideTrack, Handle<Trackable>(&demo));
    director.director.bind("text", Handle<Trackable>(&caption));
    director.director.bind("audio", Handle<Trackable>(&narration));

    launcher.miscData = roundaboutVehiclePool();
}

}  // namespace vesk::content
