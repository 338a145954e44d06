#include "content/grounds/town/town.h"

#include <cmath>
#include <memory>
#include <optional>

#include "content/grounds/ground_collider.h"
#include "content/grounds/ground_materials.h"
#include "content/grounds/ground_pieces.h"
#include "content/grounds/sign_text.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/scene/rigidbody.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/scene/lights.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/layers.h"
#include "lessons/framework/views/minimap_spline_info.h"
#include "lessons/road/network/road_data.h"
#include "lessons/road/network/traffic_light_manager.h"
#include "vehicle/car/traffic_light.h"

namespace vesk::content {

namespace {
using render::Material;
using render::MeshBuilder;
using render::MeshRenderer;
using scene::SceneObject;

constexpr float kGroundSize = 2400.0f;                // m a side of lawn; the haze hides its edge
constexpr float kAsphaltLift = 0.01f;                 // m above the lawn
constexpr float kJunctionLift = 0.012f;               // m, over the streets' ends
constexpr float kPaintLift = 0.03f;                   // m above the lawn
constexpr float kPaintBias = 2.0f;                    // depth steps
constexpr float kLine = 0.15f;                        // m wide
constexpr float kStopLineWidth = 0.4f;                // m
constexpr float kKerbHeight = 0.15f;                  // m
constexpr float kPavementWidth = 3.0f;                // m
constexpr float kPavementPiece = 24.0f;               // m; a whole number of the paving's texture tiles
constexpr float kSampleStep = 4.0f;                   // m between the points of a painted line where it bends
constexpr float kStraightStep = 24.0f;                // m between them where it runs straight
constexpr float kDash = 6.0f;                         // m of a broken lane line
constexpr float kDashGap = 9.0f;                      // m
constexpr float kSolidBeforeStop = 30.0f;             // m of solid lane line before a stop line
constexpr float kZebraStripe = 0.45f;                 // m wide
constexpr float kZebraGap = 0.6f;                     // m
constexpr float kZebraLength = 4.0f;                  // m along the road
constexpr float kZebraFromStop = 0.6f;                // m between the stop line and the zebra
constexpr float kArrowsBeforeStop[] = {8.0f, 38.0f};  // m
constexpr float kTreeSpacing = 12.0f;                 // m
constexpr ground::TreeShape kTree{.trunkRadius = 0.15f, .crownRadius = 1.8f, .crownHeight = 3.8f};
constexpr float kLampSpacing = 36.0f;                 // m
constexpr float kLampHeight = 8.0f;                   // m
constexpr float kBuildingSetback = 3.0f;              // m from the pavement to the buildings
constexpr float kBusStopOut = 0.6f * kPavementWidth;  // m from the kerb to the shelter's middle
constexpr float kSchoolOut = 16.0f;                   // m from the kerb to the school's front
constexpr Vec3 kSchoolSize{48, 13, 18};               // m
constexpr float kSignOut = 0.6f;                      // m from the kerb to a sign's posts
// m before the school's zebra: close enough that a car placed at the school item's start has both signs ahead
constexpr float kSchoolZoneSignBefore = 20.0f, kSchoolLimitSignBefore = 10.0f;
constexpr float kSecondRow = 26.0f;                 // m behind the first row
constexpr float kClearOfJunction = 14.0f;           // m from a street's end at a junction to its first building or tree
constexpr float kMinimapSide = 256.0f;              // px of the map's longer side: clear of the wheel on a 20:9 screen
constexpr float kMinimapMargin = 12.0f;             // px round the roads
constexpr std::uint64_t kSceneryLayoutSeed = 2024;  // the same town on every visit

/// Sizes of a signal head on its pole, in metres.
struct SignalSize {
    float cornerFromCentre = 9.4f;  ///< the pole stands on the far right corner's pavement
    float poleRadius = 0.12f;
    float armHeight = 5.6f;
    float armReach = 5.5f;  ///< from the pole over the road
    Vec3 head{0.6f, 1.65f, 0.35f};
    float lampRadius = 0.22f;
    float lampPitch = 0.5f;  ///< between lamp centres
};

/// A trigger zone before each stop line, from this far back to a little past it.
constexpr float kZoneBack = 30.0f;   // m before the stop line
constexpr float kZonePast = 2.0f;    // m after it
constexpr float kZoneHeight = 4.0f;  // m

using ground::plain;
using ground::surface;
std::shared_ptr<Material> paint(Vec4 colour) {
    return ground::paint(colour, kPaintBias);
}

std::shared_ptr<Material> lamp(Vec4 off, Vec3 glow) {
    auto m = plain(off);
    m->emission = glow;
    m->castsShadow = false;
    return m;
}

struct Materials {
    std::shared_ptr<Material> grass = ground::lawnGrass();
    std::shared_ptr<Material> asphalt = surface(render::Surface::Asphalt, {0.78f, 0.79f, 0.82f, 1}, 5, 3);
    std::shared_ptr<Material> junction = surface(render::Surface::Asphalt, {0.74f, 0.75f, 0.78f, 1}, 6, 3);
    std::shared_ptr<Material> pavement = surface(render::Surface::Concrete, {0.95f, 0.90f, 0.86f, 1}, 7, 2);
    std::shared_ptr<Material> kerb = surface(render::Surface::Concrete, {1.1f, 1.1f, 1.08f, 1}, 11, 1);
    std::shared_ptr<Material> white = paint({0.96f, 0.96f, 0.94f, 1});
    std::shared_ptr<Material> yellow = paint({0.98f, 0.78f, 0.16f, 1});
    std::shared_ptr<Material> metal = plain({0.55f, 0.58f, 0.62f, 1});
    std::shared_ptr<Material> signalBody = plain({0.12f, 0.13f, 0.15f, 1});
    std::shared_ptr<Material> bark = plain({0.42f, 0.30f, 0.20f, 1});
    std::shared_ptr<Material> leaves = plain({0.30f, 0.58f, 0.28f, 1});
    std::shared_ptr<Material> glass = plain({0.25f, 0.42f, 0.58f, 1});
    std::shared_ptr<Material> roof = plain({0.45f, 0.47f, 0.50f, 1});
    std::shared_ptr<Material> streetLamp = lamp({1, 0.97f, 0.88f, 1}, {0.9f, 0.85f, 0.7f});
    std::vector<std::shared_ptr<Material>> walls{plain({0.93f, 0.90f, 0.84f, 1}), plain({0.84f, 0.88f, 0.92f, 1}),
                                                 plain({0.92f, 0.80f, 0.72f, 1}), plain({0.80f, 0.84f, 0.78f, 1}),
                                                 plain({0.96f, 0.96f, 0.95f, 1}), plain({0.78f, 0.74f, 0.80f, 1})};

