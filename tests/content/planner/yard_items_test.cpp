// The plans of the yard's other items against their records and the yard's own paint: the body keeps clear of
// every boundary line, the item's phases come in order with every check passed, and the stops the item asks for
// last long enough while the others stay short of a stay the examiner counts.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "content/planner/timeline_writer.h"
#include "engine/animation/timeline.h"
#include "yard_items.h"

namespace vesk::testing {
namespace {

using namespace planner;

// Plain auto drops the reference, so this is a copy of the shared list, made on the first call.
// Its record pointers still point into the yard records, which a static in yardRecords() holds.
const std::vector<PlannedItem>& items() {
    static const auto planned = plannedItems();
    return planned;
}

TEST(YardItemsTest, TheBodyKeepsClearOfThePaint) {
    // The tunnel, slope, side parking and narrow road give one item each, because planItems()
    // breaks after the first record; turns and curves give one per record. So 4 + 2 + 2 = 8, and a
    // record added to either of those two lists changes the count.
    ASSERT_EQ(items().size(), 8u) << "tunnel, slope, two turns, side parking, narrow road, two curves";
    for (const auto& item : items()) {
        // With no lines there would be no paint to measure against, and the gap below would prove
        // nothing.
        ASSERT_FALSE(item.lines.empty()) << item.name;
        float gap = closestApproach(item.plan, item.lines);
        // Strict: a body that just touches a line, with a gap of 0, fails too.
        EXPECT_GT(gap, 0.0f) << item.name;
        std::printf("%s: closest approach to the paint %.3f m\n", item.name.c_str(), gap);
        // The step by step sweep runs only after a failure, to name the lines that were touched
        // and the steps where it happened.
        if (gap <= 0)
            for (const auto& a : sweepFootprint(item.plan, item.lines))
                if (a.gap <= 0) std::printf("  %s at step %d\n", a.line.c_str(), a.step);
    }
}

TEST(YardItemsTest, PhasesComeInOrderAndEveryCheckPasses) {
    for (const auto& item : items()) {
        // The count comes first because the loop below sees only the phases that were reached: a
        // slope trace ending after four of its six phases would otherwise pass.
        ASSERT_EQ(static_cast<int>(item.phases.size()), item.phaseCount) << item.name;
        for (std::size_t i = 0; i < item.phases.size(); ++i) {
            EXPECT_EQ(item.phases[i].phase, static_cast<int>(i)) << item.name;
            EXPECT_TRUE(item.phases[i].passed) << item.name << " phase " << i;
        }
    }
}

// The two limits overlap on purpose of neither side: a hold of 1.0 s passes whether it is required
// or not. A required hold has no upper limit here, and the others have no lower one.
TEST(YardItemsTest, OnlyTheStopsTheItemAsksForLastLongEnoughToCount) {
    for (const auto& item : items()) {
        auto s = schedule(item.plan);
        for (std::size_t i = 0; i < item.plan.steps.size(); ++i) {
            const Step& step = item.plan.steps[i];
            if (step.kind != Step::Kind::Hold) continue;
            // The schedule is read with the plan's own step index, so it must keep one entry per
            // step, in the same order.
            double length = s.steps[i].end - s.steps[i].start;
            if (step.hold.required)
                EXPECT_GE(length, 0.6) << item.name << " stop " << i;
            else
                EXPECT_LT(length, 1.5) << item.name << " stand " << i;
        }
    }
}

TEST(YardItemsTest, EveryMarkedLineIsMetInItsMove) {
    for (const auto& item : items()) {
        auto poses = item.plan.poses();
        for (const auto& cue : item.plan.cues) {
            if (cue.event.kind != CueEvent::Kind::PointCrosses) continue;
            auto d = item.plan.eventDistance(cue);
            // Ends the test before the empty optional is dereferenced below.
            ASSERT_TRUE(d.has_value()) << item.name << ": " << cue.text;
            const auto& step = item.plan.steps[static_cast<std::size_t>(cue.step)];
            // The pose list is indexed by the cue's step and gives the pose from which that step's
            // move is advanced by the event's distance. The car's point is then turned into area
            // coordinates, where the line's value is given.
            Vec2 p = item.plan.advance(poses[static_cast<std::size_t>(cue.step)], step.move, *d)
                         .toArea(item.plan.car.point(cue.event.point));
            // The line is met on one axis only, and alongX picks it. With a value of 3.0 along x,
            // the point's x must lie within a millimetre of 3.0, and its y is not looked at.
            EXPECT_NEAR(cue.event.alongX ? p.x : p.y, cue.event.value, 1e-3f) << item.name << ": " << cue.text;
        }
    }
}

TEST(YardItemsTest, TheSweepSeesACarDrivenOverAnEdge) {
    // Straight up the tunnel with the left wheels on its left edge line.
    const auto& tunnel = yardRecords().tunnelDriving.at(0);
    Plan plan;
    plan.car = CarShape::of(content::CarDimensions::saloon());
    // The half width cancels out, so the body's left side runs at x = -0.05: with a half width of
    // 0.9 the centre is at 0.85.
    plan.start.position = {plan.car.halfWidth - 0.05f, -2.0f};
    plan.add(Step::drive({Direction::Forward, 0, 30}));
    // A negative gap is an overlap. This shows that the sweep can report one, which gives the
    // positive gaps of the first test their meaning.
    EXPECT_LT(closestApproach(plan, paintedLines(tunnel)), 0.0f);
}

TEST(YardItemsTest, TheTraceFailsTheCheckWhenASwitchIsLeftOut) {
    // Each plan with the first use of one of its switches taken out, and the phase whose check then fails.
    struct Case {
        std::string item;
        std::function<bool(Controls&)> leaveOut;  // whether the line used it
        std::function<std::vector<PhaseReached>(const Plan&, const EnvData&)> trace;
        int phase;
    };
    const K2EnvData& yard = yardRecords();
    // Each leaveOut uses std::exchange to clear the switch and report in one go whether it was
    // set. The traces that use at(0) read the record planItems() planned from, since it stops at
    // the first one of those lists.
    const Case cases[] = {
        {"slope", [](Controls& c) { return std::exchange(c.handbrake, std::nullopt).has_value(); },
         [&](const Plan& p, const EnvData&) { return traceSlopePhases(p, yard.poDao.at(0)); },
         static_cast<int>(SlopePhase::ToFinish)},
        {"tunnel", [](Controls& c) { return std::exchange(c.horn, false); },
         [&](const Plan& p, const EnvData&) { return traceTunnelPhases(p, yard.tunnelDriving.at(0)); },
         static_cast<int>(TunnelPhase::InTunnel)},
        {"tunnel", [](Controls& c) { return std::exchange(c.headlight, std::nullopt).has_value(); },
         [&](const Plan& p, const EnvData&) { return traceTunnelPhases(p, yard.tunnelDriving.at(0)); },
         static_cast<int>(TunnelPhase::InTunnel)},
        {"left turn", [](Controls& c) { return std::exchange(c.turnSignal, std::nullopt).has_value(); },
         [&](const Plan& p, const EnvData& r) {
             // The cast holds because planItems() stores a ZhiJiaoEnvData as the record of the
             // items named as turns.
             return traceRightAngleTurnPhases(p, static_cast<const ZhiJiaoEnvData&>(r));
         },
         static_cast<int>(RightAngleTurnPhase::ToSteelBack)},
        {"side parking", [](Controls& c) { return std::exchange(c.turnSignal, std::nullopt).has_value(); },
         [&](const Plan& p, const EnvData&) { return traceSideParkingPhases(p, yard.cheFang.at(0)); },
         static_cast<int>(SideParkingPhase::ParkStopAndToOut)},
    };
    for (const auto& c : cases) {
        const PlannedItem* item = nullptr;
        for (const auto& i : items())
            if (i.name == c.item) item = &i;
        ASSERT_NE(item, nullptr) << c.item;
        // A copy, so that the switch taken out here is still there for the other cases and tests.
        Plan plan = item->plan;
        // Stops at the first cue that used the switch; later uses stay. If no cue uses it the plan
        // is unchanged, and the expected failure below does not appear.
        for (auto& cue : plan.cues)
            if (c.leaveOut(cue.controls)) break;
        auto phases = c.trace(plan, *item->record);
        ASSERT_GT(static_cast<int>(phases.size()), c.phase) << c.item;
        EXPECT_FALSE(phases[static_cast<std::size_t>(c.phase)].passed) << c.item;
        // The other phases must still pass, which ties the failure to the one switch.
        for (std::size_t i = 0; i < phases.size(); ++i)
            if (static_cast<int>(i) != c.phase) EXPECT_TRUE(phases[i].passed) << c.item << " phase " << i;
    }
}

TEST(YardItemsTest, TheTurnSignalMirrorsWithTheTurn) {
    for (const auto& item : items()) {
        if (item.name != "left turn" && item.name != "right turn") continue;
        // -1 is left and 1 is right, the same signs the written turnLight field takes in the
        // timeline test below.
        int signal = switchesAt(item.plan, 1, 0).turnSignal;
        EXPECT_EQ(signal, item.name == "left turn" ? -1 : 1);
    }
}

}  // namespace
}  // namespace vesk::testing

