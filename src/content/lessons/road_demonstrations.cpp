/*
 * Plans the drive that demonstrates a road item and turns it into path data with captions and
 * narration. planRoadDemonstration finds the item on the map, takes its script from a fixed table,
 * samples the road's spline into points shifted sideways, and folds the script's changes into
 * cues. toEduPath then rescales metres to fractions of the path and files the spoken lines in a
 * store that roadNarration reads by key. A key therefore finds nothing until its item has been
 * through toEduPath.
 */
#include "content/lessons/road_demonstrations.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "engine/core/enum_names.h"
#include "lessons/road/base/k3.h"

namespace vesk::content {

namespace {

constexpr float kSampleStep = 2.0f;  // m between the path's points
constexpr float kPi = 3.14159265f;

// Lateral places, m to the right of the centre line of the direction of travel.
constexpr float kOuterLane = 5.65f;
constexpr float kInnerLane = 2.0f;
constexpr float kMeetingRight = 3.5f;  // the right of the inner lane, clear of the oncoming car
constexpr float kKerbStop = 6.3f;      // the car's right side 0.2 m from the edge

// Demonstration speeds: the car moves at 2v m/s, the gauge reads 20v km/h.
constexpr float kCreep = 0.35f;
constexpr float kSlow = 1.0f;
constexpr float kCruise = 1.5f;
constexpr float kBrisk = 2.0f;
constexpr float kStopping = 0.12f;  // never 0: the drive must reach its end

// The numbers matter: they are cast to int and passed to the controls.
enum class Look { None = 0, Left = -1, Right = 1 };

/// What changes at a cue; unset fields keep the last cue's, and a look lasts for its cue only.
struct Change {
    float at = 0;  ///< m of the car front along the path
    // Optional, so that 0 differs from unset: turn(0) switches the indicator off, while a change
    // without turn() leaves it as it was.
    std::optional<int> turn_, gear_, throttle_, brake_, handbrake_, headlight_;
    std::optional<float> clutch_;
    Look look_ = Look::None;
    const char* manual = nullptr;
    const char* automatic = nullptr;

    // Each setter returns the change itself, so that calls can be chained after at().
    Change& turn(int v) { return turn_ = v, *this; }
    Change& gear(int v) { return gear_ = v, *this; }
    Change& throttle(int v) { return throttle_ = v, *this; }
    Change& brake(int v) { return brake_ = v, *this; }
    Change& handbrake(int v) { return handbrake_ = v, *this; }
    Change& headlight(int v) { return headlight_ = v, *this; }
    Change& clutch(float v) { return clutch_ = v, *this; }
    Change& look(Look v) { return look_ = v, *this; }
    /// The line, and another for an automatic gearbox.
    Change& say(const char* line, const char* automaticLine = nullptr) {
        // Only the pointers are kept, so the lines must outlive the change; string literals do.
        manual = line;
        automatic = automaticLine;
        return *this;
    }
};

Change at(float metres) {
    Change c;
    c.at = metres;
    return c;
}

/// Where the car runs across the road, m right of the centre line, cosine-eased from one key to the next.
struct Lateral {
    std::vector<std::pair<float, float>> keys;  ///< (m along the path, offset)