    Materials() {
        for (auto* m : {&grass, &asphalt, &junction}) (*m)->castsShadow = false;
    }
};

void show(SceneObject& o, MeshBuilder& b, std::shared_ptr<Material> material) {
    if (b.data().positions.empty()) return;
    o.addComponent<MeshRenderer>(std::make_shared<render::Mesh>(b.take()), std::move(material), true);
}

/// The polyline without the points that lie on the straight line between the points kept either side of them, so
/// that a straight stretch is drawn with few triangles; kept points are at most `kStraightStep` m apart, so that
/// the renderer can still leave out what is out of view.
std::vector<Vec3> straightened(const std::vector<Vec3>& pts) {
    constexpr float kOnTheLine = 0.005f;  // m
    if (pts.size() < 3) return pts;
    std::vector<Vec3> out{pts.front()};
    std::size_t kept = 0;  // the index of the last point kept
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
        // Point i may go if every point from the last kept one to the next lies on the line between those two.
        const Vec3 a = pts[kept], b = pts[i + 1];
        bool straight = glm::length(b - a) <= kStraightStep;
        for (std::size_t j = kept + 1; straight && j <= i; ++j) {
            const float t = std::clamp(glm::dot(pts[j] - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
            straight = glm::length(pts[j] - (a + (b - a) * t)) < kOnTheLine;
        }
        if (!straight) {
            out.push_back(pts[i]);
            kept = i;
        }
    }
    out.push_back(pts.back());
    return out;
}

/// A street's centre line measured in metres, carried on straight past either end.
struct StreetLine {
    const animation::Spline& spline;

    Vec3 at(float d) const {
        const float len = spline.length();
        if (d < 0) return spline.position(0) + spline.tangent(0) * d;
        if (d > len) return spline.position(1) + spline.tangent(1) * (d - len);
        return spline.positionAtDistance(d);
    }
    Vec3 dirAt(float d) const { return spline.tangent(spline.tAtDistance(std::clamp(d, 0.0f, spline.length()))); }
    Vec3 rightAt(float d) const { return getNormal(dirAt(d), kUp); }
    /// Points `offset` m to the right of the centre from `from` to `to` m along it: one every `kSampleStep` m where
    /// it bends, fewer where it runs straight.
    std::vector<Vec3> offsetLine(float offset, float from, float to, float lift) const {
        std::vector<Vec3> pts;
        if (to <= from) return pts;
        const int n = std::max(1, static_cast<int>(std::ceil((to - from) / kSampleStep)));
        for (int i = 0; i <= n; ++i) {
            float d = from + (to - from) * static_cast<float>(i) / static_cast<float>(n);
            pts.push_back(at(d) + rightAt(d) * offset + Vec3(0, lift, 0));
        }
        return straightened(pts);
    }
};

/// A flat polygon on the ground, given across (x) and along (y) a direction, seen from both sides.
void flatShape(MeshBuilder& b, std::span<const Vec2> outline, Vec3 origin, Vec3 dir) {
    const Vec3 right = getNormal(dir, kUp);
    render::MeshData m;
    for (Vec2 p : outline) {
        m.positions.push_back(origin + right * p.x + dir * p.y);
        m.normals.push_back(kUp);
    }
    auto tris = render::triangulate(outline);
    m.indices = tris;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        m.indices.push_back(tris[i]);
        m.indices.push_back(tris[i + 2]);
        m.indices.push_back(tris[i + 1]);
    }
    b.add(m);
}

class TownBuilder {
public:
    TownBuilder(scene::Scene& scene, const RoadNetworkFile& network) : scene_(scene), net_(network) {
        auto fonts = text::findFonts();
        if (fonts.fonts)
            fonts_ = std::make_unique<text::FontLibrary>(*fonts.fonts);
        else
            log::warn("Town signs without lettering: {}", fonts.error);
        chance_.seed(kSceneryLayoutSeed);
    }

