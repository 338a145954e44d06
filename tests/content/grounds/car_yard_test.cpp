// The car yard built from the yard's own data file: where its zones, lanes and lines lie, and that they follow the
// records.

#include "content/grounds/car_yard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "content/cars/car_rig.h"
#include "content/grounds/lorry_yard_scene.h"
#include "content/grounds/track_path.h"
#include "engine/assets/asset_store.h"
#include "engine/core/clock.h"
#include "engine/core/task.h"
#include "engine/physics/scene/physics_scene.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/window.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "foundation/data/data_asset_loaders.h"
#include "lessons/framework/views/top_camera.h"
#include "source_assets.h"
#include "vehicle/mirrors/rear_mirror_camera.h"
#include "yard_layout_checks.h"

namespace vesk::content {
namespace {

// Reads the record afresh from the source assets on each call, so a test may change its copy
// without touching another's.
K2EnvData yardData(const std::string& key = "k2envdata") {
    return readRecord<K2EnvData>(assets::AssetStore(VESK_SOURCE_ASSETS), key);
}

/// The built-in yard and the sample exam sites, each laid out from its own records.
const char* const kYardFiles[] = {"k2envdata", "k2envdata_9201", "k2envdata_9202"};

/// Every C1 record of the yard, as the whole test looks for them.
std::vector<const EnvData*> allRecords(const K2EnvData& d) {
    // The pointers lead into `d`, so the data has to outlive the list. The lists hold different
    // record types, which is why `add` is generic; what they share is the EnvData base. The start
    // places in `wuxiang` belong to no item and are left out.
    std::vector<const EnvData*> out;
    auto add = [&](const auto& list) {
        for (auto& r : list) out.push_back(&r);
    };
    add(d.daoChe), add(d.cheFang), add(d.poDao), add(d.quXian), add(d.zhiJiao), add(d.narrowRoad);
    add(d.tunnelDriving);
    return out;
}

/// The yard built into a running world, one frame on, so that its colliders stand in the physics. Textures want
/// a GL context.
struct BuiltYard {
    explicit BuiltYard(const K2EnvData& data, YardSurroundings surroundings = YardSurroundings::Lawns,
                       YardKind kind = YardKind::Car)
        : data(data) {
        yard = buildCarYard(world.activeScene(), data, kind, surroundings);
        // The clock is shared by the whole process, so it is reset before the single frame. The
        // number of physics steps comes from beginFrame, and they run before update and endFrame
        // as in a normal frame.
        Clock::main().reset();
        int steps = Clock::main().beginFrame(1.0 / 60);
        for (int i = 0; i < steps; ++i) world.fixedStep();
        world.update();
        world.endFrame();
    }
    // Declared before the world because members are built in order and destroyed in reverse: the
    // GL context is there before the yard makes its textures and goes after the world that holds
    // them.
    std::unique_ptr<render::Window> window = render::Window::open({.title = "yard", .width = 64, .height = 64});
    const K2EnvData& data;
    // Mutable so that the const line() can still hand out objects of the scene for changing and
    // for lookups that are not const.
    mutable scene::World world;
    CarYard yard;