namespace vesk::testing {
namespace {

/// The value of a controls field at `t` in the written timeline.
float controlAt(const animation::Timeline& t, const std::string& field, double at) {
    // A clip holds its start but not its end, so a time on the border of two clips belongs to the
    // later one. The curve is read at 0 whatever the time asked for, so the answer is the clip's
    // opening value.
    for (const auto& track : t.tracks()) {
        if (track.type != "carUI") continue;
        for (const auto& clip : track.clips)
            if (at >= clip.start && at < clip.end() && clip.curves.count(field))
                return clip.curves.at(field).evaluate(0);
    }
    // Outside the values the cases expect, -1 to 1, so a missing track, clip or field cannot pass
    // for a switch that is off.
    return -100;
}

TEST(YardItemsTest, TheControlsShowTheSwitchesAsTheLinesAskForThem) {
    // The headlight between the two lines that work it, a press of the horn at each, the handbrake on the slope.
    struct Case {
        std::string item, field;
        std::size_t cue;  // in the plan's order
        float before, after;
    };
    const Case cases[] = {
        {"tunnel", "headlight", 1, 0, 1},     {"tunnel", "horn", 1, 0, 1},     {"tunnel", "headlight", 3, 1, 0},
        {"slope", "handBreak", 6, 0, 1},      {"slope", "handBreak", 7, 1, 0}, {"left turn", "turnLight", 0, 0, -1},
        {"right turn", "turnLight", 0, 0, 1},
    };
    for (const auto& c : cases) {
        const PlannedItem* item = nullptr;
        for (const auto& i : items())
            if (i.name == c.item) item = &i;
        ASSERT_NE(item, nullptr) << c.item;
        ASSERT_LT(c.cue, item->plan.cues.size()) << c.item;
        // Catches a cue index that no longer points at a line working a switch, for instance after
        // a line was added before it.
        ASSERT_TRUE(item->plan.cues[c.cue].controls.any()) << c.item << ": " << item->plan.cues[c.cue].text;
        auto t = animation::Timeline::fromJson(writeTimeline(item->plan, GearType::Manual));
        // The cue's time comes from the schedule and the values from the written timeline, so the
        // two must agree to within 0.05 s: a cue at 10.0 s is read at 9.95 and 10.05.
        double at = schedule(item->plan).cues[c.cue];
        EXPECT_EQ(controlAt(t, c.field, at - 0.05), c.before) << c.item << " " << c.field;
        EXPECT_EQ(controlAt(t, c.field, at + 0.05), c.after) << c.item << " " << c.field;
    }
}

TEST(YardItemsTest, TheLearnersRouteFollowsThePlanAndStopsWhereItStops) {
    for (const auto& item : items()) {
        LearnerRoute route = writeRoute(item.plan);
        ASSERT_FALSE(route.legs.empty()) << item.name;
        EXPECT_LT(glm::distance(route.legs.back().to.position, item.plan.end().position), 1e-4f) << item.name;
        // Written as i + 1 so that the unsigned size is never reduced below zero; each leg must
        // begin where the one before it ended.
        for (std::size_t i = 0; i + 1 < route.legs.size(); ++i)
            EXPECT_LT(glm::distance(route.legs[i].to.position, route.legs[i + 1].from.position), 1e-4f)
                << item.name << " leg " << i;
        int stops = 0, required = 0;
        for (const auto& leg : route.legs) stops += leg.stopAfter;
        // Starts at 1 because a stop is kept on the leg before it, and a hold as the first step
        // has none.
        for (std::size_t i = 1; i < item.plan.steps.size(); ++i)
            required += item.plan.steps[i].kind == Step::Kind::Hold && item.plan.steps[i].hold.required;
        // Equal counts also mean that holds which are not required add no stop to the route.
        EXPECT_EQ(stops, required) << item.name;
    }
}

}  // namespace
}  // namespace vesk::testing