    Town build() {
        ground::openSky(scene_, 90, 600);
        auto& mapObject = scene_.addRoot("RoadData");
        auto& map = mapObject.addComponent<RoadData>();
        fillRoadData(net_, map);
        town_.roadData = Handle<RoadData>(&map);
        auto& env = scene_.addRoot("Environment");
        ground::lawn(env, kGroundSize, m_.grass, {0, 0, -100});
        auto& lightsRoot = scene_.addRoot("TrafficLights");
        auto& manager = lightsRoot.addComponent<TrafficLightManager>();
        town_.lights = Handle<TrafficLightManager>(&manager);
        for (std::size_t j = 0; j < net_.junctions.size(); ++j) junction(env, lightsRoot, manager, j);
        auto& streets = env.addChild("Streets");
        for (std::size_t i = 0; i < net_.streets.size(); ++i) street(streets, i, map);
        zones(lightsRoot, manager, map);
        scenery(env, map);
        auto& minimap = scene_.addRoot("MinimapSpline").addComponent<MinimapSplineInfo>();
        minimap.Fit(map.splineContainer->splines, kMinimapSide, kMinimapMargin);
        return town_;
    }

private:
    float halfRoad(const SegmentData& s) const {
        return RoadConfig::DoubleYellowLine::HalfWidth() + s.laneWidth * static_cast<float>(s.laneCount) +
               RoadConfig::whiteLineWidth * static_cast<float>(s.laneCount - 1);
    }

    /// How far a street's ends lie beyond its spline: the asphalt reaches the junction's square, the pavements
    /// its edge.
    float junctionEdge() const { return net_.streetEndFromCentre; }

    void street(SceneObject& parent, std::size_t index, const RoadData& map) {
        const TownStreet& s = net_.streets[index];
        const SegmentData& seg = map.segmentData[index];
        const auto& spline = map.splineContainer->splines[index];
        StreetLine line{spline};
        auto& o = parent.addChild(s.name);
        const float len = spline.length();
        const float half = halfRoad(seg);
        // Pavements reach back to the crossing street's kerb; at the town's edge the road runs on into the haze.
        constexpr float kRunOn = 400.0f;  // m
        const float begin = s.from >= 0 ? -(junctionEdge() - half) : -kRunOn;
        const float end = s.to >= 0 ? len + (junctionEdge() - half) : len + kRunOn;
        {
            MeshBuilder b;
            b.ribbon(line.offsetLine(0, s.from >= 0 ? 0 : -kRunOn, s.to >= 0 ? len : len + kRunOn, kAsphaltLift),
                     2 * half);
            show(o.addChild("Asphalt"), b, m_.asphalt);
        }
        // Pavements with their kerbs, solid so that a wheel climbs them.
        {
            auto& side = o.addChild("Pavements");
            MeshBuilder top;
            for (float sign : {-1.0f, 1.0f}) {
                const float mid = sign * (half + kPavementWidth / 2);
                const Vec3 a = line.at(begin) + line.rightAt(begin) * mid, c = line.at(end) + line.rightAt(end) * mid;
                const Vec3 centre = (a + c) / 2.0f + Vec3(0, kKerbHeight / 2, 0);
                const float length = glm::length(c - a);
                // In pieces, so that the renderer can leave out those out of view.
                const Vec3 dir = (c - a) / length;
                for (float from = 0; from < length; from += kPavementPiece) {
                    const float piece = std::min(kPavementPiece, length - from);
                    top.place(Transform{a + dir * (from + piece / 2) + Vec3(0, kKerbHeight / 2, 0), lookRotation(dir)});
                    top.box({kPavementWidth, kKerbHeight, piece});
                }
                auto& solid = side.addChild(sign > 0 ? "Right" : "Left");
                solid.setPose(centre, lookRotation(c - a));
                addGroundCollider(solid, physics::Box{{kPavementWidth / 2, kKerbHeight / 2, length / 2}});
            }
            show(side, top, m_.pavement);
        }
        paintStreet(o, s, seg, line, len, half);
    }