    // The lookup follows the yard's object names: item "DaoChe/Route0" and name "TopStopLine" give
    // "Environment/Items/DaoChe/Route0/Lines/TopStopLine".
    scene::SceneObject& line(std::string_view item, const std::string& name) const {
        auto* o = world.activeScene().find("Environment/Items/" + std::string(item) + "/Lines/" + name);
        EXPECT_NE(o, nullptr) << item << " " << name;
        return *o;
    }
    /// What a wheel standing at `p` rests on.
    std::optional<physics::RaycastHit> groundAt(Vec3 p) {
        constexpr float kAbove = 1.0f;  // m
        // The ray starts 1 m over `p` and is 2 m long, so it finds surfaces from 1 m above the
        // point to 1 m below it. For a point on the ramp the caller has to add the ramp's height
        // first.
        return physics::PhysicsScene::of(world).physics().raycast(p + Vec3(0, kAbove, 0), -kUp, 2 * kAbove);
    }
};

/// A painted object's extent in an area's frame: x and z ranges of its mesh.
struct Extent {
    // The ranges start inside out, so the first vertex sets all four limits. An extent that is
    // still infinite means no paint was found.
    float minX = kInfinity, maxX = -kInfinity, minZ = kInfinity, maxZ = -kInfinity;
};
// The vertices go into ToLocalPos as they stand, without the object's transform, so the paint's
// mesh has to be built in world coordinates. Measuring in the record's frame lets a turned area be
// compared with the record's own numbers.
Extent paintIn(const EnvData& record, const scene::SceneObject& o) {
    Extent e;
    auto* paint = o.child("Paint");
    auto* r = paint ? paint->getComponent<render::MeshRenderer>() : nullptr;
    EXPECT_NE(r, nullptr) << o.name();
    if (!r) return e;
    for (Vec3 p : r->mesh->data().positions) {
        Vec3 l = record.ToLocalPos(p);
        e.minX = std::min(e.minX, l.x), e.maxX = std::max(e.maxX, l.x);
        e.minZ = std::min(e.minZ, l.z), e.maxZ = std::max(e.maxZ, l.z);
    }
    return e;
}

std::vector<physics::ShapeCollider*> edgeCollidersOf(const scene::SceneObject& line) {
    std::vector<physics::ShapeCollider*> out;
    line.getComponentsInChildren(out, true);
    return out;
}

TEST(CarYardLayout, ZonesNeitherOverlapEachOtherNorTheTransitLanes) {
    // Pins the number of records the helper gathers, so that a list which came back empty from the
    // data file does not make the zone checks pass with less to compare.
    EXPECT_EQ(allRecords(yardData()).size(), 10u)
        << "two garages, a bay, a slope, two curves, two corners, narrow road, tunnel";
    for (const char* file : kYardFiles) {
        SCOPED_TRACE(file);
        const K2EnvData data = yardData(file);
        const YardLayout layout = planYard(data);
        int sampled = 0;
        // An ASSERT inside a helper ends the helper alone. The wrapper makes it end this test too,
        // before the sample count is read.
        ASSERT_NO_FATAL_FAILURE(checkZonesApart(layout, allRecords(data), sampled));
        // Shows that the check did look at a good many points; with no samples it would find no
        // overlap either.
        EXPECT_GT(sampled, 1000);
        expectBoundsHoldTheRing(data, layout);
    }
}

TEST(CarYardLayout, NoPlaceToStopLiesNearTheWorldOrigin) {
    // Stops are told by the front-left wheel, which stays on the paving or a little off it.
    constexpr float kOffThePaving = 1.0f;           // m a wheel may stray onto the lawn
    constexpr float kClear = 0.5f + kOffThePaving;  // m
    for (const char* file : kYardFiles) {
        SCOPED_TRACE(file);
        const K2EnvData data = yardData(file);
        const YardLayout layout = planYard(data);
        const Vec3 origin{0};
        for (auto& item : layout.items) EXPECT_FALSE(item.footprint.contains(origin, kClear)) << item.name;
        for (auto& lane : layout.transit) EXPECT_FALSE(lane.contains(origin, kClear));
        // A spawn point is stored in its area's own frame and has to be brought into the world
        // before its distance from the origin means anything.
        for (auto* r : allRecords(data)) EXPECT_GT(glm::length(r->ToWorldPos(r->spawnPoint.position)), kClear);
        ASSERT_FALSE(data.wuxiang.empty());
        for (auto& s : data.wuxiang) {
            // These start places are world positions already, so they are compared with the origin
            // and the lanes directly.
            EXPECT_GT(glm::length(s.position), kClear);
            bool onLane = false;
            // Being in one of the transit lanes is enough, since the ring is made of several. The
            // loop after it asks the opposite of the zones: the start must lie in none of them.
            for (auto& lane : layout.transit) onLane = onLane || lane.contains(s.position);
            EXPECT_TRUE(onLane) << "the whole test starts on the ring road";
            for (auto* r : allRecords(data)) EXPECT_FALSE(r->PointIn(s.position));
        }
    }
}

TEST(CarYardLayout, ACurvesPavingMeetsItsStraightLanesWithNoLawnBetween) {
    const K2EnvData data = yardData();
    const YardLayout layout = planYard(data);
    for (const YardItem& item : layout.items) {
        if (item.lesson != LessonType::QuXian) continue;
        SCOPED_TRACE(item.name);
        const EnvData& q = *item.record;
        // The three strips are indexed next, so a wrong count has to stop the test here.
        ASSERT_EQ(item.paving.size(), 3u) << "the lane in, the curve, the lane out";
        const GroundStrip &in = item.paving[0], &curve = item.paving[1], &out = item.paving[2];
        EXPECT_FLOAT_EQ(in.width, curve.width) << "a narrower lane leaves a notch of lawn at the shoulders";
        EXPECT_FLOAT_EQ(out.width, curve.width);
        // Each end of the curve is cut square to the lane it meets, as the lane's own end is.
        auto direction = [&](Vec3 from, Vec3 to) { return glm::normalize(q.ToLocalPos(to) - q.ToLocalPos(from)); };
        const auto& c = curve.centre;
        // The lanes run along the area's x axis, so the curve's first and last segments must have
        // no z part. The directions have length one, which makes the tolerance a slope: 0.1 mm
        // aside for each metre ahead.
        EXPECT_NEAR(direction(c[0], c[1]).z, 0, 1e-4f);
        EXPECT_NEAR(direction(c[c.size() - 2], c.back()).z, 0, 1e-4f);
        // The centre lines must share their end points; with equal widths and square ends that
        // leaves neither a gap nor a step between the strips.
        EXPECT_NEAR(glm::distance(in.centre.back(), c.front()), 0, 1e-3f);
        EXPECT_NEAR(glm::distance(c.back(), out.centre.front()), 0, 1e-3f);
    }
}

TEST(CarYardLayout, CurvesAndCornersTurnTheWayTheirRecordsSay) {
    const K2EnvData data = yardData();
    const YardLayout layout = planYard(data);
    constexpr float kTolerance = 1e-3f;  // m
    // A missing name is reported as a failure and the first item is returned, since the function
    // has to give a reference to something. `lineOf` does the same with lines.
    auto find = [&](const std::string& name) -> const YardItem& {
        for (auto& item : layout.items)
            if (item.name == name) return item;
        ADD_FAILURE() << name;
        return layout.items.front();
    };
    auto lineOf = [](const YardItem& item, std::string_view name) -> const std::vector<Vec3>& {
        for (auto& l : item.lines)
            if (l.name == name) return l.strip.centre;
        ADD_FAILURE() << name;
        return item.lines.front().strip.centre;
    };
    for (std::size_t route = 0; route < data.quXian.size(); ++route) {
        const QuXianEnvData& q = data.quXian[route];
        SCOPED_TRACE(route);
        // A record's place in its list is the number in its item's name, so record 1 is compared
        // with "QuXian/Route1".
        const YardItem& item = find("QuXian/Route" + std::to_string(route));
        // The sign that mirrors the curve. Multiplying z by it lets one set of checks serve both
        // directions.
        const float side = q.type == QuXianType::Left ? 1.0f : -1.0f;
        // Both edges run from the entry (x = 0, the lane at z 0..laneWidth) to the exit (x = height), each named
        // from the driver's seat: the car heads along +x, so its left is +z.
        const float exitNear = side * (q.width() - q.laneWidth), exitFar = side * q.width();
        for (auto [name, exitZ] : {std::pair{"LeftLine", std::max(exitNear, exitFar) + kLineWidth / 2},
                                   {"RightLine", std::min(exitNear, exitFar) - kLineWidth / 2}}) {
            const auto& points = lineOf(item, name);
            Vec3 first = q.ToLocalPos(points.front()), last = q.ToLocalPos(points.back());
            EXPECT_NEAR(first.x, 0, kTolerance) << name;
            EXPECT_NEAR(last.x, q.height(), kTolerance) << name;
            EXPECT_NEAR(last.z, exitZ, kTolerance) << name;
            for (Vec3 p : points) {
                Vec3 l = q.ToLocalPos(p);
                // The paint lies outside the lane, so its centre line is half a line width past
                // the zone's edge at the entry. The bound of a whole line width allows for that.
                EXPECT_TRUE(l.x > -kTolerance && l.x < q.height() + kTolerance && side * l.z > -kLineWidth)
                    << name << " leaves the zone at " << l.x << ", " << l.z;
            }
        }
        Vec3 left = q.ToLocalPos(lineOf(item, "LeftLine").front());
        Vec3 right = q.ToLocalPos(lineOf(item, "RightLine").front());
        // Measured between the middles of the two lines, so the lane's width gains half a line on
        // either side. The signed difference also fails if the two names are swapped.
        EXPECT_NEAR(left.z - right.z, q.laneWidth + kLineWidth, kTolerance) << "left is on the left";
    }
    for (std::size_t route = 0; route < data.zhiJiao.size(); ++route) {
        const ZhiJiaoEnvData& z = data.zhiJiao[route];
        SCOPED_TRACE(route);
        const YardItem& item = find("ZhiJiao/Route" + std::to_string(route));
        const float side = z.type == ZhiJiaoType::Left ? -1.0f : 1.0f;  // where the exit leg leads
        const float half = z.laneWidth / 2;
        // The outer edge turns the corner at the far side of the square; the exit leg ends at roadHeight.
        for (auto name : {"TopEdge", "BottomEdge"}) {
            Vec3 end = z.ToLocalPos(lineOf(item, name).front());
            // The frame's origin is the middle of the corner square, while roadHeight counts from
            // the square's near side. With a roadHeight of 10 and a lane of 4 the exit ends 8 m
            // from the origin.
            EXPECT_NEAR(side * end.x, z.roadHeight - half, kTolerance) << name;
        }
        EXPECT_NEAR(z.ToLocalPos(lineOf(item, "TopEdge").front()).z, half + kLineWidth / 2, kTolerance);
        // Named from the driver's seat on the approach, which heads along +z: the left edge at -x.
        EXPECT_NEAR(z.ToLocalPos(lineOf(item, "LeftEdge").front()).x, -(half + kLineWidth / 2), kTolerance);
        EXPECT_NEAR(z.ToLocalPos(lineOf(item, "RightEdge").front()).x, half + kLineWidth / 2, kTolerance);
        // On a left turn the outer edge is the right one, on a right turn the left. It ends a full
        // line width past the lane, not half, so that it reaches the outer side of the top edge's
        // paint and closes the corner.
        Vec3 outer = z.ToLocalPos(lineOf(item, side < 0 ? "RightEdge" : "LeftEdge").back());
        EXPECT_NEAR(outer.z, half + kLineWidth, kTolerance) << "the edge across from the exit runs to the far side";
        // One metre short of the exit's end, in the middle of the leg: a point that a zone
        // covering just the corner square would miss.
        EXPECT_TRUE(z.PointIn(z.ToWorldPos({side * (z.roadHeight - half - 1), 0, 0})))
            << "the exit leg lies in the zone";
    }
}

TEST(CarYardLayout, EveryStartPlacePutsTheCarShortOfWhereItsItemBegins) {
    // The first place along the item's way in where its phases move on, or the start of its zone.
    const K2EnvData data = yardData();
    // A start place gives the position of the car's origin, so the nose lies this much further
    // along the heading, and the nose is what reaches a limit first.
    const float front = CarDimensions::saloon().frontZ();
    struct Case {
        const char* item;
        const EnvData* record;
        Vec3 along;   // the way in, in the area frame
        float limit;  // m along it
    };
    // The limits count along `along` in the area frame. The curves are entered along x and the
    // other items along z, so the direction is kept with each case.
    std::vector<Case> cases{
        {"CheFang", &data.cheFang.at(0), kForward, data.cheFang.at(0).startLline},
        {"PoDao", &data.poDao.at(0), kForward, -16.5f},
        {"TunnelDriving", &data.tunnelDriving.at(0), kForward, 0},
        {"NarrowRoad", &data.narrowRoad.at(0), kForward, 0},
    };
    for (auto& d : data.daoChe) cases.push_back({"DaoChe", &d, kForward, -8.0f});
    for (auto& z : data.zhiJiao) cases.push_back({"ZhiJiao", &z, kForward, -14.5f});
    for (auto& q : data.quXian) cases.push_back({"QuXian", &q, kRight, -3.7f});
    for (auto& c : cases) {
        const SpawnPoint& s = c.record->spawnPoint;
        Vec3 heading = quatFromEuler(s.rotation) * kForward;
        // Both are unit vectors, so the product is 1 just when they point the same way; a car
        // turned by 90 degrees would give 0.
        EXPECT_NEAR(glm::dot(heading, c.along), 1.0f, 1e-4f) << c.item << " starts facing its way in";
        // The nose is projected onto the way in. For a curve that is its x, which must be below
        // -3.7, so the phase that begins there is still ahead of the car.
        EXPECT_LT(glm::dot(s.position + heading * front, c.along), c.limit) << c.item;
        // The limit alone says nothing of the position sideways, so the nose must also lie outside
        // the zone itself.
        EXPECT_FALSE(c.record->PointIn(c.record->ToWorldPos(s.position + heading * front))) << c.item;
    }
}

TEST(CarYardLayout, ExamSitesPlaceTheBuiltInItemsAnewInAnOrderOfTheirOwn) {
    // The items' demonstrations are planned on the built-in records and drive from the item's start place, so a
    // site may move an item but not resize it.
    assets::AssetStore store(VESK_SOURCE_ASSETS);
    // The raw JSON is compared and not the parsed record, so a difference in a field that the
    // record type does not read shows up too.
    const auto builtIn = store.readJson(store.pathOf("k2envdata"));
    // Takes the record by value, so erasing the pivot leaves the files' own data whole for the
    // next comparison.
    auto withoutPivot = [](nlohmann::json record) {
        record.erase("pivot");
        return record;
    };
    /// The items' kinds from west to east, each once, as the whole test meets them.
    auto order = [](const K2EnvData& data) {
        // Sorting by the western edge and keeping the first of each kind turns two garages and a
        // slope, say, into DaoChe, PoDao. The narrow road and the tunnel are dropped, so they
        // cannot make two orders differ.
        std::vector<LessonType> out;
        auto items = planYard(data).items;
        std::sort(items.begin(), items.end(),
                  [](const YardItem& a, const YardItem& b) { return a.footprint.minX < b.footprint.minX; });
        for (auto& item : items)
            if (std::find(out.begin(), out.end(), item.lesson) == out.end()) out.push_back(item.lesson);
        std::erase_if(out, [](LessonType t) { return t == LessonType::TunnelDriving || t == LessonType::NarrowRoad; });
        return out;
    };
    // Starts with the built-in order. An insert that finds its order already there returns false,
    // so the two sites must differ from the built-in yard and also from each other.
    std::set<std::vector<LessonType>> orders{order(yardData())};
    for (const char* file : {"k2envdata_9201", "k2envdata_9202"}) {
        SCOPED_TRACE(file);
        const auto site = store.readJson(store.pathOf(file));
        for (const char* list : {"daoChe", "cheFang", "poDao", "poDaoC2", "quXian", "zhiJiao"}) {
            ASSERT_TRUE(site.contains(list)) << list;
            // A site may leave out routes but not add any, because record i is compared with the
            // built-in record i.
            ASSERT_LE(site[list].size(), builtIn[list].size()) << list;
            for (std::size_t i = 0; i < site[list].size(); ++i)
                EXPECT_EQ(withoutPivot(site[list][i]), withoutPivot(builtIn[list][i])) << list << " " << i;
        }
        EXPECT_EQ(withoutPivot(site["daochePrinciple"]), withoutPivot(builtIn["daochePrinciple"]));
        EXPECT_TRUE(orders.insert(order(yardData(file))).second) << "the items lie in an order of the site's own";
    }
}

TEST(CarYardLayout, TheRampClimbsAtTenPercentWithRoundedFootAndCrest) {
    RampProfile ramp{46};
    EXPECT_GE(ramp.climb(), 20.0f);
    EXPECT_FLOAT_EQ(ramp.height(0), 0);
    // The two places are 4 m apart, and 10 % of 4 m is 0.4 m. Both must lie past the rounded foot,
    // where the grade is constant.
    EXPECT_NEAR(ramp.height(12) - ramp.height(8), 0.4f, 1e-4f) << "10 % on the straight";
    EXPECT_NEAR(ramp.height(ramp.length / 2), ramp.rise(), 1e-5f) << "flat top";
    EXPECT_NEAR(ramp.height(ramp.length - 10), ramp.height(10), 1e-5f) << "the way down mirrors the way up";
    constexpr float kStep = 0.01f;  // m
    float worstJump = 0, worstBend = 0;
    for (float z = kStep; z < ramp.length; z += kStep) {
        float a = ramp.height(z - kStep), b = ramp.height(z), c = ramp.height(z + kStep);
        worstJump = std::max(worstJump, std::abs(b - a));
        // The two differences are the rises over neighbouring steps, so their difference divided
        // by the step is the change in slope. A foot without rounding would show up to the whole
        // grade, 0.1, within one step.
        worstBend = std::max(worstBend, std::abs((c - b) - (b - a)) / kStep);
    }
    // A step of 1 cm at 10 % rises 1 mm; the factor of 1.01 leaves room for rounding in the float
    // heights.
    EXPECT_LT(worstJump, RampProfile::kGrade * kStep * 1.01f) << "never steeper than 10 %";
    EXPECT_LT(worstBend, 2 * RampProfile::kGrade / RampProfile::kRound) << "no kink at foot or crest";
}

TEST(CarYard, ReverseParkingLinesLieWhereTheRecordSaysOnBothRoutes) {
    const K2EnvData data = yardData();
    BuiltYard built(data);
    constexpr float kTolerance = 1e-3f;  // m
    ASSERT_EQ(data.daoChe.size(), 2u);
    for (int route = 0; route < 2; ++route) {
        const DaoCheEnvData& d = data.daoChe[static_cast<std::size_t>(route)];
        SCOPED_TRACE(route);
        const std::string item = "DaoChe/Route" + std::to_string(route);
        // Multiplying x by this puts the garage on the positive side and the lane on the negative
        // one for both routes.
        const float s = d.type == DaoCheType::Right ? 1.0f : -1.0f;  // the garage's side
        const float hw = d.parkWidth / 2;
        EXPECT_EQ(d.type, route == 0 ? DaoCheType::Right : DaoCheType::Left);
        for (auto [name, z] : {std::pair{"TopStopLine", d.TopStopLineZ()}, {"BottomStopLine", d.BottomStopLineZ()}}) {
            Extent e = paintIn(d, built.line(item, name));
            EXPECT_NEAR((e.minZ + e.maxZ) / 2, z, kTolerance) << name;
            // The control lines are measured from the middle of the garage: half its width plus
            // the record's distance.
            EXPECT_NEAR(std::abs(z), hw + d.controlLineH, kTolerance);
            // Mirroring by -1 swaps the smaller and the larger x, so the minimum is taken again
            // afterwards. A left route's line from 0 to 6 becomes 0 to -6, and its far end is -6.
            EXPECT_NEAR(std::min(e.minX * s, e.maxX * s), -d.laneWidht, kTolerance) << name << " spans the lane";
            EXPECT_NEAR(std::max(e.minX * s, e.maxX * s), 0, kTolerance);
        }
        // The garage's inside is the record's rectangle: its lines lie just outside it.
        Extent left = paintIn(d, built.line(item, "GarageLeftLine"));
        Extent right = paintIn(d, built.line(item, "GarageRightLine"));
        Extent bottom = paintIn(d, built.line(item, "ParkBottomLine"));
        EXPECT_NEAR(left.minZ, hw, kTolerance);
        EXPECT_NEAR(right.maxZ, -hw, kTolerance);
        // The inner side of the bottom line is its smaller x on a right garage and its larger x on
        // a left one. Using the outer side would make the garage a line width too long.
        EXPECT_NEAR(s > 0 ? bottom.minX : -bottom.maxX, d.parkLength, kTolerance);
        EXPECT_NEAR(bottom.maxX - bottom.minX, kLineWidth, kTolerance);
        for (Vec3 corner : d.GetWorldParkRect()) {
            Vec3 l = d.ToLocalPos(corner);
            EXPECT_NEAR(std::abs(l.z), hw, kTolerance);
            // A corner lies either at the lane, where x is 0, or at the back of the garage on the
            // side given by `s`.
            EXPECT_TRUE(std::abs(l.x) < kTolerance || std::abs(l.x - s * d.parkLength) < kTolerance);
        }
        // The far lane edge lies beyond the whole lane, on the side away from the garage.
        Extent qimi = paintIn(d, built.line(item, "QimiLine"));
        // The side of the paint nearest the garage is the one compared, so the lane keeps its full
        // width and the line lies wholly past it.
        EXPECT_NEAR(s > 0 ? qimi.maxX : -qimi.minX, -d.laneWidht, kTolerance);
    }
}

TEST(CarYard, AWheelOnABoundaryLineTouchesThatLineAloneAndCrossedLinesAreGround) {
    const K2EnvData data = yardData();
    BuiltYard built(data);
    constexpr float kFewMillimetres = 0.01f;  // m
    int boundaries = 0;
    for (const auto& item : built.yard.layout.items) {
        SCOPED_TRACE(item.name);
        // Lines are found by name under their item, so two with one name would hide one of them
        // from this test.
        std::set<std::string> names;
        for (const auto& line : item.lines) {
            EXPECT_TRUE(names.insert(line.name).second) << line.name << " twice";
            auto& o = built.line(item.name, line.name);
            EXPECT_EQ(o.child("Paint")->layer(), scene::Layers::Default) << "the paint itself is plain ground";
            auto colliders = edgeCollidersOf(o);
            const auto& c = line.strip.centre;
            // The middle of the line's first segment, a point that lies on the paint also where
            // the line bends later on.
            Vec3 middle = (c[0] + c[1]) / 2.0f;
            auto hit = built.groundAt(middle);
            ASSERT_TRUE(hit) << line.name;
            if (!line.boundary) {
                // A line the car must cross has no collider, and a ray there meets plain ground;
                // the checks after the continue are for boundary lines.
                EXPECT_TRUE(colliders.empty()) << line.name << " must be crossed";
                EXPECT_EQ(hit->layer, scene::Layers::Default) << line.name;
                continue;
            }
            ++boundaries;
            ASSERT_EQ(colliders.size(), 1u) << line.name << ": one collider, so one report a wheel";
            EXPECT_EQ(o.layer(), scene::Layers::K2Edge);
            EXPECT_EQ(hit->layer, scene::Layers::K2Edge) << line.name;
            // The hit has to lead back to the line's own object, since that is how a touch is told
            // from one on a neighbouring line.
            EXPECT_EQ(hit->owner.get(), &o) << line.name;
            // The edge must stand above the paint, or the ray and the wheel would meet the ground
            // first, yet by less than 1 cm so that it is no bump.
            EXPECT_GT(hit->point.y, middle.y);
            EXPECT_LT(hit->point.y, middle.y + kFewMillimetres) << line.name;
            // Just beside the paint the wheel is on the ground again.
            Vec3 side = glm::normalize(glm::cross(kUp, c[1] - c[0])) * (kLineWidth / 2 + 0.02f);
            auto beside = built.groundAt(middle + side);
            ASSERT_TRUE(beside);
            EXPECT_NE(beside->layer, scene::Layers::K2Edge) << line.name << " is wider than its paint";
        }
    }
    // Guards the loop above: if lines lost their boundary flag they would take the other branch,
    // and few or none would be tested here.
    EXPECT_GT(boundaries, 30);
    // Lines the car has to drive over.
    const std::pair<const char*, const char*> crossed[] = {
        {"DaoChe/Route0", "TopStopLine"}, {"DaoChe/Route1", "BottomStopLine"}, {"CheFang/Route0", "StartLine"},
        {"CheFang/Route0", "StopLine"},   {"PoDao/Route0", "StopLine"},        {"NarrowRoad/Route0", "TurnLine"},
    };
    for (auto [item, name] : crossed) EXPECT_TRUE(edgeCollidersOf(built.line(item, name)).empty()) << item << name;
    // The slope's lane rests on the ramp itself.
    const PoDaoEnvData& slope = data.poDao[0];
    RampProfile ramp{slope.laneLength};
    for (float z : {1.0f, slope.stopDistance, ramp.length / 2, ramp.length - 2}) {
        // Half a lane width to the left is the middle of the slope's lane. The expected height is
        // added so that the 2 m ray stays centred on the ramp's surface even at its top.
        auto hit = built.groundAt(slope.ToWorldPos({-slope.laneWidth / 2, 0, z}) + Vec3(0, ramp.height(z), 0));
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, ramp.height(z), 1e-3f) << z;
    }
    EXPECT_FALSE(built.yard.curbColliders.empty());
    for (auto& kerb : built.yard.curbColliders) {
        ASSERT_NE(kerb.get(), nullptr);
        EXPECT_NE(kerb->collider(), nullptr);
    }
}

TEST(CarYard, AWiderGarageMovesItsPaintAndItsEdges) {
    K2EnvData narrow = yardData();
    K2EnvData wide = narrow;
    constexpr float kWider = 0.5f;  // m
    // The garage grows evenly about its middle, so 0.5 m more width moves each side line by 0.25
    // m.
    wide.daoChe[0].parkWidth += kWider;
    BuiltYard a(narrow), b(wide);
    // Both yards are measured in the frame of the narrow record. Its pivot is the same in both, so
    // a difference in z is a real shift of the line.
    const DaoCheEnvData& d = narrow.daoChe[0];
    auto& lineA = a.line("DaoChe/Route0", "GarageLeftLine");
    auto& lineB = b.line("DaoChe/Route0", "GarageLeftLine");
    EXPECT_NEAR(paintIn(d, lineB).minZ - paintIn(d, lineA).minZ, kWider / 2, 1e-3f);
    // The object's position is checked apart from its mesh: the paint's vertices carry their own
    // coordinates and would move even if the object, with its collider, stayed behind.
    EXPECT_NEAR(d.ToLocalPos(lineB.position()).z - d.ToLocalPos(lineA.position()).z, kWider / 2, 1e-3f)
        << "the edge box moves with the paint";
    // The control lines keep their distance from the garage, so they move too.
    EXPECT_NEAR(paintIn(d, b.line("DaoChe/Route0", "TopStopLine")).minZ -
                    paintIn(d, a.line("DaoChe/Route0", "TopStopLine")).minZ,
                kWider / 2, 1e-3f);
    // The other route's garage stays where it was.
    EXPECT_NEAR(paintIn(narrow.daoChe[1], b.line("DaoChe/Route1", "GarageLeftLine")).minZ,
                paintIn(narrow.daoChe[1], a.line("DaoChe/Route1", "GarageLeftLine")).minZ, 1e-4f);
}

TEST(CarYard, ASitesSurroundingsStayBeyondItsFence) {
    const struct {
        const char* file;
        YardSurroundings surroundings;
        const char* part;  // one of the things it is made of
    } sites[] = {{"k2envdata_9201", YardSurroundings::Riverside, "River"},
                 {"k2envdata_9202", YardSurroundings::Works, "Sheds"}};
    for (const auto& site : sites) {
        SCOPED_TRACE(site.file);
        const K2EnvData data = yardData(site.file);
        BuiltYard built(data, site.surroundings);
        auto* root = built.world.activeScene().find("Environment/Surroundings");
        ASSERT_NE(root, nullptr);
        EXPECT_NE(root->child(site.part), nullptr);
        std::vector<render::MeshRenderer*> meshes;
        root->getComponentsInChildren(meshes);
        // An empty list would let the loop below pass without testing a point; the count after it
        // serves the same end.
        ASSERT_FALSE(meshes.empty());
        const GroundRect& fence = built.yard.layout.fence;
        std::size_t points = 0;
        for (auto* m : meshes)
            for (Vec3 p : m->mesh->data().positions) {
                ++points;
                ASSERT_FALSE(fence.contains(p)) << m->object().name() << " at " << p.x << ", " << p.z;
            }
        EXPECT_GT(points, 1000u);
    }
    // Built with the default surroundings, for which the whole object must be absent and not just
    // empty.
    BuiltYard plain(yardData());
    EXPECT_EQ(plain.world.activeScene().find("Environment/Surroundings"), nullptr) << "the built-in yard is all lawn";
}

TEST(CarYard, EachItemHasItsFlightAndTheSceneItsFixedObjects) {
    const K2EnvData data = yardData();
    BuiltYard built(data);
    for (const char* name :
         {"DaoChe", "CheFang", "PoDao", "QuXian", "ZhiJiao", "NarrowRoad", "TunnelDriving", "WuXiang"}) {
        SCOPED_TRACE(name);
        auto* spawn = built.world.activeScene().find(std::string("Environment/SpawnPoints/") + name);
        ASSERT_NE(spawn, nullptr);
        auto* track = spawn->findPath("AnimTrack");
        ASSERT_NE(track, nullptr);
        ASSERT_NE(track->getComponent<TrackPath>(), nullptr);
        EXPECT_GT(track->getComponent<TrackPath>()->spline.length(), 10.0f);
        EXPECT_NE(spawn->findPath("AnimAim"), nullptr);
    }
    for (const char* path : {"Launcher", "Lighting", "Environment/TunnelDriving", "Environment/NarrowRoadTurnAround"})
        EXPECT_NE(built.world.activeScene().find(path), nullptr) << path;
    EXPECT_EQ(built.world.activeScene().find("Environment/Trees/Crowns")->layer(), scene::Layers::NotSeeInPhotoCamera);
    // Guide lines: one per route and item, each its own hidden overlay on the guide layer.
    const auto& marks = built.yard.indicators;
    // These counts are asserted because marks are indexed below by the number of their record.
    ASSERT_EQ(marks.daoChe.size(), data.daoChe.size());
    ASSERT_EQ(marks.quXian.size(), data.quXian.size());
    ASSERT_EQ(marks.zhiJiao.size(), data.zhiJiao.size());
    std::vector<std::string> paths;
    for (auto& m : marks.daoChe)
        paths.insert(paths.end(), {m.topStopLine, m.bottomStopLine, m.qimiLine, m.parkBottomLine});
    for (auto& m : marks.cheFang) paths.insert(paths.end(), {m.leftLine, m.rightLine});
    for (auto& m : marks.poDao) paths.insert(paths.end(), {m.stopLine, m.rightEdge});
    for (auto& m : marks.quXian) paths.insert(paths.end(), {m.leftLine, m.rightLine});
    for (auto& m : marks.zhiJiao) paths.insert(paths.end(), {m.leftEdge, m.rightEdge, m.bottomEdge, m.topEdge});
    // Holds the materials met so far. Two marks sharing one would change colour together, so a
    // second insert of the same pointer must fail.
    std::set<const render::Material*> materials;
    for (auto& path : paths) {
        SCOPED_TRACE(path);
        auto* o = built.world.activeScene().find(path);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->layer(), scene::Layers::Indicator);
        auto* r = o->getComponent<render::MeshRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->visible);
        EXPECT_FALSE(r->isStatic) << "shown and hidden at run time";
        EXPECT_TRUE(materials.insert(r->material.get()).second) << "tinted alone";
        EXPECT_EQ(r->material->colour, kGuideMarkRed) << "stands out from the white paint under it";
    }
    // The right edge that the marks light up is the approach's outer one on either turn: a right turn mirrors the
    // left, so there it lies on the driver's left.
    for (std::size_t i = 0; i < data.zhiJiao.size(); ++i) {
        const ZhiJiaoEnvData& corner = data.zhiJiao[i];
        // On a left turn the outer edge is at positive x, on a right turn at negative x. The sign
        // maps both to positive, so one pair of comparisons covers both turns.
        const float outward = corner.type == ZhiJiaoType::Right ? -1.0f : 1.0f;
        auto across = [&](const std::string& path) {
            auto* o = built.world.activeScene().find(path);
            return corner.ToLocalPos(o->getComponent<render::MeshRenderer>()->mesh->bounds().centre()).x * outward;
        };
        EXPECT_GT(across(marks.zhiJiao[i].rightEdge), corner.laneWidth / 2) << "outer edge of route " << i;
        EXPECT_LT(across(marks.zhiJiao[i].leftEdge), -corner.laneWidth / 2) << "inner edge of route " << i;
    }
    const DaoCheEnvData& garage = data.daoChe[0];
    auto* top = built.world.activeScene().find(marks.daoChe[0].topStopLine);
    ASSERT_NE(top, nullptr);
    // The mark has to lie over the painted stop line, so its middle is compared with the same
    // record value the paint is tested against.
    EXPECT_NEAR(garage.ToLocalPos(top->getComponent<render::MeshRenderer>()->mesh->bounds().centre()).z,
                garage.TopStopLineZ(), 1e-3f);
    EXPECT_EQ(built.world.activeScene().find("Environment/TestBuilding/Roof")->layer(),
              scene::Layers::NotSeeInPhotoCamera);
}

