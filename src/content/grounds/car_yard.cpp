#include "content/grounds/car_yard.h"

#include <cmath>
#include <memory>

#include "content/grounds/ground_materials.h"
#include "content/grounds/ground_pieces.h"
#include "content/grounds/sign_text.h"
#include "content/grounds/track_path.h"
#include "content/grounds/yard_frame.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/scene/lights.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/particle_emitter.h"
#include "engine/render/texture.h"
#include "engine/scene/layers.h"
#include "lessons/yard/base/item_markers.h"

namespace vesk::content {

namespace {
using render::Material;
using render::MeshBuilder;
using render::MeshRenderer;
using scene::SceneObject;

constexpr float kGroundSize = 1600.0f;       // m a side of lawn; the haze hides its edge
constexpr float kPavingLift = 0.015f;        // m of asphalt above the lawn
constexpr float kItemLift = 0.02f;           // m of an item's own paving, over any lane it meets
constexpr float kPaintLift = 0.035f;         // m of paint above the lawn, under 0.06
constexpr float kPaintBias = 2.0f;           // depth steps
constexpr float kGuideAbovePaint = 0.004f;   // m
constexpr float kEdgeThickness = 0.005f;     // m; solid enough for a wheel's contact, too thin to feel
constexpr Vec2 kKerbSection{0.15f, 0.15f};   // m wide, high
constexpr float kRampFooting = 0.3f;         // m of concrete below the ramp's foot
constexpr float kTunnelHeight = 4.6f;        // m
constexpr float kTunnelWall = 0.4f;          // m
constexpr float kCeiling = 0.1f;             // m of concrete under the tunnel's earth cover
constexpr float kTunnelLampSpacing = 12.0f;  // m; sparse, so that the headlights are what show the road
constexpr float kTunnelDaylight = 0.06f;     // of the sky's light that gets past the mouths
constexpr float kSignBoardHeight = 0.7f;     // m
constexpr float kSignTop = 2.4f;             // m above the ground
constexpr float kSignDepth = 0.06f;          // m
constexpr float kFenceHeight = 1.8f;         // m
constexpr float kFencePostSpacing = 3.0f;    // m
constexpr float kLampSpacing = 28.0f;        // m
constexpr float kLampHeight = 7.0f;          // m
constexpr float kTreeSpacing = 13.0f;        // m between candidate places
constexpr float kTreeClearance = 2.2f;       // m from any paving
constexpr float kBuildingHeight = 7.5f;      // m
constexpr float kFlightEnd = 6.0f;           // m behind the car where the opening flight ends

// m from the road's edge to the tunnel's walls, which stand on the paving's edge so that no lawn shows inside
constexpr float kTunnelGap = yard::kShoulder;

/// Sizes of the street furniture, in metres.
struct SignSize {
    float defaultWidth = 2.4f;  ///< without lettering
    float postInset = 0.15f;    ///< from the board's edge
    float postRadius = 0.05f;
    float postBehind = 2.5f * kSignDepth;  ///< behind the board's face, clear of the lettering
    float frame = 0.08f;                   ///< board beyond the lettering
    float letteringOut = 0.003f;           ///< in front of the board
};
struct FenceSize {
    float post = 0.08f;  ///< square
    float rail = 0.05f;
    float railHeight = 0.06f;
    float lowRail = 0.3f;  ///< above the ground
};
struct LampSize {
    float inset = 1.2f;  ///< from the ring road's inner edge onto the lawn
    float pole = 0.09f;  ///< radius
    float arm = 1.8f;    ///< long
    float reach = 1.7f;  ///< from the pole to the lamp head
    Vec3 head{0.35f, 0.12f, 0.6f};
    float clearance = 0.6f;  ///< from any paving
};
struct TreeSize {
    float scatter = 0.6f;      ///< of the spacing, either way
    float sizeSpread = 0.25f;  ///< either way
    ground::TreeShape shape;
};
struct BuildingSize {
    float windowBands[2] = {2.2f, 5.2f};  ///< heights of the window bands' middles
    float windowHeight = 1.6f;
    float windowInset = 1.5f;  ///< from each end
    float glass = 0.08f;
    float canopyOut = 1.6f;  ///< from the front wall to the canopy's middle
    Vec3 canopy{8, 0.2f, 3.6f};
    float canopyHeight = 3.0f;
    float pillar = 0.3f;
    float eaves = 0.3f;  ///< of roof beyond the walls
    float roofSlab = 0.3f;
};
constexpr std::uint64_t kSceneryLayoutSeed = 12345;  // the same trees on every visit

using ground::plain;
using ground::show;
using ground::surface;
struct Materials {
    std::shared_ptr<Material> grass = ground::lawnGrass();
    std::shared_ptr<Material> lanes = surface(render::Surface::Asphalt, {0.92f, 0.92f, 0.94f, 1}, 5, 2.5f);
    std::shared_ptr<Material> pads = surface(render::Surface::Asphalt, {0.80f, 0.81f, 0.84f, 1}, 9, 2.5f);
    std::shared_ptr<Material> concrete = surface(render::Surface::Concrete, {1, 1, 1, 1}, 7, 3);
    std::shared_ptr<Material> kerb = surface(render::Surface::Concrete, {1.1f, 1.1f, 1.08f, 1}, 11, 1);
    std::shared_ptr<Material> white = paint({0.96f, 0.96f, 0.94f, 1});
    std::shared_ptr<Material> yellow = paint({0.98f, 0.78f, 0.16f, 1});
    std::shared_ptr<Material> metal = plain({0.62f, 0.66f, 0.70f, 1});
    std::shared_ptr<Material> fence = plain({0.20f, 0.45f, 0.32f, 1});
    std::shared_ptr<Material> bark = plain({0.42f, 0.30f, 0.20f, 1});
    std::shared_ptr<Material> leaves = plain({0.30f, 0.58f, 0.28f, 1});
    std::shared_ptr<Material> walls = plain({0.93f, 0.93f, 0.90f, 1});
    std::shared_ptr<Material> glass = plain({0.22f, 0.38f, 0.55f, 1});
    std::shared_ptr<Material> roof = plain({0.55f, 0.58f, 0.62f, 1});
    std::shared_ptr<Material> tunnel = surface(render::Surface::Concrete, {0.62f, 0.62f, 0.64f, 1}, 13, 3);
    std::shared_ptr<Material> lamp = lampGlass();
    std::shared_ptr<Material> poleRed = plain({0.86f, 0.18f, 0.16f, 1});
    std::shared_ptr<Material> deck = surface(render::Surface::Concrete, {1.15f, 0.86f, 0.32f, 1}, 15, 1.5f);
    std::shared_ptr<Material> wet = wetAsphalt();