    void paintStreet(SceneObject& o, const TownStreet& s, const SegmentData& seg, const StreetLine& line, float len,
                     float half) {
        MeshBuilder white, yellow;
        const float stopUp = seg.uplaneStopline >= 0 ? seg.uplaneStopline * len : len;
        const float stopDown = seg.downlaneStopline >= 0 ? seg.downlaneStopline * len : 0;
        const float paintFrom = s.from >= 0 ? stopDown : -400, paintTo = s.to >= 0 ? stopUp : len + 400;
        // The double yellow centre line.
        using DY = RoadConfig::DoubleYellowLine;
        const float yellowOffset = DY::interval / 2 + DY::lineWidth / 2;
        for (float sign : {-1.0f, 1.0f})
            yellow.ribbon(line.offsetLine(sign * yellowOffset, paintFrom, paintTo, kPaintLift), DY::lineWidth);
        // Edge lines, their outer side on the road's edge.
        for (float sign : {-1.0f, 1.0f})
            white.ribbon(line.offsetLine(sign * (half - kLine / 2), paintFrom, paintTo, kPaintLift), kLine);
        // Lane lines: broken, solid for the last stretch before a stop line.
        for (int lane = 1; lane < seg.laneCount; ++lane) {
            const float offset = DY::HalfWidth() + seg.laneWidth * static_cast<float>(lane) +
                                 RoadConfig::whiteLineWidth * (static_cast<float>(lane) - 0.5f);
            for (float sign : {-1.0f, 1.0f}) {
                // Uplane traffic drives on the right (+) and meets the stop line at the far end.
                const bool up = sign > 0;
                const float solidFrom = up ? std::max(paintFrom, stopUp - kSolidBeforeStop) : paintFrom;
                const float solidTo = up ? paintTo : std::min(paintTo, stopDown + kSolidBeforeStop);
                const bool solidEnd = up ? s.to >= 0 : s.from >= 0;
                float dashFrom = paintFrom, dashTo = paintTo;
                if (solidEnd) {
                    white.ribbon(line.offsetLine(sign * offset, solidFrom, solidTo, kPaintLift), kLine);
                    (up ? dashTo : dashFrom) = up ? solidFrom : solidTo;
                }
                for (float d = dashFrom; d + kDash <= dashTo; d += kDash + kDashGap)
                    white.ribbon(line.offsetLine(sign * offset, d, d + kDash, kPaintLift), kLine);
            }
        }
        // Stop lines, zebras and lane arrows at each end that meets a junction.
        auto approach = [&](float stopAt, float sign) {
            const float across0 = DY::HalfWidth(), across1 = half;
            const float towards = sign;  // +1: traffic runs towards the far end
            const Vec3 c = line.at(stopAt);
            const Vec3 dir = line.dirAt(stopAt) * towards;
            const Vec3 right = getNormal(dir, kUp);
            std::vector<Vec3> stop{c + right * across0 + Vec3(0, kPaintLift, 0),
                                   c + right * across1 + Vec3(0, kPaintLift, 0)};
            white.ribbon(stop, kStopLineWidth);
            if (seg.hasCrossing) {
                const Vec3 zStart = c + dir * (kStopLineWidth / 2 + kZebraFromStop);
                for (float x = -half + kZebraGap; x + kZebraStripe <= half - kZebraGap / 2;
                     x += kZebraStripe + kZebraGap) {
                    const Vec3 p = zStart + right * (x + kZebraStripe / 2) + Vec3(0, kPaintLift, 0);
                    std::vector<Vec3> stripe{p, p + dir * kZebraLength};
                    white.ribbon(stripe, kZebraStripe);
                }
            }
            for (float back : kArrowsBeforeStop)
                for (int lane = 0; lane < seg.laneCount; ++lane) {
                    const float mid = DY::HalfWidth() + seg.laneWidth * (static_cast<float>(lane) + 0.5f) +
                                      RoadConfig::whiteLineWidth * static_cast<float>(lane);
                    const bool inner = lane == 0, outer = lane == seg.laneCount - 1 && !inner;
                    arrow(white, c - dir * back + right * mid + Vec3(0, kPaintLift, 0), dir, inner, outer);
                }
        };
        if (s.to >= 0) approach(stopUp, 1);
        if (s.from >= 0) approach(stopDown, -1);
        auto& paintObject = o.addChild("Paint");
        show(paintObject, white, m_.white);
        show(paintObject.addChild("Yellow"), yellow, m_.yellow);
    }

    /// A lane arrow whose tip lies at `tip`: straight ahead, for the lane by the centre line also left, and for the
    /// kerb lane also right.
    static void arrow(MeshBuilder& b, Vec3 tip, Vec3 dir, bool alsoLeft, bool alsoRight) {
        constexpr float kShaft = 0.15f, kHead = 0.6f, kHeadLength = 1.6f, kLength = 6.0f;  // m
        const Vec2 straight[] = {{0, 0},
                                 {kHead / 2, -kHeadLength},
                                 {kShaft / 2, -kHeadLength},
                                 {kShaft / 2, -kLength},
                                 {-kShaft / 2, -kLength},
                                 {-kShaft / 2, -kHeadLength},
                                 {-kHead / 2, -kHeadLength}};
        flatShape(b, straight, tip, dir);
        // A branch off the shaft bending to the left, ending in its own head; mirrored for the right.
        constexpr float kBranchAt = -4.0f, kBranchOut = 0.5f, kBranchHead = 0.9f;  // m
        const Vec2 branch[] = {{-kShaft / 2, kBranchAt + 0.3f},
                               {-kBranchOut, kBranchAt + 1.2f},
                               {-kBranchOut, kBranchAt + 1.2f + kHead / 2},
                               {-kBranchOut - kBranchHead, kBranchAt + 1.2f},
                               {-kBranchOut, kBranchAt + 1.2f - kHead / 2},
                               {-kBranchOut, kBranchAt + 1.2f - kHead / 2 + (kHead - kShaft) / 2},
                               {-kShaft / 2, kBranchAt - 0.3f}};
        if (alsoLeft) flatShape(b, branch, tip, dir);
        if (alsoRight) {
            Vec2 mirrored[std::size(branch)];
            for (std::size_t i = 0; i < std::size(branch); ++i) mirrored[i] = {-branch[i].x, branch[i].y};
            flatShape(b, mirrored, tip, dir);
        }
    }

    void junction(SceneObject& env, SceneObject& lightsRoot, TrafficLightManager& manager, std::size_t index) {
        const TownJunction& j = net_.junctions[index];
        auto& o = env.addChild("Junction" + j.name);
        MeshBuilder b;
        b.place(Transform{j.centre + Vec3(0, kJunctionLift, 0)});
        b.planeGrid({2 * junctionEdge(), 2 * junctionEdge()}, 2 * junctionEdge());
        show(o, b, m_.junction);
        // Four heads: 0 for northbound traffic, 1 southbound, 2 eastbound, 3 westbound.
        auto& group = manager.groups.emplace_back();
        auto& heads = lightsRoot.addChild(j.name);
        const Vec3 travels[] = {kForward, -kForward, kRight, -kRight};
        for (int i = 0; i < 4; ++i) group.lights.emplace_back(&signalHead(heads, i, j.centre, travels[i]));
    }

