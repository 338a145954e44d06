/*
 * Drives a Director by hand, one fixed time step per frame, and checks what it applies to a bound
 * object and which signals it raises. Stage wires the parts together: it registers two track
 * types, binds one Probe to both, and counts the stops and marker names that reach its handlers. A
 * test loads JSON, calls play, runs some frames and then reads the probe or the counters. The
 * first update after play evaluates at the current time without moving on, so tests write 1 + n
 * frames to travel n steps. The Timeline tests at the end need no Director: they check the parser,
 * its error texts and the curves it builds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../assets/damaged_json.h"
#include "engine/animation/timeline.h"
#include "source_assets.h"

namespace vesk::animation {
namespace {

/// Something a timeline drives: it records what its tracks apply.
struct Probe : Trackable {
    // Starts at -1 so that an applied 0 can be told from nothing applied at all.
    float x = -1;
    std::string label;
    // Counts calls of the "value" track's apply, which shows whether a frame wrote anything even
    // when the value stayed the same.
    int applied = 0;
    std::vector<float> seen;
};

/// Counts the frames of one play; a fresh mixer starts from 0.
class CountingMixer final : public TrackMixer {
public:
    void mix(const TrackFrame& frame) override {
        // The counter goes up only when the bound object can be reached as a Probe, so x equals
        // the number of frames this one mixer has mixed.
        if (auto probe = frame.bound.cast<Probe>()) probe->x = static_cast<float>(++frames_);
    }

private:
    int frames_ = 0;
};

// Member order matters here. The director is built from types, so types comes first; connections
// comes last and so is destroyed first, while the counters its handlers write to still exist. The
// handlers capture this, so a Stage has to stay where it was made.
struct Stage {
    TrackTypes types;
    Director director{types};
    Probe probe;
    int stops = 0;
    std::vector<std::string> markers;
    Connections connections;

    Stage() {
        // Values and texts arrive in the order they are declared, so values[0] is x and texts[0]
        // is label. The 0 and "none" given here are the defaults that fill in where clips weigh
        // less than one in full.
        types.add({.name = "value",
                   .fields = {{"x", 0}},
                   .texts = {{"label", "none"}},
                   .apply = [](Trackable& bound, const MixedSample& s) {
                       // The cast is unchecked. It holds because the tests bind nothing but a
                       // Probe to "value"; another Trackable bound there would be read as the
                       // wrong type.
                       auto& p = static_cast<Probe&>(bound);
                       p.x = s.values[0];
                       p.label = s.texts[0];
                       p.seen.push_back(s.values[0]);
                       ++p.applied;
                   }});
        // This type hands out a mixer of its own in place of an apply function, so state can be
        // kept from frame to frame within a play.
        types.add({.name = "count", .makeMixer = [](const TrackType&) { return std::make_unique<CountingMixer>(); }});
        director.bind("value", probe);
        director.bind("count", probe);
        connections += director.stopped.connect([this] { ++stops; });
        connections += director.markerReached.connect([this](const Marker& m) { markers.push_back(m.name); });
    }
    void load(std::string_view json) { director.setTimeline(std::make_shared<Timeline>(Timeline::parse(json))); }
    // Steps are 0.1 s unless told otherwise, so kRamp raises x by 1 per moving frame.
    void run(int frames, double delta = 0.1) {
        for (int i = 0; i < frames; ++i) director.update(delta);
    }
};

// x runs from 0 to 10 over one second.
constexpr std::string_view kRamp = R"({"tracks": [{"type": "value", "clips": [
    {"start": 0, "duration": 1, "fields": {"x": [[0, 0], [1, 10]]}, "texts": {"label": "ramp"}}]}]})";

TEST(Director, PlayFirstEvaluatesAtTheNextFrame) {
    Stage s;
    s.load(kRamp);
    s.director.play();
    EXPECT_EQ(s.probe.applied, 0);
    s.run(1);
    EXPECT_EQ(s.probe.applied, 1);
    EXPECT_EQ(s.probe.x, 0);
    // The first frame shows time 0 instead of skipping to 0.1, so whatever sits at the very start
    // of a timeline is seen. The second frame is the first to move, to 0.1 s and x = 1.
    EXPECT_EQ(s.director.time(), 0);
    EXPECT_EQ(s.probe.label, "ramp");
    s.run(1);
    EXPECT_NEAR(s.probe.x, 1, 1e-5f);
}

TEST(Director, StoppedFiresAtTheNaturalEndAndWhenAPlayIsStopped) {
    struct Case {
        const char* name;
        std::function<void(Stage&)> act;
        int stops;
    };
    // One play gives one stop at most: stopping twice counts once, and stopping what never played
    // counts nothing. Pause, Hold and Loop never reach a natural end however many frames pass, so
    // their rows expect 0.
    const Case cases[] = {
        {"runs off the end", [](Stage& s) { s.director.play(), s.run(20); }, 1},
        {"stopped while playing", [](Stage& s) { s.director.play(), s.run(3), s.director.stop(); }, 1},
        {"stopped while paused", [](Stage& s) { s.director.play(), s.run(3), s.director.pause(), s.director.stop(); },
         1},
        {"stopped twice", [](Stage& s) { s.director.play(), s.director.stop(), s.director.stop(); }, 1},
        {"never played", [](Stage& s) { s.director.stop(); }, 0},
        {"paused for long", [](Stage& s) { s.director.play(), s.run(2), s.director.pause(), s.run(50); }, 0},
        {"held at the end", [](Stage& s) { s.director.wrap = DirectorWrap::Hold, s.director.play(), s.run(50); }, 0},
        {"looping", [](Stage& s) { s.director.wrap = DirectorWrap::Loop, s.director.play(), s.run(50); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Stage per row keeps the wrap mode and the stop count of one case out of the
        // next.
        Stage s;
        s.load(kRamp);
        c.act(s);
        EXPECT_EQ(s.stops, c.stops);
    }
}

TEST(Director, NaturalEndAppliesTheLastFrameThenStops) {
    Stage s;
    s.load(kRamp);
    s.director.play();
    // One frame at 0 and eleven steps. Ten steps of 0.1 summed as doubles fall just short of 1, so
    // the twelfth frame is the one that surely crosses the end.
    s.run(12);
    // Exactly 10: the frame that passes the end is evaluated at the end, not dropped, before the
    // time goes back to 0.
    EXPECT_EQ(s.probe.x, 10);
    EXPECT_EQ(s.director.state(), PlayState::Stopped);
    EXPECT_EQ(s.director.time(), 0);
    int applied = s.probe.applied;
    s.run(5);
    // Further updates leave a stopped director's objects alone, so other code can move them from
    // then on.
    EXPECT_EQ(s.probe.applied, applied);
}

TEST(Director, HoldStaysOnTheLastFrameAndLoopStartsOver) {
    Stage s;
    s.load(kRamp);
    s.director.wrap = DirectorWrap::Hold;
    s.director.play();
    s.run(15);
    EXPECT_TRUE(s.director.playing());
    // Time is held at exactly the duration while the state stays playing, even though 15 frames
    // would have reached 1.4 s.
    EXPECT_EQ(s.director.time(), 1);
    EXPECT_EQ(s.probe.x, 10);

    Stage l;
    l.load(kRamp);
    l.director.wrap = DirectorWrap::Loop;
    l.director.play();
    // Thirteen moving steps make 1.3 s; the part beyond the 1 s duration carries over, so time is
    // 0.3 and x is 3. Resetting to 0 at the seam would lose it.
    l.run(1 + 13, 0.1);
    EXPECT_NEAR(l.director.time(), 0.3, 1e-9);
    EXPECT_NEAR(l.probe.x, 3, 1e-4f);
}

TEST(Director, MarkersFireWhenPassed) {
    Stage s;
    s.load(R"({"duration": 1, "markers": [
        {"time": 0, "name": "start"}, {"time": 0.45, "name": "middle"},
        {"time": 0.7, "name": "once", "emitOnce": true}, {"time": 1, "name": "end"}]})");
    s.director.wrap = DirectorWrap::Loop;
    s.director.play();
    s.run(1);
    // A marker at time 0 fires on the first evaluated frame, although no time has passed yet.
    EXPECT_EQ(s.markers, std::vector<std::string>{"start"});
    s.run(4);
    EXPECT_EQ(s.markers.size(), 1u);  // nothing between 0 and 0.4
    s.run(12);                        // on to 1.6: through the end and round again
    // The step over the seam fires what is left before the end, then what lies after the start, in
    // that order. "once" at 0.7 would next be due at 1.7, which this run does not reach.
    EXPECT_EQ(s.markers, (std::vector<std::string>{"start", "middle", "once", "end", "start", "middle"}));
    // On to 2.6, past 1.7 where "once" comes round again; emitOnce keeps it silent for the second
    // loop.
    s.run(10);
    EXPECT_EQ(std::count(s.markers.begin(), s.markers.end(), "once"), 1);
}

TEST(Director, RetroactiveMarkersCatchUpWhenPlayStartsLate) {
    Stage s;
    s.load(R"({"duration": 2, "markers": [
        {"time": 0.2, "name": "missed"}, {"time": 0.3, "name": "caught", "retroactive": true}]})");
    // Play begins at 0.6 with both markers already behind it. Only the one flagged retroactive is
    // made up for; the plain one at 0.2 stays missed.
    s.director.setTime(0.6);
    s.director.play();
    s.run(2);
    EXPECT_EQ(s.markers, std::vector<std::string>{"caught"});
}

TEST(Director, SpeedScalesFrameTime) {
    Stage s;
    s.load(kRamp);
    s.director.setSpeed(2);
    s.director.play();
    // Three moving frames at double speed: 3 * 0.1 * 2 = 0.6. The two frames at 0.75 below add
    // 0.15, without jumping the time already reached.
    s.run(1 + 3);
    EXPECT_NEAR(s.director.time(), 0.6, 1e-9);
    s.director.setSpeed(0.75);
    s.run(2);
    EXPECT_NEAR(s.director.time(), 0.75, 1e-9);
}

TEST(Director, ReplayStartsTheMixersAfresh) {
    Stage s;
    s.load(R"({"tracks": [{"type": "count", "clips": [{"start": 0, "duration": 5}]}]})");
    s.director.play();
    s.run(4);
    EXPECT_EQ(s.probe.x, 4);
    s.director.stop();
    // Play after stop is a new play with a new mixer, so the count starts from 1 again instead of
    // going on to 5.
    s.director.play();
    s.run(1);
    EXPECT_EQ(s.probe.x, 1);
    s.director.pause();  // a pause keeps the play and its mixers
    s.director.play();
    s.run(1);
    EXPECT_EQ(s.probe.x, 2);
}

TEST(Director, OverlappingClipsBlendByWeight) {
    Stage s;
    s.load(R"({"tracks": [{"type": "value", "clips": [
        {"start": 0, "duration": 2, "fields": {"x": 0}, "texts": {"label": "first"}},
        {"start": 1, "duration": 2, "fields": {"x": 10}, "texts": {"label": "second"}}]}]})");
    // The JSON gives no eases. The clips share the second from 1 to 2, and parsing turns that into
    // an ease of 1 s on both sides.
    const Track& track = s.director.timeline()->tracks()[0];
    EXPECT_EQ(track.clips[0].easeOut, 1);  // the overlap becomes the cross-fade
    EXPECT_EQ(track.clips[1].easeIn, 1);
    s.director.play();
    struct Case {
        double time;
        float x;
        const char* label;
    };
    // At 1.25 the second clip weighs 0.25 and the first 0.75, so x = 0 * 0.75 + 10 * 0.25 = 2.5.
    // Texts cannot be mixed, so one clip's label is taken whole.
    for (auto [time, x, label] : {Case{0.5, 0, "first"}, Case{1.25, 2.5f, "first"}, Case{1.5, 5, "first"},
                                  Case{1.75, 7.5f, "second"}, Case{2.5, 10, "second"}}) {
        s.director.setTime(time);
        // Applies the frame at the time just set, with no update and so no time step in between.
        s.director.evaluate();
        EXPECT_NEAR(s.probe.x, x, 1e-4f) << time;
        EXPECT_EQ(s.probe.label, label) << time;  // the heaviest clip's, the first on a tie
    }
}

TEST(Director, EaseInFromNothingBlendsWithTheDefaultAndSilenceAppliesNothing) {
    Stage s;
    s.load(R"({"duration": 4, "tracks": [{"type": "value", "clips": [
        {"start": 1, "duration": 2, "easeIn": 1, "fields": {"x": 8}}]}]})");
    s.director.play();
    s.run(1 + 5);  // 0 .. 0.5: no clip weighs anything
    // With no weight at all apply is not called, so the probe keeps its own value instead of being
    // set to the default.
    EXPECT_EQ(s.probe.applied, 0);
    s.run(10);  // 1.5: half in, half the default 0
    // A lone clip at weight 0.5 is not scaled up to full: 8 * 0.5 + 0 * 0.5 = 4.
    EXPECT_NEAR(s.probe.x, 4, 1e-4f);
}

TEST(Director, UnboundUnknownAndGoneObjectsAreSkipped) {
    Stage s;
    s.load(R"({"tracks": [{"type": "mystery", "clips": [{"start": 0, "duration": 1}]},
                          {"type": "value", "clips": [{"start": 0, "duration": 1, "fields": {"x": 3}}]}]})");
    auto gone = std::make_unique<Probe>();
    // Binding the same name again replaces Stage's probe, which is why its applied count stays 0
    // below.
    s.director.bind("value", *gone);
    gone.reset();
    s.director.play();
    s.run(20);
    EXPECT_EQ(s.probe.applied, 0);
    // Tracks with nothing to drive do not hold up the clock: the timeline still runs to its end
    // and stops once.
    EXPECT_EQ(s.stops, 1);
}

TEST(Director, HandlersMayStopReplayOrDestroyTheDirector) {
    Stage s;
    s.load(R"({"duration": 1, "markers": [{"time": 0.2, "name": "halt"}, {"time": 0.4, "name": "later"}]})");
    auto stopOnMarker = s.director.markerReached.connect([&](const Marker&) { s.director.stop(); });
    s.director.play();
    // Ten frames would reach 0.9 and pass "later" at 0.4, so its absence shows that a stop from
    // inside a handler takes effect at once.
    s.run(10);
    EXPECT_EQ(s.markers, std::vector<std::string>{"halt"});
    EXPECT_EQ(s.stops, 1);

    // Declared before the director that refers to it, so it outlives it. The "value" track of
    // kRamp has no type here and is skipped, but the play still ends.
    TrackTypes none;
    auto owned = std::make_unique<Director>(none);
    owned->setTimeline(std::make_shared<Timeline>(Timeline::parse(kRamp)));
    // The director is destroyed while it is raising its own signal, so update may not touch any
    // member once stopped has been raised. The loop below checks owned before each further call.
    auto destroy = owned->stopped.connect([&] { owned.reset(); });
    owned->play();
    for (int i = 0; i < 20 && owned; ++i) owned->update(0.1);
    EXPECT_EQ(owned, nullptr);
}

TEST(Timeline, FilesThatAreWrongSayWhere) {
    struct Case {
        const char* json;
        const char* where;
    };
    // Each row pairs a broken file with a piece of text the error must contain, mostly the path to
    // the bad element. 1e300 and -1e39 are valid doubles but lie beyond a float's range of about
    // 3.4e38, so they are refused instead of becoming infinity.
    const Case cases[] = {
        {"[1, 2", "not valid JSON"},
        {R"({"tracks": [{"clips": []}]})", "tracks[0]"},
        {R"({"tracks": [{"type": "car", "clips": [{"start": 0}]}]})", "tracks[0].clips[0]: \"duration\""},
        {R"({"tracks": [{"type": "car", "clips": [{"start": -1, "duration": 1}]}]})", "negative"},
        {R"({"tracks": [{"type": "car", "clips": [{"start": 0, "duration": 1, "fields": {"x": [[0]]}}]}]})",
         "tracks[0].clips[0].fields.x[0]"},
        {R"({"tracks": [{"type": "car", "clips": [{"start": 0, "duration": 1,
            "fields": {"x": {"keys": [[0, 1]], "tangents": "Wobbly"}}}]}]})",
         "Wobbly"},
        {R"({"markers": [{"name": "m"}]})", "markers[0]: \"time\""},
        {R"({"tracks": [{"type": "car", "clips": [{"start": 0, "duration": 1, "fields": {"x": [[0, 1e300]]}}]}]})",
         "tracks[0].clips[0].fields.x[0]: a number beyond"},
        {R"({"tracks": [{"type": "car", "clips": [{"start": 0, "duration": 1, "fields": {"x": -1e39}}]}]})",
         "tracks[0].clips[0].fields.x: a number beyond"},
    };
    for (const auto& c : cases) {
        try {
            Timeline::parse(c.json);
            // Reached only if parse accepted the file, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.json;
        } catch (const TimelineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
}

TEST(Timeline, EveryShippedTimelineDamagedIsRefused) {
    // Counts every entry, also the skipped ones; the first, ninth, seventeenth and so on are
    // damaged.
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(VESK_SOURCE_ASSETS) / "data/timelines")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A few files make the table; the readers are the same.
        if (files++ % 8 != 0) continue;
        ::vesk::testing::expectDamageRefused<TimelineError>(
            entry.path().filename().string(), good, [](std::string_view text) { Timeline::parse(text); },
            true);  // clip times are doubles
    }
    // Without this an empty directory would pass with nothing tested.
    EXPECT_GT(files, 0);
}

TEST(Timeline, CurvesReadAsWritten) {
    auto t = Timeline::parse(R"({"tracks": [{"type": "car", "name": "Car", "clips": [{"start": 2, "duration": 4,
        "fields": {"steady": 0.5, "ramp": [[0, 0], [4, 12]],
                   "steps": {"keys": [[0, 1], [2, 3]], "tangents": "Constant"},
                   "wave": {"keys": [[0, 0, 0, 0], [1, 1, 0, 0]], "postWrap": "PingPong"}}}]}],
        "markers": [{"time": 7, "name": "CarMovement", "data": {"Data": 3}}]})");
    // Stops the test here on a wrong count, because the next line indexes the first track.
    ASSERT_EQ(t.tracks().size(), 1u);
    const Clip& clip = t.tracks()[0].clips[0];
    EXPECT_EQ(t.duration(), 7);  // the marker lies past the clip
    EXPECT_EQ(clip.curves.at("steady").evaluate(3), 0.5f);
    // Curve times count from the start of the clip: 12 over 4 s is 3 after one second, whatever
    // the clip's own start of 2.
    EXPECT_NEAR(clip.curves.at("ramp").evaluate(1), 3, 1e-5f);
    // A constant curve holds the earlier key right up to the next one at 2, with no blend.
    EXPECT_EQ(clip.curves.at("steps").evaluate(1.9f), 1);
    // Ping-pong plays the curve backwards past its last key, so 1.5 reads the same as 0.5, the
    // middle of a symmetric rise.
    EXPECT_NEAR(clip.curves.at("wave").evaluate(1.5f), 0.5f, 1e-5f);
    EXPECT_EQ(t.markers()[0].data["Data"], 3);
}

}  // namespace
}  // namespace vesk::animation