    Materials() {
        // Flat ground only receives shadows, and the fence's are too thin to see: drawing them would cost the
        // shadow pass thousands of triangles.
        for (auto* m : {&grass, &lanes, &pads, &fence}) (*m)->castsShadow = false;
    }

    static std::shared_ptr<Material> paint(Vec4 colour) {
        auto m = plain(colour);
        m->depthBias = kPaintBias;
        m->castsShadow = false;
        return m;
    }
    static std::shared_ptr<Material> wetAsphalt() {
        auto m = surface(render::Surface::Asphalt, {0.55f, 0.58f, 0.64f, 1}, 17, 2.5f);
        m->depthBias = 1;
        m->castsShadow = false;
        return m;
    }
    static std::shared_ptr<Material> lampGlass() {
        auto m = plain({1, 0.97f, 0.88f, 1});
        m->emission = {0.9f, 0.85f, 0.7f};
        return m;
    }
};

Vec3 lifted(Vec3 p, float by) {
    return {p.x, p.y + by, p.z};
}

std::vector<Vec3> lifted(const std::vector<Vec3>& points, float by) {
    std::vector<Vec3> out;
    for (Vec3 p : points) out.push_back(lifted(p, by));
    return out;
}

/// The straight pieces of a polyline, long ones whole and bends in short pieces.
std::vector<std::pair<Vec3, Vec3>> segments(const std::vector<Vec3>& points) {
    std::vector<std::pair<Vec3, Vec3>> out;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) out.emplace_back(points[i], points[i + 1]);
    return out;
}

Transform along(Vec3 a, Vec3 b, float lift) {
    Vec3 mid = (a + b) / 2.0f;
    return {lifted(mid, lift), lookRotation(b - a)};
}

/// A picture upright in the xy plane, facing +z, read by someone looking along -z: its left edge at +x.
render::MeshData letteringQuad(Vec3 centre, Vec2 size) {
    render::MeshData face;
    const float hw = size.x / 2, hh = size.y / 2;
    face.positions = {centre + Vec3(hw, hh, 0), centre + Vec3(-hw, hh, 0), centre + Vec3(-hw, -hh, 0),
                      centre + Vec3(hw, -hh, 0)};
    face.normals.assign(4, kForward);
    face.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    face.indices = {0, 1, 2, 0, 2, 3};
    return face;
}

void rectPlane(MeshBuilder& b, const GroundRect& r, float y) {
    b.place(Transform{{(r.minX + r.maxX) / 2, y, (r.minZ + r.maxZ) / 2}});
    b.planeGrid({r.maxX - r.minX, r.maxZ - r.minZ}, 10.0f);
}

class Builder {
public:
    Builder(scene::Scene& scene, const K2EnvData& data, YardKind kind, YardSurroundings surroundings)
        : scene_(scene), data_(data), kind_(kind), surroundings_(surroundings) {
        auto fonts = text::findFonts();
        if (fonts.fonts)
            fonts_ = std::make_unique<text::FontLibrary>(*fonts.fonts);
        else
            log::warn("Yard signs without lettering: {}", fonts.error);
    }

    CarYard build() {
        yard_.layout = planYard(data_);
        auto& env = scene_.addRoot("Environment");
        ground::openSky(scene_, 80, 520);
        ground::lawn(env, kGroundSize, m_.grass);
        auto& items = env.addChild("Items");
        for (auto& item : yard_.layout.items) buildItem(items, item);
        transit(env);
        scenery(env);
        extraEnvironments(env);
        spawnPoints(env);
        scene_.addRoot("Launcher");
        return std::move(yard_);
    }

private:
    void transit(SceneObject& env) {
        auto& o = env.addChild("Lanes");
        MeshBuilder b;
        for (auto& r : yard_.layout.transit) rectPlane(b, r, kPavingLift);
        show(o, b, m_.lanes);
        // A dashed centre line round the ring road.
        constexpr float kDash = 2.0f, kGapBetween = 4.0f;  // m
        const GroundRect& ring = yard_.layout.ring;
        const float half = yard_.layout.ringWidth / 2;
        GroundRect mid{ring.minX + half, ring.maxX - half, ring.minZ + half, ring.maxZ - half};
        MeshBuilder dashes;
        auto dashLine = [&](Vec3 from, Vec3 to) {
            float len = glm::length(to - from);
            Vec3 dir = (to - from) / len;
            for (float s = kGapBetween; s + kDash < len - kGapBetween; s += kDash + kGapBetween) {
                std::vector<Vec3> pts{from + dir * s, from + dir * (s + kDash)};
                dashes.ribbon(lifted(pts, kPaintLift), kLineWidth);
            }
        };
        dashLine({mid.minX, 0, mid.minZ}, {mid.maxX, 0, mid.minZ});
        dashLine({mid.maxX, 0, mid.minZ}, {mid.maxX, 0, mid.maxZ});
        dashLine({mid.maxX, 0, mid.maxZ}, {mid.minX, 0, mid.maxZ});
        dashLine({mid.minX, 0, mid.maxZ}, {mid.minX, 0, mid.minZ});
        show(o.addChild("CentreLine"), dashes, m_.white);
    }