    RoadTrafficLight& signalHead(SceneObject& parent, int index, Vec3 centre, Vec3 travel) {
        constexpr SignalSize kSize;
        const Vec3 right = getNormal(travel, kUp);
        const Vec3 foot = centre + (travel + right) * kSize.cornerFromCentre;
        MeshBuilder pole;
        pole.place(Transform{foot + Vec3(0, kSize.armHeight / 2, 0)});
        pole.cylinder(kSize.poleRadius, kSize.armHeight, 10);
        pole.place(Transform{foot - right * (kSize.armReach / 2) + Vec3(0, kSize.armHeight, 0), lookRotation(right)});
        pole.box({kSize.poleRadius * 1.2f, kSize.poleRadius * 1.2f, kSize.armReach});
        auto& post = parent.addChild("Pole" + std::to_string(index));
        show(post, pole, m_.metal);

        auto& head = parent.addChild("Light" + std::to_string(index));
        const Vec3 at = foot - right * kSize.armReach + Vec3(0, kSize.armHeight - kSize.head.y / 2, 0);
        head.setPose(at, lookRotation(-travel));  // its lamps face the traffic it serves
        ground::NearAndFar body;
        body.near.roundedBox(kSize.head, 0.06f);
        body.far.box(kSize.head);
        ground::show(head, body, m_.signalBody);
        auto& light = head.addComponent<RoadTrafficLight>();
        struct LampLook {
            const char* name;
            Vec4 off;
            Vec3 glow;
        };
        const LampLook looks[] = {{"Red", {0.25f, 0.05f, 0.05f, 1}, {3.0f, 0.25f, 0.2f}},
                                  {"Yellow", {0.28f, 0.2f, 0.04f, 1}, {2.6f, 1.7f, 0.2f}},
                                  {"Green", {0.04f, 0.2f, 0.1f, 1}, {0.25f, 2.4f, 0.9f}}};
        Handle<render::MeshRenderer>* slots[] = {&light.Red, &light.Yellow, &light.Green};
        for (int k = 0; k < 3; ++k) {
            ground::NearAndFar lens;
            const Transform onFace{{0, kSize.lampPitch * static_cast<float>(1 - k), kSize.head.z / 2},
                                   quatFromEuler({90, 0, 0})};
            lens.near.place(onFace).cylinder(kSize.lampRadius, 0.04f, 16);
            lens.far.place(onFace).cylinder(kSize.lampRadius, 0.04f, 6);
            auto& lamp = head.addChild(looks[k].name);
            ground::show(lamp, lens, lampMaterial(looks[k].off, looks[k].glow), false);
            auto& r = *lamp.getComponent<MeshRenderer>();
            *slots[k] = Handle<render::MeshRenderer>(&r);
        }
        return light;
    }

    static std::shared_ptr<Material> lampMaterial(Vec4 off, Vec3 glow) {
        auto m = lamp(off, glow);
        m->setFloat(std::string(RoadTrafficLight::EmissionStr), 1.0f);
        return m;
    }

    /// Before each stop line at a junction, a trigger on the car's approach lanes naming the head it faces. The
    /// zone's forward axis points against the traffic.
    void zones(SceneObject& lightsRoot, TrafficLightManager& manager, const RoadData& map) {
        auto& root = lightsRoot.addChild("Zones");
        root.setLayer(scene::Layers::TrafficLightCollider);
        for (std::size_t i = 0; i < net_.streets.size(); ++i) {
            const TownStreet& s = net_.streets[i];
            const SegmentData& seg = map.segmentData[i];
            const auto& spline = map.splineContainer->splines[i];
            const float half = halfRoad(seg);
            auto zone = [&](int junction, float stopT, Vec3 travel) {
                const Vec3 stop = spline.position(stopT);
                const Vec3 right = getNormal(travel, kUp);
                const float mid = (RoadConfig::DoubleYellowLine::HalfWidth() + half) / 2;
                const float across = (half - RoadConfig::DoubleYellowLine::HalfWidth()) / 2;
                const Vec3 centre = stop - travel * ((kZoneBack - kZonePast) / 2) + right * mid;
                auto& z = root.addChild(s.name + (stopT > 0.5f ? "Up" : "Down"));
                z.setLayer(scene::Layers::TrafficLightCollider);
                z.setPose(centre + Vec3(0, kZoneHeight / 2, 0), lookRotation(-travel));
                z.addComponent<physics::BoxCollider>(Vec3(across, kZoneHeight / 2, (kZoneBack + kZonePast) / 2), true);
                const int head =
                    std::abs(travel.z) > std::abs(travel.x) ? (travel.z > 0 ? 0 : 1) : (travel.x > 0 ? 2 : 3);
                const auto& group = manager.groups[static_cast<std::size_t>(junction)];
                z.addComponent<DataToTrafficLight>(Handle<SceneObject>(&group.lights[head]->Root()));
            };
            if (s.to >= 0 && seg.uplaneStopline > 0) zone(s.to, seg.uplaneStopline, spline.tangent(1));
            if (s.from >= 0 && seg.downlaneStopline > 0) zone(s.from, seg.downlaneStopline, -spline.tangent(0));
        }
    }

    // Scenery.