TEST(CarYard, TheTunnelsWallsStandOnItsPavingSoNoLawnShowsInside) {
    const K2EnvData data = yardData();
    BuiltYard built(data);
    const TunnelDrivingEnvData& t = data.tunnelDriving.at(0);
    const YardItem* item = nullptr;
    for (auto& i : built.yard.layout.items)
        if (i.lesson == LessonType::TunnelDriving) item = &i;
    ASSERT_NE(item, nullptr);
    ASSERT_FALSE(item->paving.empty());
    const float pavedHalf = item->paving.front().width / 2;
    // Halfway through the tunnel, clear of both mouths, and low enough for the ray to meet a wall
    // and not the ceiling.
    const float mid = (t.enterTunnelZ + t.leaveTunnelZ) / 2, kneeHigh = 0.3f;  // m
    auto& physics = physics::PhysicsScene::of(built.world).physics();
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 from = t.ToWorldPos({t.roadWidth / 2, kneeHigh, mid});
        // The direction is the difference of two world points 1 m apart, so it follows the area's
        // rotation and has length one.
        auto hit = physics.raycast(from, t.ToWorldPos({t.roadWidth / 2 + side, kneeHigh, mid}) - from, 10);
        ASSERT_TRUE(hit) << "a wall on side " << side;
        // Both lengths count from the middle of the lane. With paving 4 m to either side a wall
        // may stand at 4 m but not at 4.2 m, where a strip of lawn would show before it.
        EXPECT_LE(std::abs(t.ToLocalPos(hit->point).x - t.roadWidth / 2), pavedHalf + 1e-3f) << side;
    }
}