    void buildItem(SceneObject& parent, const YardItem& item) {
        auto& lesson = parent.child(enumName(item.lesson)) ? *parent.child(enumName(item.lesson))
                                                           : parent.addChild(std::string(enumName(item.lesson)));
        auto& o = lesson.addChild("Route" + std::to_string(item.route));
        {
            MeshBuilder b;
            for (auto& s : item.paving) b.ribbon(lifted(s.centre, kItemLift), s.width);
            show(o.addChild("Paving"), b, m_.pads);
        }
        if (item.ramp) ramp(o, item);
        auto& lines = o.addChild("Lines");
        for (auto& line : item.lines) paintLine(lines, line);
        auto& kerbs = o.addChild("Kerbs");
        for (auto& k : item.kerbs) kerb(kerbs, k);
        if (!item.poles.empty()) poles(o, item);
        for (std::size_t i = 0; i < item.decks.size(); ++i) deck(o, item, i);
        if (item.rain) rain(o, *item.rain);
        sign(o, item);
        guideLines(o, item);
        marker(o, item);
    }

    /// What the area is, for whoever looks at the scene.
    static void marker(SceneObject& o, const YardItem& item) {
        switch (item.lesson) {
            case LessonType::DaoChe: {
                auto& m = o.addComponent<DaoCheProtoData>();
                if (auto* r = dynamic_cast<const DaoCheEnvData*>(item.record)) m.EnterOverQiMi = r->enterOverQimiLine;
                break;
            }
            case LessonType::CheFang: o.addComponent<CheFangProtoData>(); break;
            case LessonType::PoDao: o.addComponent<PoDaoProtoData>(); break;
            case LessonType::QuXian: o.addComponent<QuXianProtoData>(); break;
            case LessonType::ZhiJiao: o.addComponent<ZhiJiaoProtoData>(); break;
            case LessonType::NarrowRoad: o.addComponent<NarrowRoadProtoData>(); break;
            case LessonType::TunnelDriving: {
                auto& m = o.addComponent<TunnelProtoData>();
                if (auto* r = dynamic_cast<const TunnelDrivingEnvData*>(item.record)) {
                    m.EnterZ = r->enterTunnelZ;
                    m.LeaveZ = r->leaveTunnelZ;
                }
                break;
            }
            default: break;
        }
    }

    /// Overlays of the lines that the guide marks light up, one object each, hidden until a mark shows it, in the
    /// marks' own red and unlit, so that a lit line stands out from the paint under it in any light; each has its
    /// own material so that it can be tinted alone.
    void guideLines(SceneObject& o, const YardItem& item) {
        auto& marks = o.addChild("Indicators");
        auto overlay = [&](std::string_view lineName) -> std::string {
            for (auto& line : item.lines) {
                if (line.name != lineName) continue;
                auto& mark = marks.addChild(line.name);
                mark.setLayer(scene::Layers::Indicator);
                MeshBuilder b;
                b.ribbon(lifted(line.strip.centre, kPaintLift + kGuideAbovePaint), line.strip.width);
                auto material = Materials::paint(kGuideMarkRed);
                material->shading = render::Shading::Unlit;
                material->depthBias = 2 * kPaintBias;
                auto& r = mark.addComponent<MeshRenderer>(std::make_shared<render::Mesh>(b.take()), material);
                r.visible = false;
                return mark.path();
            }
            return {};
        };
        auto& k = yard_.indicators;
        switch (item.lesson) {
            case LessonType::DaoChe:
                k.daoChe.push_back({overlay("TopStopLine"), overlay("BottomStopLine"), overlay("QimiLine"),
                                    overlay("ParkBottomLine")});
                break;
            case LessonType::CheFang: k.cheFang.push_back({overlay("LaneLeftLine"), overlay("BayFarLine")}); break;
            case LessonType::PoDao: k.poDao.push_back({overlay("StopLine"), overlay("RightEdge")}); break;
            case LessonType::QuXian: k.quXian.push_back({overlay("LeftLine"), overlay("RightLine")}); break;
            case LessonType::ZhiJiao: {
                // The marks name the approach's edges as a left turn has them, and a right turn is its mirror: there
                // the right edge the marks light up is the outer one, on the driver's left, as the lines are named
                // from the seat.
                const auto* r = dynamic_cast<const ZhiJiaoEnvData*>(item.record);
                const bool mirrored = r && r->type == ZhiJiaoType::Right;
                k.zhiJiao.push_back({overlay(mirrored ? "RightEdge" : "LeftEdge"),
                                     overlay(mirrored ? "LeftEdge" : "RightEdge"), overlay("BottomEdge"),
                                     overlay("TopEdge")});
                break;
            }
            case LessonType::TunnelDriving: k.tunnelDriving.emplace_back(); break;
            case LessonType::NarrowRoad: k.narrowRoad.emplace_back(); break;
            default: break;
        }
    }

    /// A line's object carries its edge collider (a thin box along a straight line, a thin slab along a bent
    /// one) on the edge layer; its paint is a child on the plain layer, so that the cameras see it as ground.
    void paintLine(SceneObject& parent, const PaintLine& line) {
        auto& o = parent.addChild(line.name);
        const auto& points = line.strip.centre;
        const float width = line.strip.width;
        if (line.boundary) {
            o.setLayer(scene::Layers::K2Edge);
            if (points.size() == 2) {
                Transform pose = along(points[0], points[1], kEdgeThickness / 2);
                o.setPose(pose.position, pose.rotation);
                float len = glm::length(points[1] - points[0]);
                addGroundCollider(o, physics::Box{{width / 2, kEdgeThickness / 2, len / 2}});
            } else {
                MeshBuilder slab;
                for (auto [a, c] : segments(points)) {
                    slab.place(along(a, c, kEdgeThickness / 2));
                    slab.box({width, kEdgeThickness, glm::length(c - a) + width});
                }
                render::MeshData m = slab.take();
                addGroundCollider(o, physics::TriangleMesh{m.positions, m.indices});
            }
        }
        auto& paint = o.addChild("Paint");
        paint.setLayer(scene::Layers::Default);
        paint.setPose(Vec3(0), identityQuat());
        MeshBuilder b;
        b.ribbon(lifted(points, kPaintLift), width);
        show(paint, b, line.colour == LineColour::Yellow ? m_.yellow : m_.white);
    }