    /// Whether a point on the ground keeps `margin` m off every road and junction.
    bool clearOfRoads(Vec3 p, float margin, const RoadData& map) const {
        for (std::size_t i = 0; i < net_.streets.size(); ++i) {
            const auto& spline = map.splineContainer->splines[i];
            auto near = spline.nearest(p);
            const float half = halfRoad(map.segmentData[i]) + kPavementWidth;
            if (near.distance < half + margin) {
                // Beyond a dead end the road runs on straight.
                const bool inside = near.t > 0 && near.t < 1;
                if (inside) return false;
                const TownStreet& s = net_.streets[i];
                const bool runsOn = (near.t <= 0 && s.from < 0) || (near.t >= 1 && s.to < 0);
                if (runsOn) return false;
            }
            const TownStreet& s = net_.streets[i];
            for (float t : {0.0f, 1.0f}) {
                if ((t == 0 && s.from >= 0) || (t == 1 && s.to >= 0)) continue;
                const Vec3 end = spline.position(t), dir = spline.tangent(t) * (t == 0 ? -1.0f : 1.0f);
                const Vec3 rel = p - end;
                const float along = glm::dot(rel, dir);
                const float across = std::abs(glm::dot(rel, getNormal(dir, kUp)));
                if (along > 0 && across < half + margin) return false;
            }
        }
        for (const auto& j : net_.junctions) {
            const Vec3 d = p - j.centre;
            const float reach = junctionEdge() + kPavementWidth + margin;
            if (std::abs(d.x) < reach && std::abs(d.z) < reach) return false;
        }
        return true;
    }

    void scenery(SceneObject& env, const RoadData& map) {
        if (net_.busStop) busStop_ = kerbside(map, *net_.busStop, kBusStopOut).first;
        if (net_.school) school_ = schoolCentre(map, *net_.school);
        auto& trees = env.addChild("Trees");
        auto& crowns = trees.addChild("Crowns");
        crowns.setLayer(scene::Layers::NotSeeInPhotoCamera);
        ground::NearAndFar trunks, leaves, lampPoles, glass;
        MeshBuilder lampHeads;
        auto& buildings = env.addChild("Buildings");
        std::vector<MeshBuilder> walls(m_.walls.size());
        MeshBuilder roofs;
        for (std::size_t i = 0; i < net_.streets.size(); ++i) {
            const TownStreet& s = net_.streets[i];
            const SegmentData& seg = map.segmentData[i];
            const auto& spline = map.splineContainer->splines[i];
            StreetLine line{spline};
            const float len = spline.length(), half = halfRoad(seg);
            const float from = s.from >= 0 ? kClearOfJunction : 0, to = s.to >= 0 ? len - kClearOfJunction : len;
            for (float sign : {-1.0f, 1.0f}) {
                // Trees in the pavement's outer half, lamps by the kerb.
                for (float d = from; d <= to; d += kTreeSpacing) {
                    const Vec3 p = line.at(d) + line.rightAt(d) * (sign * (half + kPavementWidth * 0.7f));
                    if (nearBusStop(p)) continue;
                    ground::tree(trunks, leaves, p + Vec3(0, kKerbHeight, 0), kTree,
                                 1.0f + chance_.range(-0.15f, 0.2f));
                }
                for (float d = from + kLampSpacing / 2; d <= to; d += kLampSpacing) {
                    const Vec3 r = line.rightAt(d) * sign;
                    const Vec3 foot = line.at(d) + r * (half + 0.5f) + Vec3(0, kKerbHeight, 0);
                    streetLamp(lampPoles, lampHeads, foot, -r);
                }
                // Two rows of buildings behind the pavement, of mixed widths and heights.
                for (float row : {0.0f, kSecondRow})
                    for (float d = from + 4; d < to - 8;) {
                        const float width = chance_.range(14.0f, 30.0f), depth = chance_.range(12.0f, 20.0f);
                        const float height = chance_.range(8.0f, 22.0f) * (row > 0 ? 1.3f : 1.0f);
                        const float mid = d + width / 2;
                        if (mid + width / 2 > to) break;
                        const Vec3 r = line.rightAt(mid) * sign;
                        const Vec3 front = line.at(mid) + r * (half + kPavementWidth + kBuildingSetback + row);
                        const Vec3 centre = front + r * (depth / 2);
                        if (!nearSchool(centre, std::max(width, depth) / 2) &&
                            clearOfRoads(centre, depth / 2 - 1, map)) {
                            auto pick = static_cast<std::size_t>(chance_.range(0, static_cast<int>(walls.size()) - 1));
                            building(walls[pick], glass, roofs, centre, r, {width, height, depth});
                        }
                        d += width + chance_.range(3.0f, 8.0f);
                    }
            }
        }
        ground::show(trees, trunks, m_.bark);
        ground::show(crowns, leaves, m_.leaves);
        auto& lamps = env.addChild("StreetLamps");
        ground::show(lamps, lampPoles, m_.metal);
        show(lamps.addChild("Heads"), lampHeads, m_.streetLamp);
        for (std::size_t k = 0; k < walls.size(); ++k)
            show(buildings.addChild("Walls" + std::to_string(k)), walls[k], m_.walls[k]);
        ground::show(buildings.addChild("Windows"), glass, m_.glass);
        auto& roof = buildings.addChild("Roofs");
        roof.setLayer(scene::Layers::NotSeeInPhotoCamera);
        show(roof, roofs, m_.roof);
        if (net_.busStop) busStop(env, map, *net_.busStop);
        if (net_.school) school(env, map, *net_.school);
        if (net_.turnAroundSign) {
            auto [kerb, dir] = kerbside(map, *net_.turnAroundSign, kSignOut);
            board(env.addChild("TurnAroundSign"), "前方路口 允许掉头", kerb + Vec3(0, kKerbHeight, 0), -dir, 3.2f,
                  {.board = 0x2A82E4FF});
        }
    }