/// The height of the highest surface straight over `p` (x, z) and under `below` that a camera drawing `layers`
/// shows, or nothing.
std::optional<float> highestDrawnOver(const scene::Scene& scene, Vec2 p, std::uint32_t layers, float below) {
    std::optional<float> highest;
    for (auto* r : scene.findComponents<render::MeshRenderer>()) {
        // The mask has one bit for each layer: an object on layer 3 is drawn when bit 3 is set.
        // Switched-off and hidden renderers are passed over, as a camera would not show them.
        if (!r->enabled() || !r->visible || !r->mesh || ((layers >> r->object().layer()) & 1u) == 0) continue;
        const Mat4 toWorld = r->object().worldMatrix();
        const render::Bounds box = r->mesh->bounds().transformed(toWorld);
        // A cheap test that spares the triangles of meshes elsewhere in the yard. `p.y` is a world
        // z here, as the point is given in plan.
        if (p.x < box.min.x || p.x > box.max.x || p.y < box.min.z || p.y > box.max.z) continue;
        const render::MeshData& mesh = r->mesh->data();
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            Vec3 v[3];
            for (int k = 0; k < 3; ++k) v[k] = Vec3(toWorld * Vec4(mesh.positions[mesh.indices[i + k]], 1));
            // Barycentric weights of p in the triangle seen from above; an upright face has none.
            const float det = (v[1].z - v[2].z) * (v[0].x - v[2].x) + (v[2].x - v[1].x) * (v[0].z - v[2].z);
            // Seen from above an upright triangle is a line with no area, and dividing by its det
            // would blow up the weights.
            if (std::abs(det) < 1e-6f) continue;
            const float a = ((v[1].z - v[2].z) * (p.x - v[2].x) + (v[2].x - v[1].x) * (p.y - v[2].z)) / det;
            const float b = ((v[2].z - v[0].z) * (p.x - v[2].x) + (v[0].x - v[2].x) * (p.y - v[2].z)) / det;
            if (a < 0 || b < 0 || a + b > 1) continue;
            // The height at `p` is the corners' heights mixed by the weights: weights of 0.5, 0.25
            // and 0.25 on heights 4, 2 and 2 give 3.
            const float y = a * v[0].y + b * v[1].y + (1 - a - b) * v[2].y;
            if (y < below && (!highest || y > *highest)) highest = y;
        }
    }
    return highest;
}