    void kerb(SceneObject& parent, const KerbRun& run) {
        auto& o = parent.addChild(run.name);
        MeshBuilder b;
        for (auto [a, c] : segments(run.points)) {
            b.place(along(a, c, kKerbSection.y / 2));
            b.box({kKerbSection.x, kKerbSection.y, glm::length(c - a) + kKerbSection.x});  // overlapping at bends
        }
        render::MeshData mesh = b.take();
        physics::TriangleMesh shape{mesh.positions, mesh.indices};
        o.addComponent<MeshRenderer>(std::make_shared<render::Mesh>(std::move(mesh)), m_.kerb, true);
        yard_.curbColliders.emplace_back(&addGroundCollider(o, std::move(shape)));
    }

    void ramp(SceneObject& parent, const YardItem& item) {
        const auto& record = static_cast<const PoDaoEnvData&>(*item.record);
        auto& o = parent.addChild("Ramp");
        std::vector<Vec2> outline = item.ramp->profile();
        outline.push_back({item.ramp->length, -kRampFooting});
        outline.push_back({0, -kRampFooting});
        const float width = record.laneWidth + 2 * yard::kRampSide;
        Transform pivot{record.pivot.position, quatFromEuler(record.pivot.rotation)};
        Transform local{{-record.laneWidth / 2, 0, 0}, quatFromEuler({0, -90, 0})};
        MeshBuilder b;
        b.place(pivot.matrix() * local.matrix());
        b.extrude(outline, width);
        render::MeshData mesh = b.take();
        physics::TriangleMesh shape{mesh.positions, mesh.indices};
        o.addComponent<MeshRenderer>(std::make_shared<render::Mesh>(std::move(mesh)), m_.concrete, true);
        addGroundCollider(o, std::move(shape));
    }

    /// Striped posts, each with a trigger on the pole layer that tells the body's touch; beams between gate tops.
    void poles(SceneObject& parent, const YardItem& item) {
        constexpr float kBand = 0.3f;  // m of each stripe
        auto& o = parent.addChild("Poles");
        MeshBuilder red, white;
        for (auto& p : item.poles) {
            int bands = std::max(1, static_cast<int>(std::round(p.height / kBand)));
            float band = p.height / static_cast<float>(bands);
            for (int i = 0; i < bands; ++i) {
                auto& b = i % 2 == 0 ? red : white;
                b.place(Transform{p.foot + Vec3(0, band * (static_cast<float>(i) + 0.5f), 0)});
                b.cylinder(p.radius, band, 12, true);
            }
            auto& pole = o.addChild(p.name);
            pole.setLayer(scene::Layers::PoleCollider);
            pole.setLocalPosition(p.foot + Vec3(0, p.height / 2, 0));
            pole.addComponent<physics::BoxCollider>(Vec3(p.radius, p.height / 2, p.radius), true);
        }
        for (auto& beam : item.beams) {
            constexpr Vec2 kBeam{0.25f, 0.3f};  // m high, deep
            Vec3 along = beam.to - beam.from;
            red.place(Transform{(beam.from + beam.to) / 2.0f + Vec3(0, kBeam.x / 2, 0), lookRotation(along)});
            red.box({kBeam.y, kBeam.x, glm::length(along) + kBeam.y});
        }
        show(o.addChild("Red"), red, m_.poleRed);
        show(o.addChild("White"), white, m_.white);
    }

    /// A raised deck with its two ramps, solid under the wheels and not a boundary.
    void deck(SceneObject& parent, const YardItem& item, std::size_t index) {
        constexpr float kFooting = 0.1f;  // m below the ground
        const Deck& d = item.decks[index];
        const EnvData& record = *item.record;
        auto& o = parent.addChild("Bridge" + std::to_string(index + 1));
        const std::vector<Vec2> outline{{d.startZ - d.rampLength, 0},
                                        {d.startZ, d.height},
                                        {d.endZ, d.height},
                                        {d.endZ + d.rampLength, 0},
                                        {d.endZ + d.rampLength, -kFooting},
                                        {d.startZ - d.rampLength, -kFooting}};
        Transform pivot{record.pivot.position, quatFromEuler(record.pivot.rotation)};
        Transform local{{d.x, 0, 0}, quatFromEuler({0, -90, 0})};
        MeshBuilder b;
        b.place(pivot.matrix() * local.matrix());
        b.extrude(outline, d.width);
        render::MeshData mesh = b.take();
        physics::TriangleMesh shape{mesh.positions, mesh.indices};
        o.addComponent<MeshRenderer>(std::make_shared<render::Mesh>(std::move(mesh)), m_.deck, true);
        addGroundCollider(o, std::move(shape));
    }

    /// The rain-and-fog stretch: wet asphalt under sprinkler gantries that spray it.
    void rain(SceneObject& parent, const GroundStrip& stretch) {
        constexpr float kGantrySpacing = 8.0f;  // m
        constexpr float kGantryHeight = 5.0f;   // m
        constexpr float kPost = 0.12f;          // m square
        constexpr float kOutside = 1.2f;        // m from the road's edge to a post
        constexpr float kNozzleSpacing = 1.5f;  // m along a pipe
        auto& o = parent.addChild("Rain");
        {
            MeshBuilder wet;
            wet.ribbon(lifted(stretch.centre, kItemLift + 0.004f), stretch.width);
            show(o.addChild("WetRoad"), wet, m_.wet);
        }
        const Vec3 a = stretch.centre.front(), c = stretch.centre.back();
        const float len = glm::length(c - a);
        const Vec3 dir = (c - a) / len, side = glm::normalize(glm::cross(kUp, dir));
        const float half = stretch.width / 2 + kOutside;
        MeshBuilder frame;
        auto& sprays = o.addChild("Sprays");
        for (float s = 0; s <= len + 0.01f; s += kGantrySpacing) {
            Vec3 at = a + dir * s;
            for (float k : {-1.0f, 1.0f}) {
                frame.place(Transform{at + side * (k * half) + Vec3(0, kGantryHeight / 2, 0)});
                frame.box({kPost, kGantryHeight, kPost});
            }
            frame.place(Transform{at + Vec3(0, kGantryHeight, 0), lookRotation(side)});
            frame.box({kPost, kPost, 2 * half + kPost});
            for (float x = -stretch.width / 2; x <= stretch.width / 2 + 0.01f; x += kNozzleSpacing)
                emitter(sprays, "Nozzle", at + side * x + Vec3(0, kGantryHeight - kPost, 0), sprayDrops());
            constexpr float kMistHeight = 2.5f;  // m
            emitter(sprays, "Mist", at + Vec3(0, kMistHeight, 0), mist());
        }
        auto& gantries = o.addChild("Gantries");
        gantries.setLayer(scene::Layers::NotSeeInPhotoCamera);
        show(gantries, frame, m_.metal);
    }