    float at(float x) const {
        if (keys.empty()) return kOuterLane;
        if (x <= keys.front().first) return keys.front().second;
        for (std::size_t i = 1; i < keys.size(); ++i) {
            auto [x1, o1] = keys[i];
            // The first key at or beyond x ends the search, so the keys must be in rising order of
            // distance.
            if (x > x1) continue;
            auto [x0, o0] = keys[i - 1];
            float u = x1 > x0 ? (x - x0) / (x1 - x0) : 1.0f;
            // Starts and ends without a sideways jerk. Between (30, 5.65) and (52, 2.0), x = 35.5
            // gives u = 0.25 and an offset of about 5.12, and the halfway point 41 gives 3.825.
            return o0 + (o1 - o0) * 0.5f * (1 - std::cos(kPi * u));
        }
        return keys.back().second;
    }
};

struct Script {
    float beyondEnd = 0;        ///< m of path past the item's end; negative: stop short of it
    std::optional<float> stop;  ///< m of path from the spawn point, for an item that ends standing
    Lateral lateral;
    std::vector<std::pair<float, float>> speed;  ///< (m along the path, v)
    std::vector<Change> changes;
};

Script script(float beyondEnd, std::optional<float> stop, Lateral lateral, std::vector<std::pair<float, float>> speed,
              std::vector<Change> changes) {
    return {beyondEnd, stop, std::move(lateral), std::move(speed), std::move(changes)};
}

// Distances count from the spawn point, not from the item's start. An empty lateral means keeping
// to the spawn lane, which planRoadDemonstration fills in.
Script scriptOf(LessonType lesson) {
    using L = LessonType;
    switch (lesson) {
        case L::PrepareDrive:
            return script(10, std::nullopt, {}, {{0, kCreep}, {8, kSlow}, {20, kCruise}},
                          {at(1.4f)
                               .turn(-1)
                               .gear(1)
                               .handbrake(0)
                               .clutch(1)
                               .look(Look::Left)
                               .say("准备完成，向左后方观察，确认安全"),
                           at(5).throttle(1).say("缓抬离合，平稳起步", "松开刹车，平稳起步"),
                           at(22).turn(0).say("起步后关闭转向灯")});
        case L::LightSimulate:
            return script(10, std::nullopt, {}, {{0, kCreep}, {8, kSlow}, {20, kCruise}},
                          {at(1.4f)
                               .turn(-1)
                               .gear(1)
                               .handbrake(0)
                               .clutch(1)
                               .headlight(1)
                               .look(Look::Left)
                               .say("夜间行驶，开启近光灯，观察左后方"),
                           at(5).throttle(1).say("缓抬离合，平稳起步", "松开刹车，平稳起步"),
                           at(22).turn(0).say("关闭转向灯，保持近光灯行驶")});
        case L::StartToGo:
            return script(
                12, std::nullopt, {}, {{0, kCreep}, {5, 0.6f}, {12, 1.2f}, {20, kCruise}},
                {at(1.4f).turn(-1).gear(1).handbrake(0).clutch(1).look(Look::Left).say("再次向左后方观察，确认安全"),
                 at(4).throttle(1).say("缓抬离合，轻踩油门，平稳起步", "松开刹车，轻踩油门，平稳起步"),
                 at(20).turn(0).gear(2).say("起步完成，加到二挡，关闭转向灯", "起步完成，关闭转向灯")});
        case L::StraightDriving:
            return script(10, std::nullopt, {}, {{0, kCruise}},
                          {at(1.4f).turn(0).gear(2).throttle(1).say("进入直线行驶，双手握稳方向盘"),
                           at(22).look(Look::Left).say("通过左后视镜观察后方交通"), at(36).say("方向盘不要随意转动"),
                           at(52).look(Look::Right).say("通过右后视镜观察后方交通"),
                           at(66).say("保持车辆直线行驶，驶出考试区域")});
        case L::GearUpDown:
            return script(
                10, std::nullopt, {}, {{0, kCruise}, {10, kCruise}, {20, kBrisk}, {32, kBrisk}, {44, kCruise}},
                {at(1.4f).turn(0).gear(2).throttle(1).say("加减挡操作，先加速准备加挡", "按指令平稳加速和减速"),
                 at(12).gear(3).say("踩下离合，加到三挡", "平稳加速，自动挡会自行升挡"),
                 at(30).brake(1).throttle(0).say("轻踩刹车减速"),
                 at(36).gear(2).brake(0).say("踩下离合，减到二挡", "减速后自动挡会自行降挡")});
        case L::BusStation:
            return script(10, std::nullopt, {}, {{0, kCruise}, {6, kSlow}, {50, kSlow}, {60, kCruise}},
                          {at(1.4f).turn(0).gear(2).brake(1).say("前方公交车站，轻踩刹车减速"),
                           at(12).brake(0).look(Look::Left).say("向左观察交通情况"),
                           at(24).look(Look::Right).say("向右观察，注意上下车的行人"), at(36).say("低速通过公交车站")});
        case L::MeetingCar:
            return script(6, std::nullopt, {{{0, kInnerLane}, {14, kInnerLane}, {24, kMeetingRight}}},
                          {{0, kCruise}, {6, kSlow}, {70, kSlow}, {84, kCruise}},
                          {at(1.4f).turn(0).gear(2).brake(1).say("前方有对向来车，轻踩刹车减速"),
                           at(14).brake(0).say("向右调整，靠右行驶，留足横向距离"), at(46).say("与对向车辆安全交会")});
        case L::ChangeLanes:
            // Cruise is 3 m/s, so the 14 m from the indicator's cue to the next take about 4.7 s,
            // longer than the three seconds the line speaks of. Changing the speed or either
            // distance changes this margin.
            return script(-4, std::nullopt, {{{0, kOuterLane}, {30, kOuterLane}, {52, kInnerLane}}}, {{0, kCruise}},
                          {at(1.4f).turn(0).gear(2).throttle(1).look(Look::Left).say("向左后方观察，确认可以变道"),
                           at(10).turn(-1).say("开启左转向灯"), at(24).say("转向灯亮三秒后，平稳向左变道"),
                           at(58).turn(0).say("变道完成，关闭转向灯")});
        case L::Overtake:
            return script(
                8, std::nullopt,
                {{{0, kOuterLane}, {30, kOuterLane}, {52, kInnerLane}, {96, kInnerLane}, {118, kOuterLane}}},
                {{0, kCruise}},
                {at(1.4f).turn(0).gear(2).throttle(1).look(Look::Left).say("向左后方观察，确认可以超车"),
                 at(10).turn(-1).say("开启左转向灯"), at(24).say("转向灯亮三秒后，向左变道超车"),
                 at(56).turn(0).say("超越前车，关闭转向灯"),
                 at(68).look(Look::Right).say("向右后方观察，与被超车辆拉开距离"), at(78).turn(1).say("开启右转向灯"),
                 at(92).say("转向灯亮三秒后，驶回原车道"), at(124).turn(0).say("回到原车道，关闭转向灯")});
        case L::PullOver:
            // Since a stop is given, the 0 before it has no effect: the path is 52 m long whatever
            // the item's length, and the speed falls to its lowest at that point.
            return script(0, 52, {{{0, kOuterLane}, {22, kOuterLane}, {42, kKerbStop}}},
                          {{0, kCruise}, {34, kSlow}, {44, 0.4f}, {52, kStopping}},
                          {at(1.4f).turn(0).gear(2).look(Look::Right).say("靠边停车，先向右后方观察"),
                           at(8).turn(1).say("开启右转向灯"), at(20).say("转向灯亮三秒后，向右平稳靠边"),
                           at(36).brake(1).say("轻踩刹车，车身距路边三十厘米以内停车")});
        // An item without a script still gets a path: one lane, steady cruise, no cues, ending
        // where the item ends.
        default: return {};
    }
}

std::map<std::string, std::shared_ptr<const K3EduData>>& narrations() {
    // Built on first use and kept until the program ends. Entries are shared, so a narration
    // already handed out outlives its replacement in the map.
    static std::map<std::string, std::shared_ptr<const K3EduData>> all;
    return all;
}

std::string narrationKey(LessonType lesson, bool automatic) {
    // The key depends on the item and gearbox alone, so converting the same item again replaces
    // its earlier lines.
    return fmt::format("edupaths/{}_{}", enumName(lesson), automatic ? "auto" : "manual");
}

}  // namespace

float RoadDemonstration::length() const {
    float sum = 0;
    // Adds up straight pieces, so a bend comes out slightly short; fewer than two points give 0.
    for (std::size_t i = 1; i < points.size(); ++i) sum += glm::distance(points[i - 1], points[i]);
    return sum;
}

std::vector<LessonType> demonstratedRoadItems() {
    using L = LessonType;
    // These are the items that have a case in scriptOf; a new one belongs in both places.
    return {L::PrepareDrive, L::LightSimulate, L::StartToGo,   L::StraightDriving, L::GearUpDown,
            L::BusStation,   L::MeetingCar,    L::ChangeLanes, L::Overtake,        L::PullOver};
}

std::optional<RoadDemonstration> planRoadDemonstration(const RoadData& map, LessonType lesson) {
    const StartEnd* item = map.getStartEnd(lesson);
    const auto& splines = map.worldSplines();
    // No plan when the map lacks the item or its start spline's index is out of range.
    if (!item || item->startSpline < 0 || item->startSpline >= static_cast<int>(splines.size())) return std::nullopt;
    const auto& spline = splines[static_cast<std::size_t>(item->startSpline)];
    const bool up = item->startDir != LaneDir::Downlane;
    const float len = spline.length();
    // Distances along the direction of travel.
    auto along = [&](float t) { return up ? spline.distanceAt(t) : len - spline.distanceAt(t); };
    auto [lane, back] = K3::SpawnPlace(lesson);
    const float start = along(item->startT);
    // An item that ends on another spline is followed only to the end, in the direction of travel,
    // of the one it starts on.
    const float end = item->endSpline == item->startSpline ? along(item->endT) : len;
    Script script = scriptOf(lesson);
    if (script.lateral.keys.empty())
        script.lateral.keys = {{0, lane == InnerOrOuterLane::Inner ? kInnerLane : kOuterLane}};
    // The path starts `back` metres ahead of the item. With start 120, back 20, end 200 and 10 m
    // beyond, it runs from 100 for 110 m.
    const float from = start - back;
    const float pathLength = script.stop ? *script.stop : end + script.beyondEnd - from;

    RoadDemonstration demo;
    demo.lesson = lesson;
    const Vec3 spawnAt = map.GetSpawnPoint(lesson, lane, back).position;
    // 110 m give 56 points exactly 2 m apart; 111 m give 57, slightly closer. At least two are
    // needed, since the spacing divides by n - 1.
    const int n = std::max(2, static_cast<int>(std::ceil(pathLength / kSampleStep)) + 1);
    for (int i = 0; i < n; ++i) {
        const float x = pathLength * static_cast<float>(i) / static_cast<float>(n - 1);
        // A path that reaches past either end of the spline is held at that end.
        const float d = std::clamp(from + x, 0.0f, len);
        // Going down, d counts from the spline's far end and is turned back for the lookup: on 200
        // m, d = 50 is the spline's 150. The tangent is reversed too, so a positive offset stays
        // on the driver's right.
        const float t = spline.tAtDistance(up ? d : len - d);
        const Vec3 dir = spline.tangent(t) * (up ? 1.0f : -1.0f);
        Vec3 p = spline.position(t) + getNormal(dir, kUp) * script.lateral.at(x);
        // The whole path takes the spawn point's height, whatever the spline does.
        p.y = spawnAt.y;
        demo.points.push_back(p);
    }
    demo.speed = script.speed.empty() ? std::vector<std::pair<float, float>>{{0, kCruise}} : script.speed;
    // Kept across the loop, so each cue holds the full state of the controls. In StartToGo the cue
    // at 4 m sets only the throttle, yet still carries the left indicator and first gear.
    K3SplineUIData controls = K3SplineUIData::Default();
    for (const Change& c : script.changes) {
        if (c.turn_) controls.TurnLight(*c.turn_);
        if (c.gear_) controls.Gear(*c.gear_);
        if (c.throttle_) controls.Throttle(*c.throttle_);
        if (c.brake_) controls.CarBreak(*c.brake_);
        if (c.handbrake_) controls.HandBreak(*c.handbrake_);
        if (c.headlight_) controls.HeadLight(*c.headlight_);
        if (c.clutch_) controls.Clutch(*c.clutch_);
        // Written at every cue, unlike the fields above, so a look ends at the next cue that has
        // none.
        controls.LookLeftRight(static_cast<int>(c.look_));
        // The lines may be null, and a std::string must not be made from a null pointer.
        RoadCue cue{c.at, controls, c.manual ? c.manual : "", c.automatic ? c.automatic : ""};
        demo.cues.push_back(cue);
    }
    return demo;
}

EduPathData toEduPath(const RoadDemonstration& demo) {
    EduPathData data;
    data.splineContainer = std::make_shared<SplineContainerPath>(animation::Spline::fromPoints(demo.points, false));
    // The floor of 1 m keeps the divisions below from dividing by zero on an empty path.
    const float length = std::max(demo.length(), 1.0f);
    // On a path of 52 m, a speed key at 34 m lands at about 0.65; keys beyond the end are held at
    // 1.
    for (auto [at, v] : demo.speed) data.speed.points.emplace_back(std::clamp(at / length, 0.0f, 1.0f), v);
    std::vector<K3EduData::DataItem> manual, automatic;
    for (const RoadCue& cue : demo.cues) {
        K3SplineUIData controls = cue.controls;
        if (!cue.manual.empty()) {
            // The index is the list's size before the line is added, so the first line is 0. Both
            // lists grow together, so one index serves either gearbox; an item without its own
            // automatic line repeats the manual one.
            controls.TextAudio(static_cast<int>(manual.size()));
            manual.push_back({cue.manual, {cue.manual}});
            const std::string& a = cue.automatic.empty() ? cue.manual : cue.automatic;
            automatic.push_back({a, {a}});
        } else {
            // A cue without a line takes no index, and -1 marks it as silent.
            controls.TextAudio(-1);
        }
        data.ui.points.emplace_back(std::clamp(cue.at / length, 0.0f, 1.0f), controls.data);
    }
    data.audioTextAsset = {narrationKey(demo.lesson, false)};
    data.audioTextAsset_Auto = {narrationKey(demo.lesson, true)};
    narrations()[data.audioTextAsset.key] = std::make_shared<const K3EduData>(std::move(manual));
    narrations()[data.audioTextAsset_Auto.key] = std::make_shared<const K3EduData>(std::move(automatic));
    return data;
}

std::shared_ptr<const K3EduData> roadNarration(const std::string& key) {
    // Uses find and not [], which would add an empty entry for an unknown key; such a key gives
    // null, which the caller has to check.
    auto found = narrations().find(key);
    return found == narrations().end() ? nullptr : found->second;
}

}  // namespace vesk::content