TEST(CarYard, TheTopViewSeesTheCarInTheTunnelWhereTheSeatAndMirrorsSeeItsCeiling) {
    struct Case {
        const char* file;
        YardKind kind;
    };
    for (Case c : {Case{"k2envdata", YardKind::Car}, Case{kLorryYardAreas, YardKind::Lorry}}) {
        SCOPED_TRACE(c.file);
        const K2EnvData data = yardData(c.file);
        BuiltYard built(data, YardSurroundings::Lawns, c.kind);
        auto& scene = built.world.activeScene();
        TopCamera top;
        // Locking comes before the camera is read, and the null check after it guards the uses of
        // its settings below.
        top.LockTo(Vec3(0), TopCamera::DefaultSize, kForward, 5);
        ASSERT_NE(top.camera(), nullptr);
        // A few pixels are enough, because the test reads the mirror camera's layer mask and not
        // its picture.
        render::RenderTarget mirrorPicture(8, 8);
        RearMirrorCamera mirror(scene.addRoot("Mirror"), mirrorPicture);
        const std::uint32_t overhead = top.camera()->settings.layerMask;
        const std::uint32_t seat = render::Camera{}.layerMask, mirrored = mirror.camera()->settings.layerMask;

        const TunnelDrivingEnvData& t = data.tunnelDriving.at(0);
        constexpr float kOverTheCab = 3.5f;  // m, higher than the lorry
        constexpr float kStep = 0.25f;       // m along the lane, finer than a lintel
        int covered = 0;
        // The samples begin 1 m before the tunnel and end 1 m after it, so something over either
        // mouth that hides the car is found too.
        for (float z = t.enterTunnelZ - 1; z <= t.leaveTunnelZ + 1; z += kStep)
            for (float across : {0.25f, 0.5f, 0.75f}) {
                const Vec3 p = t.ToWorldPos({across * t.roadWidth, 0, z});
                // Surfaces above the camera cannot hide the car from it, so this height is the
                // upper limit of the search.
                const float camera = p.y + TopCamera::kHeight;
                auto seen = highestDrawnOver(scene, {p.x, p.z}, overhead, camera);
                // Where nothing is drawn the ground's own height stands in, which passes here and
                // fails the two checks for the seat and the mirrors.
                EXPECT_LT(seen.value_or(p.y), p.y + kOverTheCab) << "over the lane at " << across << ", " << z;
                // Within a metre of the mouths a ceiling is not demanded, since the samples there
                // may lie just outside it.
                if (z > t.enterTunnelZ + 1 && z < t.leaveTunnelZ - 1) {
                    covered += 1;
                    EXPECT_GT(highestDrawnOver(scene, {p.x, p.z}, seat, camera).value_or(p.y), p.y + kOverTheCab);
                    EXPECT_GT(highestDrawnOver(scene, {p.x, p.z}, mirrored, camera).value_or(p.y), p.y + kOverTheCab);
                }
            }
        // With three samples for each 0.25 m, more than a hundred need over 8 m of tunnel, so a
        // tunnel too short to test fails.
        EXPECT_GT(covered, 100);
    }
}