    /// Spray and mist stay out of the photos and the top view, as the gantries do.
    static void emitter(SceneObject& parent, const char* name, Vec3 at, render::ParticleSettings settings) {
        auto& o = parent.addChild(name);
        o.setLayer(scene::Layers::NotSeeInPhotoCamera);
        o.setLocalPosition(at);
        auto& e = o.addComponent<render::ParticleEmitter>(std::move(settings));
        e.system.layer = scene::Layers::NotSeeInPhotoCamera;
        e.system.emitting = true;
    }

    static render::ParticleSettings mist() {
        render::ParticleSettings m;
        m.rate = 6;
        m.maxParticles = 24;
        m.lifetimeMin = 3.0f;
        m.lifetimeMax = 4.0f;
        m.speedMin = 0.1f;
        m.speedMax = 0.4f;
        m.spread = 90;
        m.emitterRadius = 1.5f;
        m.gravity = {0, -0.1f, 0};
        m.drag = 0.3f;
        m.sizeStart = 2.0f;
        m.sizeEnd = 4.5f;
        m.spinMax = 20;
        m.colourStart = {0.95f, 0.97f, 1.0f, 0.3f};  // a puff is clearer towards its rim
        m.colourEnd = {1, 1, 1, 0};
        m.soft = true;
        return m;
    }

    static render::ParticleSettings sprayDrops() {
        render::ParticleSettings drops;
        drops.rate = 110;
        drops.maxParticles = 200;
        drops.lifetimeMin = 0.8f;
        drops.lifetimeMax = 1.1f;
        drops.speedMin = 1.0f;
        drops.speedMax = 2.5f;
        drops.direction = -kUp;
        drops.spread = 35;
        drops.emitterRadius = 0.1f;
        drops.drag = 0.2f;
        drops.sizeStart = 0.05f;
        drops.sizeEnd = 0.09f;
        drops.spinMax = 0;
        drops.colourStart = {0.82f, 0.9f, 1.0f, 0.55f};
        drops.colourEnd = {1, 1, 1, 0.2f};
        drops.soft = true;
        return drops;
    }

    void sign(SceneObject& parent, const YardItem& item) {
        auto& o = parent.addChild("Sign");
        o.setPose(item.sign.position, item.sign.rotation);
        constexpr SignSize kSize;
        float boardWidth = kSize.defaultWidth;
        std::shared_ptr<Material> lettering;
        if (fonts_) {
            render::Image image = drawSignText(*fonts_, item.title);
            boardWidth = kSignBoardHeight * static_cast<float>(image.width) / static_cast<float>(image.height);
            lettering = std::make_shared<Material>();
            lettering->texture = std::make_shared<render::Texture>(image, render::TextureSettings{.repeat = false});
        }
        const float centre = kSignTop - kSignBoardHeight / 2;
        MeshBuilder posts;
        for (float side : {-1.0f, 1.0f}) {
            posts.place(Transform{{side * (boardWidth / 2 - kSize.postInset), kSignTop / 2, -kSize.postBehind}});
            posts.cylinder(kSize.postRadius, kSignTop, 8);
        }
        posts.place(Transform{{0, centre, -kSignDepth}});
        posts.box({boardWidth + kSize.frame, kSignBoardHeight + kSize.frame, kSignDepth});
        show(o.addChild("Post"), posts, m_.metal);
        if (!lettering) return;
        o.addChild("Board").addComponent<MeshRenderer>(
            std::make_shared<render::Mesh>(
                letteringQuad({0, centre, kSize.letteringOut - kSignDepth / 2}, {boardWidth, kSignBoardHeight})),
            lettering, true);
    }