    /// The shelter stands where a tree of the row would.
    bool nearBusStop(Vec3 p) const {
        constexpr float kClear = 7.0f;  // m
        return busStop_ && glm::length(p - *busStop_) < kClear;
    }
    /// The school's grounds keep other buildings off.
    bool nearSchool(Vec3 centre, float reach) const {
        constexpr float kGrounds = 30.0f;  // m round the school's middle
        return school_ && glm::length(centre - *school_) < kGrounds + reach;
    }

    static void streetLamp(ground::NearAndFar& poles, MeshBuilder& heads, Vec3 foot, Vec3 towardsRoad) {
        constexpr float kPole = 0.08f, kArm = 1.8f;  // m
        ground::pole(poles, foot, kPole, kLampHeight);
        const Transform arm{foot + towardsRoad * (kArm / 2) + Vec3(0, kLampHeight, 0), lookRotation(towardsRoad)};
        for (auto* b : {&poles.near, &poles.far}) b->place(arm).box({kPole, kPole, kArm});
        heads.place(Transform{foot + towardsRoad * kArm + Vec3(0, kLampHeight - 0.08f, 0)});
        heads.box({0.32f, 0.12f, 0.6f});
    }

    /// A block facing the street (`towardsBack` points away from it), with bands of windows on its front; far off
    /// a band is only its face.
    static void building(MeshBuilder& walls, ground::NearAndFar& glass, MeshBuilder& roofs, Vec3 centre,
                         Vec3 towardsBack, Vec3 size) {
        constexpr float kStorey = 3.2f, kWindow = 1.5f, kInset = 1.2f, kPane = 0.1f, kRoof = 0.4f;  // m
        const Quat facing = lookRotation(towardsBack);
        walls.place(Transform{centre + Vec3(0, size.y / 2, 0), facing});
        walls.box({size.x, size.y, size.z});
        for (float y = kStorey * 0.6f; y + kWindow < size.y - 0.5f; y += kStorey) {
            const Vec3 band = centre - towardsBack * (size.z / 2) + Vec3(0, y + kWindow / 2, 0);
            glass.near.place(Transform{band, facing}).box({size.x - 2 * kInset, kWindow, kPane});
            const Vec3 ends[] = {{-(size.x / 2 - kInset), 0, 0}, {size.x / 2 - kInset, 0, 0}};
            glass.far.place(Transform{band - towardsBack * (kPane / 2), facing}).ribbon(ends, kWindow, -kForward);
        }
        roofs.place(Transform{centre + Vec3(0, size.y + kRoof / 2, 0), facing});
        roofs.box({size.x + 0.4f, kRoof, size.z + 0.4f});
    }

    /// A sign board on two posts, its face towards `facing`.
    void board(SceneObject& o, std::string_view text, Vec3 foot, Vec3 facing, float height, SignStyle style) {
        if (!fonts_) return;
        render::Image image = drawSignText(*fonts_, text, style);
        constexpr float kBoardHeight = 0.8f, kDepth = 0.06f;  // m
        const float w = kBoardHeight * static_cast<float>(image.width) / static_cast<float>(image.height);
        auto lettering = std::make_shared<Material>();
        lettering->texture = std::make_shared<render::Texture>(image, render::TextureSettings{.repeat = false});
        auto& sign = o.addChild("Sign");
        sign.setPose(foot, lookRotation(facing));
        MeshBuilder posts;
        for (float side : {-1.0f, 1.0f}) {
            posts.place(Transform{{side * (w / 2 - 0.15f), height / 2, -kDepth * 2}});
            posts.cylinder(0.05f, height, 8);
        }
        posts.place(Transform{{0, height - kBoardHeight / 2, -kDepth}});
        posts.box({w + 0.08f, kBoardHeight + 0.08f, kDepth});
        show(sign, posts, m_.metal);
        render::MeshData face;
        const Vec3 c{0, height - kBoardHeight / 2, 0.003f - kDepth / 2};
        const float hw = w / 2, hh = kBoardHeight / 2;
        face.positions = {c + Vec3(hw, hh, 0), c + Vec3(-hw, hh, 0), c + Vec3(-hw, -hh, 0), c + Vec3(hw, -hh, 0)};
        face.normals.assign(4, kForward);
        face.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        face.indices = {0, 1, 2, 0, 2, 3};
        sign.addChild("Board").addComponent<MeshRenderer>(std::make_shared<render::Mesh>(std::move(face)), lettering,
                                                          true);
    }

    /// Where a place lies on its street: the point on the right-hand kerb of its direction, and that direction.
    std::pair<Vec3, Vec3> kerbside(const RoadData& map, const StreetPlace& place, float out) const {
        const auto& spline = map.splineContainer->splines[static_cast<std::size_t>(place.street)];
        const float t = spline.nearest(place.at).t;
        Vec3 dir = spline.tangent(t) * (place.dir == LaneDir::Downlane ? -1.0f : 1.0f);
        const float half = halfRoad(map.segmentData[static_cast<std::size_t>(place.street)]);
        return {spline.position(t) + getNormal(dir, kUp) * (half + out), dir};
    }