TEST(CarYard, EverySignReadsLeftToRightFromTheArrivingCar) {
    const K2EnvData data = yardData();
    BuiltYard built(data);
    const auto& items = built.yard.layout.items;
    std::vector<render::MeshRenderer*> boards;
    for (auto* r : built.world.activeScene().findComponents<render::MeshRenderer>())
        if (r->object().name() == "Board" && r->object().parent() && r->object().parent()->name() == "Sign")
            boards.push_back(r);
    // One board for each item; a sign that was left out or built twice would otherwise escape the
    // loop.
    ASSERT_EQ(boards.size(), items.size());
    for (auto* board : boards) {
        SCOPED_TRACE(board->object().parent()->parent()->name());
        const auto& face = board->mesh->data();
        ASSERT_EQ(face.positions.size(), 4u);
        // The picture's left to right, and top to bottom, in the world.
        auto world = [&](std::size_t i) { return board->object().transformPoint(face.positions[i]); };
        // Looks for two corners whose picture coordinates differ by exactly (du, dv), in either
        // order, and returns the way from one to the other in the world. Corners at (0,0) and
        // (1,0) give the picture's rightward direction. If no pair fits, the result is zero and
        // the checks on it fail.
        auto along = [&](float du, float dv) {
            Vec3 out{0};
            for (std::size_t i = 1; i < 4; ++i)
                for (std::size_t j = 0; j < i; ++j) {
                    Vec2 d = face.uvs[i] - face.uvs[j];
                    if (std::abs(d.x - du) < 1e-4f && std::abs(d.y - dv) < 1e-4f) out = world(i) - world(j);
                    if (std::abs(d.x + du) < 1e-4f && std::abs(d.y + dv) < 1e-4f) out = world(j) - world(i);
                }
            return out;
        };
        const Vec3 rightwards = along(1, 0), downwards = along(0, 1);
        // The side that is drawn: its triangles wind clockwise to whoever looks at them.
        const Vec3 front = glm::normalize(glm::cross(world(1) - world(0), world(2) - world(0)));
        EXPECT_GT(glm::dot(front, board->object().rotation() * face.normals[0]), 0.99f) << "lit on its drawn side";
        // The one who stands before that side looks along -front, with his right hand towards up x -front.
        const Vec3 viewersRight = glm::cross(kUp, -front);
        EXPECT_GT(glm::dot(rightwards, viewersRight), 0) << "the text would read mirrored";
        EXPECT_LT(downwards.y, 0) << "the text would stand on its head";
        // That side faces a car arriving at the item.
        const Vec3 at = board->object().parent()->position();
        // A board does not say which item it belongs to, so the item whose planned sign position
        // is closest to it is taken.
        const YardItem* nearest = nullptr;
        for (const auto& item : items)
            if (!nearest || glm::distance(item.sign.position, at) < glm::distance(nearest->sign.position, at))
                nearest = &item;
        ASSERT_NE(nearest, nullptr);
        // A product above 0.9 allows about 25 degrees between the board's drawn side and the
        // direction planned for the sign.
        EXPECT_GT(glm::dot(front, nearest->sign.rotation * kForward), 0.9f);
    }
}

}  // namespace
}  // namespace vesk::content