    void scenery(SceneObject& env) {
        const auto& l = yard_.layout;
        auto clear = [&](Vec3 p, float margin) {
            for (auto& item : l.items)
                if (item.footprint.contains(p, margin)) return false;
            for (auto& r : l.transit)
                if (r.contains(p, margin)) return false;
            return !l.building.contains(p, margin) && l.fence.grown(-margin).contains(p);
        };

        // Fence posts and rails round the yard.
        {
            constexpr FenceSize kSize;
            auto& o = env.addChild("Fence");
            MeshBuilder b;
            const GroundRect& f = l.fence;
            Vec3 corners[] = {{f.minX, 0, f.minZ}, {f.maxX, 0, f.minZ}, {f.maxX, 0, f.maxZ}, {f.minX, 0, f.maxZ}};
            for (int side = 0; side < 4; ++side) {
                Vec3 a = corners[side], c = corners[(side + 1) % 4];
                float len = glm::length(c - a);
                Vec3 dir = (c - a) / len;
                for (float s = 0; s < len; s += kFencePostSpacing) {
                    b.place(Transform{a + dir * s + Vec3(0, kFenceHeight / 2, 0)});
                    b.box({kSize.post, kFenceHeight, kSize.post});
                }
                for (float h : {kSize.lowRail, kFenceHeight / 2, kFenceHeight - kSize.railHeight}) {
                    b.place(along(a, c, h));
                    b.box({kSize.rail, kSize.railHeight, len});
                }
            }
            show(o, b, m_.fence);
        }
        // Lamp posts on the lawn inside the ring road.
        {
            constexpr LampSize kSize;
            auto& o = env.addChild("Lamps");
            ground::NearAndFar poles;
            MeshBuilder heads;
            GroundRect inner = l.ring.grown(-l.ringWidth - kSize.inset);
            auto lamp = [&](Vec3 foot, Vec3 towardsRoad) {
                ground::pole(poles, foot, kSize.pole, kLampHeight);
                Vec3 arm = foot + towardsRoad * (kSize.arm / 2) + Vec3(0, kLampHeight, 0);
                for (auto* b : {&poles.near, &poles.far})
                    b->place(Transform{arm, lookRotation(towardsRoad)}).box({kSize.pole, kSize.pole, kSize.arm});
                heads.place(Transform{foot + towardsRoad * kSize.reach + Vec3(0, kLampHeight - kSize.head.y, 0)});
                heads.box(kSize.head);
            };
            for (float x = inner.minX + kLampSpacing / 2; x < inner.maxX; x += kLampSpacing) {
                if (Vec3 p{x, 0, inner.minZ}; clear(p, kSize.clearance)) lamp(p, {0, 0, -1});
                if (Vec3 p{x, 0, inner.maxZ}; clear(p, kSize.clearance)) lamp(p, {0, 0, 1});
            }
            show(o, poles, m_.metal);
            show(o.addChild("Heads"), heads, m_.lamp);
        }
        // Trees on the lawns, on a loose grid that keeps off the paving.
        {
            auto& o = env.addChild("Trees");
            auto& crowns = o.addChild("Crowns");
            crowns.setLayer(scene::Layers::NotSeeInPhotoCamera);
            constexpr TreeSize kSize;
            ground::NearAndFar trunks, leaves;
            Random chance;
            chance.seed(kSceneryLayoutSeed + static_cast<std::uint64_t>(surroundings_));
            auto jitter = [&] { return chance.range(-0.5f, 0.5f); };
            const GroundRect& f = l.fence;
            for (float x = f.minX + kTreeSpacing / 2; x < f.maxX; x += kTreeSpacing)
                for (float z = f.minZ + kTreeSpacing / 2; z < f.maxZ; z += kTreeSpacing) {
                    Vec3 p{x + jitter() * kTreeSpacing * kSize.scatter, 0, z + jitter() * kTreeSpacing * kSize.scatter};
                    float size = 1.0f + kSize.sizeSpread * jitter();
                    if (!clear(p, kTreeClearance)) continue;
                    ground::tree(trunks, leaves, p, kSize.shape, size);
                }
            show(o, trunks, m_.bark);
            show(crowns, leaves, m_.leaves);
        }
        building(env);
        buildSurroundings(env, l, surroundings_);
    }

    void building(SceneObject& env) {
        const GroundRect& r = yard_.layout.building;
        auto& o = env.addChild("TestBuilding");
        Vec3 centre{(r.minX + r.maxX) / 2, 0, (r.minZ + r.maxZ) / 2};
        Vec2 size{r.maxX - r.minX, r.maxZ - r.minZ};
        constexpr BuildingSize kSize;
        MeshBuilder walls, glass, roofs;
        walls.place(Transform{centre + Vec3(0, kBuildingHeight / 2, 0)});
        walls.box({size.x, kBuildingHeight, size.y});
        for (float y : kSize.windowBands) {
            glass.place(Transform{{centre.x, y, r.maxZ}});
            glass.box({size.x - 2 * kSize.windowInset, kSize.windowHeight, kSize.glass});
        }
        // An entrance canopy towards the yard, on one pillar.
        const Vec3 canopy{centre.x, 0, r.maxZ + kSize.canopyOut};
        walls.place(Transform{canopy + Vec3(0, kSize.canopyHeight / 2, 0)});
        walls.box({kSize.pillar, kSize.canopyHeight, kSize.pillar});
        show(o, walls, m_.walls);
        show(o.addChild("Windows"), glass, m_.glass);
        auto& roof = o.addChild("Roof");
        roof.setLayer(scene::Layers::NotSeeInPhotoCamera);
        roofs.place(Transform{centre + Vec3(0, kBuildingHeight + kSize.roofSlab / 2, 0)});
        roofs.box({size.x + 2 * kSize.eaves, kSize.roofSlab, size.y + 2 * kSize.eaves});
        roofs.place(Transform{canopy + Vec3(0, kSize.canopyHeight, 0)});
        roofs.box(kSize.canopy);
        show(roof, roofs, m_.roof);
        auto& solid = o.addChild("Collider");
        solid.setLocalPosition(centre + Vec3(0, kBuildingHeight / 2, 0));
        addGroundCollider(solid, physics::Box{{size.x / 2, kBuildingHeight / 2, size.y / 2}});
        if (!fonts_) return;
        render::Image image = drawSignText(*fonts_, "科目二考场", {.pixelSize = 128, .padding = 24});
        auto lettering = std::make_shared<Material>();
        lettering->texture = std::make_shared<render::Texture>(image, render::TextureSettings{.repeat = false});
        constexpr float kLetteringHeight = 1.2f;  // m
        float w = kLetteringHeight * static_cast<float>(image.width) / static_cast<float>(image.height);
        o.addChild("Lettering")
            .addComponent<MeshRenderer>(std::make_shared<render::Mesh>(letteringQuad(
                                            {centre.x, kBuildingHeight - 0.9f, r.maxZ + 0.05f}, {w, kLetteringHeight})),
                                        lettering, true);
    }