    void busStop(SceneObject& env, const RoadData& map, const StreetPlace& place) {
        auto [kerb, dir] = kerbside(map, place, kBusStopOut);
        const Vec3 right = getNormal(dir, kUp);
        auto& o = env.addChild("BusStop");
        constexpr float kLength = 8.0f, kDepth = 1.6f, kHeight = 2.6f;  // m
        MeshBuilder frame, roof;
        const Vec3 base = kerb + Vec3(0, kKerbHeight, 0);
        for (float along : {-kLength / 2, kLength / 2})
            for (float across : {-kDepth / 2, kDepth / 2}) {
                frame.place(Transform{base + dir * along + right * across + Vec3(0, kHeight / 2, 0)});
                frame.cylinder(0.05f, kHeight, 8);
            }
        frame.place(Transform{base + right * (kDepth / 2) + Vec3(0, 0.45f, 0), lookRotation(dir)});
        frame.box({0.4f, 0.08f, kLength * 0.8f});  // the bench
        roof.place(Transform{base + Vec3(0, kHeight + 0.06f, 0), lookRotation(dir)});
        roof.box({kDepth + 0.4f, 0.12f, kLength + 0.4f});
        show(o, frame, m_.metal);
        show(o.addChild("Roof"), roof, plain({0.16f, 0.50f, 0.86f, 1}));
        MeshBuilder back;
        back.place(Transform{base + right * (kDepth / 2 + 0.05f) + Vec3(0, kHeight / 2 + 0.3f, 0), lookRotation(dir)});
        back.box({0.04f, kHeight - 0.8f, kLength});
        show(o.addChild("Back"), back, m_.glass);
        board(o, "公交车站", base + dir * (kLength / 2 + 1.5f), -dir, 3.0f, {.board = 0x2A82E4FF});
        // The bay's yellow box on the road beside the kerb.
        constexpr float kBayLength = 24.0f, kBayWidth = 3.0f, kBayLine = 0.2f;  // m
        MeshBuilder bay;
        const Vec3 kerbEdge = kerb - right * kBusStopOut + Vec3(0, kPaintLift, 0);
        const Vec3 inner = kerbEdge - right * kBayWidth;
        const Vec3 corners[] = {inner - dir * (kBayLength / 2), inner + dir * (kBayLength / 2),
                                kerbEdge + dir * (kBayLength / 2), kerbEdge - dir * (kBayLength / 2)};
        for (int k = 0; k < 3; ++k) {
            std::vector<Vec3> side{corners[k], corners[k + 1]};
            bay.ribbon(side, kBayLine);
        }
        show(o.addChild("Bay"), bay, m_.yellow);
    }

    Vec3 schoolCentre(const RoadData& map, const StreetPlace& place) const {
        auto [kerb, dir] = kerbside(map, place, kSchoolOut);
        return kerb + getNormal(dir, kUp) * (kSchoolSize.z / 2);
    }

    void school(SceneObject& env, const RoadData& map, const StreetPlace& place) {
        auto [kerb, dir] = kerbside(map, place, kSchoolOut);
        const Vec3 right = getNormal(dir, kUp);
        auto& o = env.addChild("School");
        MeshBuilder walls, roofs;
        ground::NearAndFar glass;
        building(walls, glass, roofs, schoolCentre(map, place), right, kSchoolSize);
        show(o, walls, plain({0.95f, 0.86f, 0.70f, 1}));
        ground::show(o.addChild("Windows"), glass, m_.glass);
        auto& roof = o.addChild("Roof");
        roof.setLayer(scene::Layers::NotSeeInPhotoCamera);
        show(roof, roofs, plain({0.80f, 0.30f, 0.25f, 1}));
        // Signs before the school on the approach, and the school's name.
        auto [signAt, _] = kerbside(map, place, kSignOut);
        board(o, "学校区域 注意儿童", signAt - dir * kSchoolZoneSignBefore + Vec3(0, kKerbHeight, 0), -dir, 3.2f,
              {.board = 0xF5A623FF});
        board(o, "限速 30", signAt - dir * kSchoolLimitSignBefore + Vec3(0, kKerbHeight, 0), -dir, 3.2f,
              {.ink = 0xE5484DFF, .board = 0xFFFFFFFF});
        board(o, "育才小学", kerb + right * 0.5f + Vec3(0, 0, 0), -right, 3.5f, {.board = 0x34C77BFF});
        // The school zone's zebra across the road.
        MeshBuilder zebra;
        const float half = halfRoad(map.segmentData[static_cast<std::size_t>(place.street)]);
        const auto& spline = map.splineContainer->splines[static_cast<std::size_t>(place.street)];
        const Vec3 c = spline.position(spline.nearest(place.at).t);
        for (float x = -half + kZebraGap; x + kZebraStripe <= half - kZebraGap / 2; x += kZebraStripe + kZebraGap) {
            const Vec3 p = c + right * (x + kZebraStripe / 2) + Vec3(0, kPaintLift, 0);
            std::vector<Vec3> stripe{p, p + dir * kZebraLength};
            zebra.ribbon(stripe, kZebraStripe);
        }
        show(o.addChild("Zebra"), zebra, m_.white);
    }

    scene::Scene& scene_;
    const RoadNetworkFile& net_;
    std::unique_ptr<text::FontLibrary> fonts_;
    Materials m_;
    Random chance_;
    Town town_;
    std::optional<Vec3> busStop_;  ///< the shelter's middle
    std::optional<Vec3> school_;   ///< the school's middle
};

}  // namespace

Town buildTown(scene::Scene& scene, const RoadNetworkFile& network) {
    return TownBuilder(scene, network).build();
}

}  // namespace vesk::content
