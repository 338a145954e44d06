/*
 * Computes three reversing arcs of the rear axle and writes a timeline that plays them with
 * captions and speech. principlePaths turns each steering-wheel angle into a circle and samples
 * points along it; writePrincipleTimeline takes the spoken names from those paths and refers to
 * each path by its index. One clock, t, places the clips of all three tracks, so its time must be
 * moved on before the next line is placed.
 */
#include "content/planner/principle.h"

#include <cmath>

#include "content/planner/timeline_writer.h"

namespace vesk::planner {

namespace {
constexpr float kStep = 0.25f;         // m between the points of a path
constexpr double kLead = 1.0;          // s before the first line
constexpr double kSettle = 1.5;        // s standing at each path's end
constexpr double kBackSpeed = 0.8;     // m/s along a path
constexpr double kCaptionAfter = 1.0;  // s a caption stays after its line
}  // namespace

std::array<PrinciplePath, 3> principlePaths(const DaoCheEnvData& garage, const CarShape& car, float lockDegrees) {
    std::array<PrinciplePath, 3> out{{{90, "一手", {}}, {180, "半圈", {}}, {360, "一圈", {}}}};
    const CarPose start = poseOf(garage.spawnPoint.position, garage.spawnPoint.rotation);
    const Vec2 rear = start.toArea({0, car.rearAxleZ()});
    for (auto& path : out) {
        // The wheel turned to the right: backing, the tail swings right, towards the garage.
        float roadWheel = path.wheelDegrees / kPrincipleWheelAtLock * lockDegrees * kDegToRad;
        // At a 35 degree lock, 90 of 520 wheel degrees set the road wheel to about 6.1 degrees and
        // the radius to about 9.4 wheelbases; 360 give about 24.2 degrees and 2.2 wheelbases.
        float radius = car.wheelbase / std::tan(roadWheel);
        Vec2 centre = rear + start.right() * radius;
        Vec2 fromCentre = rear - centre;
        // Steps of 0.25 m over 7 m give 29 points, both ends included; the slack guards the last
        // one against rounding.
        for (float s = 0; s <= kPrinciplePathLength + 1e-4f; s += kStep) {
            // Backing with the wheel to the right, the rear axle goes anticlockwise round the centre, seen from above.
            float a = s / radius;
            Vec2 p{fromCentre.x * std::cos(a) - fromCentre.y * std::sin(a),
                   fromCentre.x * std::sin(a) + fromCentre.y * std::cos(a)};
            path.rearAxle.push_back(centre + p);
        }
    }
    return out;
}

nlohmann::json writePrincipleTimeline(const DaoCheEnvData& garage, const CarShape& car) {
    using nlohmann::json;
    const auto paths = principlePaths(garage, car);
    json indexClips = json::array(), textClips = json::array(), audioClips = json::array();
    double t = 0;
    // Places a caption and its speech at t without moving t. The caption may be cut to `duration`,
    // the speech is not; the caller moves the clock by the returned seconds or by its own time.
    auto say = [&](const std::string& line, double duration) {
        double spoken = speechSeconds(line);
        textClips.push_back({{"start", t},
                             {"duration", std::min(duration, spoken + kCaptionAfter)},
                             {"fields", {{"aplha", 1}}},
                             {"texts", {{"text", line}}}});
        audioClips.push_back({{"start", t}, {"duration", spoken}, {"texts", {{"text", line}}}});
        return spoken;
    };
    t += kLead;
    const std::string intro = "倒车时，方向盘往哪边打，车尾就往哪边摆，打得越多摆得越快。同样倒车" +
                              sayMetres(kPrinciplePathLength) + "，看三种打法的差别。";
    t += say(intro, speechSeconds(intro) + kCaptionAfter) + 0.5;
    const char* after[] = {"车尾只摆了一点，这样进不了库。", "车尾摆得多了些，可还是进不了库。",
                           "车尾摆进了车库。倒库时，车身到了位就要及时打方向，打得够多。"};
    for (int i = 0; i < 3; ++i) {
        const auto& p = paths[static_cast<std::size_t>(i)];
        std::string line = "方向盘向右转" + p.name + "，慢慢倒车";
        double move = kPrinciplePathLength / kBackSpeed;
        say(line, move);
        indexClips.push_back(
            {{"start", t},
             {"duration", move + kSettle},
             {"fields", {{"index", i}, {"value", json::array({{0, 0}, {move, 1}, {move + kSettle, 1}})}}}});
        // The move takes 7 / 0.8 = 8.75 s whatever the speech lasts, so the closing remark starts
        // as the car comes to rest, with the index held at 1 for another 1.5 s.
        t += move;
        t += say(after[i], kSettle + speechSeconds(after[i])) + kSettle;
    }
    json out = {{"duration", t},
                {"tracks",
                 {{{"type", "indexValue"}, {"name", "Paths"}, {"clips", indexClips}},
                  {{"type", "text"}, {"name", "Caption"}, {"clips", textClips}},
                  {{"type", "audio"}, {"name", "Narration"}, {"clips", audioClips}}}}};
    return out;
}

}  // namespace vesk::planner