    /// The tunnel's shell and the narrow road's end barrier. In the car yard they are shown only by their own
    /// lessons; the lorry's whole test drives both, so there they stand for good.
    void extraEnvironments(SceneObject& env) {
        const bool shown = kind_ == YardKind::Lorry;
        auto& tunnels = env.addChild(shown ? "TunnelShell" : "TunnelDriving");
        for (auto& t : data_.tunnelDriving) {
            Transform pivot{t.pivot.position, quatFromEuler(t.pivot.rotation)};
            const float len = t.leaveTunnelZ - t.enterTunnelZ, mid = (t.enterTunnelZ + t.leaveTunnelZ) / 2;
            // The walls and the portals' piers stand beside the lane; whatever spans it (ceiling, lintels, earth
            // cover and lamps) is on the layer that the cameras overhead leave out, so that the top view and the
            // photos show the car in its lane.
            MeshBuilder b, over, top;
            for (float x : {-kTunnelGap - kTunnelWall / 2, t.roadWidth + kTunnelGap + kTunnelWall / 2}) {
                b.place(pivot.matrix() * Transform{{x, kTunnelHeight / 2, mid}}.matrix());
                b.box({kTunnelWall, kTunnelHeight, len});
            }
            const float span = t.roadWidth + 2 * (kTunnelGap + kTunnelWall);
            // The ceiling is concrete under the earth cover.
            over.place(pivot.matrix() * Transform{{t.roadWidth / 2, kTunnelHeight - kCeiling / 2, mid}}.matrix());
            over.box({span, kCeiling, len});
            top.place(pivot.matrix() * Transform{{t.roadWidth / 2, kTunnelHeight + 0.25f, mid}}.matrix());
            top.box({span + 0.4f, 0.5f, len - 0.8f});
            // Portals stand proud of the earth cover at both mouths.
            constexpr float kPortalDepth = 0.8f, kPortalRise = 1.2f;  // m
            for (float z : {t.enterTunnelZ, t.leaveTunnelZ})
                for (float x : {-kTunnelGap - kTunnelWall, t.roadWidth + kTunnelGap + kTunnelWall, t.roadWidth / 2}) {
                    const bool lintel = x == t.roadWidth / 2;
                    MeshBuilder& part = lintel ? over : b;
                    part.place(
                        pivot.matrix() *
                        Transform{{x, lintel ? kTunnelHeight + kPortalRise / 2 : (kTunnelHeight + kPortalRise) / 2, z}}
                            .matrix());
                    part.box({lintel ? span + 1.2f : 1.2f, lintel ? kPortalRise + 0.4f : kTunnelHeight + kPortalRise,
                              kPortalDepth});
                }
            auto& shell = tunnels.addChild("Shell");
            show(shell, b, m_.tunnel);
            auto& ceiling = shell.addChild("Ceiling");
            ceiling.setLayer(scene::Layers::NotSeeInPhotoCamera);
            show(ceiling, over, m_.tunnel);
            auto& roof = shell.addChild("Roof");
            roof.setLayer(scene::Layers::NotSeeInPhotoCamera);
            show(roof, top, m_.grass);
            darkInside(shell, t, span, len, mid);
            for (float x : {-kTunnelGap - kTunnelWall / 2, t.roadWidth + kTunnelGap + kTunnelWall / 2}) {
                auto& wall = shell.addChild("Wall");
                Transform pose{t.ToWorldPos({x, kTunnelHeight / 2, mid}), quatFromEuler(t.pivot.rotation)};
                wall.setPose(pose.position, pose.rotation);
                addGroundCollider(wall, physics::Box{{kTunnelWall / 2, kTunnelHeight / 2, len / 2}});
            }
        }
        auto& narrow = env.addChild(shown ? "NarrowRoadCones" : "NarrowRoadTurnAround");
        for (auto& n : data_.narrowRoad) {
            constexpr float kConeSpacing = 1.5f, kConeHeight = 0.7f, kBeyondEnd = 1.0f;  // m
            constexpr float kConeBase = 0.2f, kConeTip = 0.03f;                          // m, radius
            MeshBuilder cones;
            for (float x = kConeSpacing / 2; x < n.roadWidth; x += kConeSpacing) {
                cones.place(Transform{n.ToWorldPos({x, kConeHeight / 2, n.roadHeight + kBeyondEnd})});
                std::vector<Vec2> profile{{kConeBase, -kConeHeight / 2}, {kConeTip, kConeHeight / 2}};
                cones.lathe(profile, 10);
            }
            show(narrow.addChild("Cones"), cones, plain({0.95f, 0.42f, 0.12f, 1}));
        }
    }

    /// Inside the tunnel the sun and the sky give way to the car's headlights and a few ceiling lamps, over the
    /// first metres past each mouth.
    void darkInside(SceneObject& shell, const TunnelDrivingEnvData& t, float span, float len, float mid) {
        constexpr float kFade = 4.0f;                               // m
        constexpr Vec3 kLampSize{0.9f, 0.08f, 0.3f};                // m, the fittings
        constexpr Vec3 kLampLight{1.0f, 0.88f, 0.7f};               // sodium-warm
        constexpr float kLampIntensity = 1.4f, kLampRange = 10.0f;  // of the sun's 1; m
        auto& dark = shell.addChild("Dark");
        dark.setPose(t.ToWorldPos({t.roadWidth / 2, kTunnelHeight / 2, mid}), quatFromEuler(t.pivot.rotation));
        auto& volume = dark.addComponent<render::DarkVolumeView>().volume;
        // The inner faces of the walls and the ceiling are inside; the earth cover and the outer faces are not.
        volume.halfExtents = {span / 2 - kTunnelWall / 2, kTunnelHeight / 2, len / 2};
        volume.skyShare = kTunnelDaylight;
        volume.fade = kFade;
        MeshBuilder fittings;
        auto& lamps = shell.addChild("Lamps");
        const int count = std::max(1, static_cast<int>(len / kTunnelLampSpacing));
        for (int i = 0; i < count; ++i) {
            const float z = t.enterTunnelZ + len * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
            const Vec3 at{t.roadWidth / 2, kTunnelHeight - kCeiling - kLampSize.y / 2, z};
            fittings.place(Transform{t.ToWorldPos(at), quatFromEuler(t.pivot.rotation)});
            fittings.box(kLampSize);
            auto& lamp = lamps.addChild("Lamp");
            lamp.setPose(t.ToWorldPos(at - Vec3(0, kLampSize.y, 0)), quatFromEuler({90, t.pivot.rotation.y, 0}));
            auto& light = lamp.addComponent<render::SpotLightView>().light;
            light.colour = kLampLight;
            light.intensity = kLampIntensity;
            light.range = kLampRange;
            light.outerAngle = 60;
            light.innerAngle = 35;
        }
        lamps.setLayer(scene::Layers::NotSeeInPhotoCamera);
        show(lamps, fittings, m_.lamp);
    }

    /// The opening flights: "SpawnPoints/<item>" with a track that sweeps down behind the start place onto the
    /// car, and a point to look at. Items' tracks are in their area frame (the lesson puts the object on the area
    /// and mirrors it with the area); the whole test's is in the world.
    void spawnPoints(SceneObject& env) {
        auto& root = env.addChild("SpawnPoints");
        auto flight = [&](SceneObject& o, Vec3 start, Vec3 heading, Vec3 aim) {
            const Vec3 back = -glm::normalize(heading);
            const Vec3 side = glm::cross(kUp, heading);
            std::vector<Vec3> points{start + back * 60.0f + side * 18.0f + Vec3(0, 35, 0),
                                     start + back * 34.0f + side * 9.0f + Vec3(0, 18, 0),
                                     start + back * 16.0f + side * 2.0f + Vec3(0, 7, 0),
                                     start + back * kFlightEnd + Vec3(0, 2.6f, 0)};
            o.addChild("AnimTrack").addComponent<TrackPath>(animation::Spline::fromPoints(points, false));
            o.addChild("AnimAim").setLocalPosition(aim);
        };
        auto item = [&](LessonType lesson, const EnvData* record, Vec3 start, Vec3 aim) {
            auto& o = root.addChild(std::string(enumName(lesson)));
            if (record) {
                o.setLocalPosition(record->pivot.position);
                o.setLocalRotation(quatFromEuler(record->pivot.rotation));
            }
            const SpawnPoint& s = record ? record->spawnPoint : SpawnPoint{};
            Vec3 heading = quatFromEuler(s.rotation) * kForward;
            flight(o, start, heading, aim);
        };
        auto spawnOf = [](const EnvData* r) { return r ? r->spawnPoint.position : Vec3(0); };
        const DaoCheEnvData* daoChe = data_.daoChe.empty() ? nullptr : &data_.daoChe[0];
        // Along the lane's mouth, so that the same track serves a garage on either side.
        item(LessonType::DaoChe, daoChe, {0, 0, spawnOf(daoChe).z}, {0, 0, 0});
        const CheFangEnvData* cheFang = data_.cheFang.empty() ? nullptr : &data_.cheFang[0];
        item(LessonType::CheFang, cheFang, spawnOf(cheFang), {cheFang ? cheFang->parkWidth / 2 : 0, 0, 0});
        const PoDaoEnvData* poDao = data_.poDao.empty() ? nullptr : &data_.poDao[0];
        item(LessonType::PoDao, poDao, spawnOf(poDao), {0, 0, poDao ? poDao->stopDistance : 0});
        const QuXianEnvData* quXian = data_.quXian.empty() ? nullptr : &data_.quXian[0];
        Vec3 curveStart = spawnOf(quXian);
        if (quXian) curveStart.z = quXian->laneWidth / 2;
        item(LessonType::QuXian, quXian, curveStart,
             quXian ? Vec3(quXian->height() / 2, 0, quXian->width() / 2) : Vec3(0));
        const ZhiJiaoEnvData* zhiJiao = data_.zhiJiao.empty() ? nullptr : &data_.zhiJiao[0];
        item(LessonType::ZhiJiao, zhiJiao, spawnOf(zhiJiao), {0, 0, 0});
        const NarrowRoadTurnAroundEnvData* narrow = data_.narrowRoad.empty() ? nullptr : &data_.narrowRoad[0];
        item(LessonType::NarrowRoad, narrow, spawnOf(narrow),
             narrow ? Vec3(narrow->roadWidth / 2, 0, narrow->toTurnLine) : Vec3(0));
        const TunnelDrivingEnvData* tunnel = data_.tunnelDriving.empty() ? nullptr : &data_.tunnelDriving[0];
        item(LessonType::TunnelDriving, tunnel, spawnOf(tunnel),
             tunnel ? Vec3(tunnel->roadWidth / 2, 1.5f, tunnel->enterTunnelZ) : Vec3(0));
        // The lorry's own items: their lessons leave the object where it is, on the item's pivot.
        auto own = [&](LessonType lesson, const auto& list, Vec3 aim) {
            if (!list.empty()) item(lesson, &list.front(), list.front().spawnPoint.position, aim);
        };
        own(LessonType::EmergencyStop, data_.emergencyStopB2, {0, 0, 20});
        own(LessonType::Highway, data_.highwayB2, {0, 0, 40});
        own(LessonType::RainFog, data_.rainFogB2, {0, 0, 20});
        own(LessonType::NarrowGate, data_.narrowGateB2, {0, 0, 30});
        own(LessonType::SingleSideBridge, data_.singleSideBridgeB2, {0, 0, 15});
        own(LessonType::SharpBend, data_.sharpBendB2, {15, 0, 10});
        own(LessonType::PoleTest, data_.poleTestB2, {0, 0, 9});
        const auto& wholeStarts = kind_ == YardKind::Lorry ? data_.wuxiangB2 : data_.wuxiang;
        auto& whole = root.addChild(std::string(enumName(LessonType::WuXiang)));
        if (!wholeStarts.empty()) {
            const SpawnPoint& s = wholeStarts[0];
            Vec3 heading = quatFromEuler(s.rotation) * kForward;
            flight(whole, s.position, heading, s.position + heading * 25.0f);
        }
    }

    scene::Scene& scene_;
    const K2EnvData& data_;
    YardKind kind_;
    YardSurroundings surroundings_;
    std::unique_ptr<text::FontLibrary> fonts_;
    Materials m_;
    CarYard yard_;
};
}  // namespace

CarYard buildCarYard(scene::Scene& scene, const K2EnvData& data, YardKind kind, YardSurroundings surroundings) {
    return Builder(scene, data, kind, surroundings).build();
}

}  // namespace vesk::content
