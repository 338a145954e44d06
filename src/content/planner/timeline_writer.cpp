#include "content/planner/timeline_writer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "vehicle/car/vesk_vehicle.h"

namespace vesk::planner {

namespace {

constexpr int kMaxStretches = 200;         // rounds of making room for lines
constexpr double kLongestFreeStand = 1.4;  // s; a stop rounds to whole seconds, and 2 is a stay
constexpr double kRoomMargin = 0.05;       // s between one line's end and the next
constexpr float kIdleRPM = 800;            // revs shown while the demonstration drives at idle
constexpr float kMsToKmh = 3.6f;
constexpr double kHornSeconds = 0.4;  // s the horn is pressed
constexpr int kReverseGear = -1, kNeutralGear = 0, kFirstGear = 1, kDriveGear = 8;

/// The share of a move done at `u` (0..1) of its time: the car track's distance keys have flat slopes at both
/// ends, so that the car eases off and stops.
double eased(double u) {
    return u * u * (3 - 2 * u);
}

double easedInverse(double share) {
    double a = 0, b = 1;
    for (int i = 0; i < 50; ++i) {
        double m = (a + b) / 2;
        (eased(m) < share ? a : b) = m;
    }
    return (a + b) / 2;
}

/// The number of characters in UTF-8 text.
std::size_t characters(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

float steeringBefore(const Plan& plan, int step) {
    float s = 0;
    for (int i = 0; i < step; ++i) {
        const Step& st = plan.steps[static_cast<std::size_t>(i)];
        s = st.kind == Step::Kind::Move ? st.move.steering : st.hold.steeringTo;
    }
    return s;
}

std::vector<double> baseDurations(const Plan& plan, const Pace& pace) {
    std::vector<double> out;
    float steering = 0;
    for (const Step& step : plan.steps) {
        if (step.kind == Step::Kind::Move) {
            float speed = step.move.direction == Direction::Forward ? pace.forwardSpeed : pace.backwardSpeed;
            out.push_back(step.move.length / speed);
            steering = step.move.steering;
        } else {
            double turning = 2 * pace.settle + std::abs(step.hold.steeringTo - steering) * pace.wheelSeconds;
            out.push_back(std::max<double>(step.hold.seconds, turning));
            steering = step.hold.steeringTo;
        }
    }
    return out;
}

struct Timing {
    std::vector<double> durations;
    std::vector<double> delays;  // of each line said at a stand, from the stand's start

    Schedule at(const Plan& plan, const Pace& pace) const {
        Schedule s;
        double t = pace.lead;
        for (double d : durations) {
            s.steps.push_back({t, t + d, t + pace.settle});
            t += d;
        }
        s.duration = t;
        // The wheel turns as the line that asks for it is said.
        for (std::size_t i = 0; i < plan.cues.size(); ++i)
            if (delays[i] > 0) {
                auto& span = s.steps[static_cast<std::size_t>(plan.cues[i].step)];
                span.turnStart = std::max(span.turnStart, span.start + delays[i]);
            }
        for (std::size_t i = 0; i < plan.cues.size(); ++i) {
            const Cue& cue = plan.cues[i];
            const auto& span = s.steps[static_cast<std::size_t>(cue.step)];
            double time = span.start + delays[i];
            if (cue.event.kind == CueEvent::Kind::PointCrosses) {
                const Step& step = plan.steps[static_cast<std::size_t>(cue.step)];
                double share = step.move.length > 0 ? plan.eventDistance(cue).value_or(0) / step.move.length : 0;
                time = span.start + easedInverse(share) * (span.end - span.start);
            }
            s.cues.push_back(time);
        }
        return s;
    }
};

/// Every number to a tenth of a millimetre or millisecond, so that the written files stay readable and settle.
void roundNumbers(nlohmann::json& j) {
    constexpr double kPlaces = 1e4;
    if (j.is_number_float()) {
        j = std::round(j.get<double>() * kPlaces) / kPlaces;
    } else if (j.is_structured()) {
        for (auto& item : j) roundNumbers(item);
    }
}

/// The switches and the handbrake; 1 on, 0 off, and the turn signal -1 left, 1 right.
struct Switches {
    int turnSignal = 0;
    int headlight = 0;
    int handbrake = 0;
    int horn = 0;
    int look = 0;  // -1 left, 1 right: the head turns out as it changes to either
    bool operator==(const Switches&) const = default;
};

/// The controls the demonstration shows over one span of time.
struct Shown {
    float brake = 0;   // 1 pressed
    float clutch = 1;  // 1 up, 0 down
    int gear = kFirstGear;
    float speed = 0;  // km/h
    Switches switches = {};
    bool operator==(const Shown&) const = default;
};

}  // namespace

double speechSeconds(const std::string& text, const Pace& pace) {
    return static_cast<double>(characters(text)) * pace.speechSeconds;
}

int gearNumber(GearIntent gear, GearType gearbox) {
    switch (gear) {
        case GearIntent::Forward: return gearbox == GearType::Manual ? kFirstGear : kDriveGear;
        case GearIntent::Reverse: return kReverseGear;
        case GearIntent::Neutral: return kNeutralGear;
    }
    return kNeutralGear;
}

double Schedule::distanceInto(const Plan& plan, int step, double t) const {
    const auto& span = steps[static_cast<std::size_t>(step)];
    const Step& st = plan.steps[static_cast<std::size_t>(step)];
    if (st.kind != Step::Kind::Move) return 0;
    double u = std::clamp((t - span.start) / (span.end - span.start), 0.0, 1.0);
    return eased(u) * st.move.length;
}

Schedule schedule(const Plan& plan, const Pace& pace) {
    Timing timing{baseDurations(plan, pace), std::vector<double>(plan.cues.size(), 0.0)};
    // The lines are said in turn: where one would start before the last has ended, a stand between them grows,
    // or else the move the later one falls in slows.
    for (int round = 0; round < kMaxStretches; ++round) {
        Schedule s = timing.at(plan, pace);
        std::vector<std::size_t> order(plan.cues.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](auto a, auto b) { return s.cues[a] < s.cues[b]; });
        bool moved = false;
        for (std::size_t k = 0; k + 1 < order.size() && !moved; ++k) {
            const Cue& a = plan.cues[order[k]];
            const Cue& b = plan.cues[order[k + 1]];
            double need = s.cues[order[k]] + speechSeconds(a.text, pace) + kRoomMargin - s.cues[order[k + 1]];
            if (need <= 0) continue;
            int firstAfter = a.event.kind == CueEvent::Kind::StepStart ? a.step : a.step + 1;
            int lastBefore = b.step - 1;
            int stretch = -1;
            for (int i = lastBefore; i >= firstAfter; --i)
                if (plan.steps[static_cast<std::size_t>(i)].kind == Step::Kind::Hold) {
                    stretch = i;
                    break;
                }
            const bool bAtAStand = b.event.kind == CueEvent::Kind::StepStart &&
                                   plan.steps[static_cast<std::size_t>(b.step)].kind == Step::Kind::Hold;
            // A stand the item does not ask for stays short of a stay the examiner would count.
            const bool shortStand = stretch >= 0 && !plan.steps[static_cast<std::size_t>(stretch)].hold.required;
            if (shortStand && timing.durations[static_cast<std::size_t>(stretch)] + need > kLongestFreeStand &&
                b.event.kind == CueEvent::Kind::PointCrosses)
                stretch = -1;
            const auto& bStep = plan.steps[static_cast<std::size_t>(b.step)];
            const bool bStandTooLong = bAtAStand && !bStep.hold.required &&
                                       timing.durations[static_cast<std::size_t>(b.step)] + need > kLongestFreeStand;
            if (stretch >= 0) {
                timing.durations[static_cast<std::size_t>(stretch)] += need;
            } else if (bStandTooLong && a.event.kind == CueEvent::Kind::PointCrosses && a.step == b.step - 1) {
                // The car goes slower through the move the earlier line falls in.
                const auto& span = s.steps[static_cast<std::size_t>(a.step)];
                double share = (s.cues[order[k]] - span.start) / std::max(span.end - span.start, 1e-3);
                timing.durations[static_cast<std::size_t>(a.step)] += need / std::max(1 - share, 0.05);
            } else if (bAtAStand) {
                // The car stands longer and the line comes later in the stand, still true.
                timing.delays[order[k + 1]] += need;
                timing.durations[static_cast<std::size_t>(b.step)] += need;
            } else if (b.event.kind == CueEvent::Kind::PointCrosses && b.step != a.step) {
                double share = s.cues[order[k + 1]] - s.steps[static_cast<std::size_t>(b.step)].start;
                double whole = timing.durations[static_cast<std::size_t>(b.step)];
                timing.durations[static_cast<std::size_t>(b.step)] += need * whole / std::max(share, 1e-3);
            } else {
                continue;  // two lines in one move: nothing to stretch without moving both
            }
            moved = true;
        }
        if (!moved) {
            // The last line is heard out before the demonstration ends.
            double last = 0;
            for (std::size_t i = 0; i < plan.cues.size(); ++i)
                last = std::max(last, s.cues[i] + speechSeconds(plan.cues[i].text, pace));
            if (last <= s.duration || plan.steps.empty() || plan.steps.back().kind != Step::Kind::Hold) return s;
            timing.durations.back() += last - s.duration;
            return timing.at(plan, pace);
        }
    }
    return timing.at(plan, pace);
}

nlohmann::json writeTimeline(const Plan& plan, GearType gearbox, const Pace& pace) {
    using nlohmann::json;
    const Schedule s = schedule(plan, pace);
    const bool automatic = gearbox == GearType::Auto;

    // The car track: one clip for each run in one direction, its distance counted from 0.
    json carClips = json::array();
    {
        std::size_t i = 0;
        const std::size_t n = plan.steps.size();
        auto directionFrom = [&](std::size_t from) {
            for (std::size_t k = from; k < n; ++k)
                if (plan.steps[k].kind == Step::Kind::Move) return plan.steps[k].move.direction;
            return Direction::Forward;
        };
        while (i < n) {
            Direction direction = directionFrom(i);
            double clipStart = i == 0 ? 0.0 : s.steps[i].start;
            std::size_t j = i;
            // Up to the next move in the other direction.
            while (j < n && !(plan.steps[j].kind == Step::Kind::Move && plan.steps[j].move.direction != direction)) ++j;
            double clipEnd = j < n ? s.steps[j].start : s.duration;
            json distance = json::array(), steering = json::array();
            double d = 0;
            float wheel = steeringBefore(plan, static_cast<int>(i));
            auto local = [&](double t) { return t - clipStart; };
            distance.push_back({0, 0, 0, 0});
            steering.push_back({0, wheel});
            for (std::size_t k = i; k < j; ++k) {
                const Step& step = plan.steps[k];
                const auto& span = s.steps[k];
                if (step.kind == Step::Kind::Move) {
                    distance.push_back({local(span.start), d, 0, 0});
                    d += step.move.length;
                    distance.push_back({local(span.end), d, 0, 0});
                    steering.push_back({local(span.start), step.move.steering});
                    steering.push_back({local(span.end), step.move.steering});
                    wheel = step.move.steering;
                } else if (step.hold.steeringTo != wheel) {
                    double turnStart = span.turnStart;
                    double turnEnd = turnStart + std::abs(step.hold.steeringTo - wheel) * pace.wheelSeconds;
                    steering.push_back({local(turnStart), wheel});
                    steering.push_back({local(turnEnd), step.hold.steeringTo});
                    wheel = step.hold.steeringTo;
                }
            }
            distance.push_back({local(clipEnd), d, 0, 0});
            steering.push_back({local(clipEnd), wheel});
            carClips.push_back({{"start", clipStart},
                                {"duration", clipEnd - clipStart},
                                {"fields",
                                 {{"moveType", direction == Direction::Forward ? 0 : 1},
                                  {"distance", {{"keys", distance}, {"tangents", "Free"}}},
                                  {"steeringWheel", steering}}}});
            i = j;
        }
    }

    // The controls: brake and (manual) clutch down at every stand, the gear changed half-way through one.
    std::vector<std::pair<double, Shown>> shown;
    {
        Shown now;
        now.gear = gearNumber(plan.startGear, gearbox);
        now.brake = 1;
        now.clutch = automatic ? 1.0f : 0.0f;
        shown.push_back({0, now});
        for (std::size_t k = 0; k < plan.steps.size(); ++k) {
            const Step& step = plan.steps[k];
            const auto& span = s.steps[k];
            if (step.kind == Step::Kind::Move) {
                now.brake = 0;
                now.clutch = 1;
                float speed = step.move.direction == Direction::Forward ? pace.forwardSpeed : pace.backwardSpeed;
                now.speed = speed * kMsToKmh;
                shown.push_back({span.start, now});
            } else {
                now.brake = 1;
                now.clutch = automatic ? 1.0f : 0.0f;
                now.speed = 0;
                shown.push_back({span.start, now});
                if (step.hold.gear) {
                    now.gear = gearNumber(*step.hold.gear, gearbox);
                    shown.push_back({(span.start + span.end) / 2, now});
                }
            }
        }
    }
    // The switches and the handbrake change as the lines that ask for them are said.
    std::vector<std::pair<double, Switches>> switched;
    Switches used;
    {
        std::vector<std::size_t> byTime(plan.cues.size());
        std::iota(byTime.begin(), byTime.end(), 0);
        std::sort(byTime.begin(), byTime.end(), [&](auto a, auto b) { return s.cues[a] < s.cues[b]; });
        Switches now;
        switched.push_back({0, now});
        for (std::size_t i : byTime) {
            const Controls& c = plan.cues[i].controls;
            if (!c.any()) continue;
            double t = s.cues[i];
            if (c.turnSignal) now.turnSignal = *c.turnSignal, used.turnSignal = 1;
            if (c.headlight) now.headlight = *c.headlight ? 1 : 0, used.headlight = 1;
            if (c.handbrake) now.handbrake = *c.handbrake ? 1 : 0;
            if (c.horn) {
                used.horn = 1;
                now.horn = 1;
                switched.push_back({t, now});
                now.horn = 0;
                t += kHornSeconds;
            }
            switched.push_back({t, now});
        }
    }
    // A glance takes the head out and back in one move: it begins early enough to be fully round as its line is
    // said, and the value holds until the head is back, so that the next glance is a change again.
    struct Glance {
        double from, to;
        int side;
    };
    std::vector<Glance> glances;
    for (std::size_t i = 0; i < plan.cues.size(); ++i)
        if (int side = plan.cues[i].controls.glance) {
            const double t = s.cues[i];
            glances.push_back({std::max(0.0, t - VeskVehicle::kHeadTurnTime), t + VeskVehicle::kHeadTurnTime, side});
            used.look = 1;
        }
    if (switched.size() > 1 || !glances.empty()) {
        // The lists in one: every moment any of them changes.
        std::vector<double> times;
        for (const auto& [t, v] : shown) times.push_back(t);
        for (const auto& [t, v] : switched) times.push_back(t);
        for (const auto& g : glances) times.insert(times.end(), {g.from, g.to});
        std::sort(times.begin(), times.end());
        times.erase(std::unique(times.begin(), times.end()), times.end());
        auto at = [](const auto& list, double t) {
            auto value = list.front().second;
            for (const auto& [when, v] : list)
                if (when <= t) value = v;
            return value;
        };
        std::vector<std::pair<double, Shown>> merged;
        for (double t : times) {
            Shown v = at(shown, t);
            v.switches = at(switched, t);
            for (const auto& g : glances)
                if (t >= g.from && t < g.to) v.switches.look = g.side;
            merged.push_back({t, v});
        }
        shown = std::move(merged);
    }
    json controlClips = json::array();
    for (std::size_t k = 0; k < shown.size(); ++k) {
        double start = shown[k].first;
        double end = k + 1 < shown.size() ? shown[k + 1].first : s.duration;
        if (end <= start) continue;
        const Shown& v = shown[k].second;
        json fields = {{"handBreak", v.switches.handbrake},
                       {"gear", v.gear},
                       {"carBreak", automatic ? v.brake : 0.0f},
                       {"carBreakUI", v.brake},
                       {"clutch", automatic ? 1.0f : v.clutch},
                       {"clutchUI", automatic ? 0.0f : 1.0f - v.clutch},
                       {"speed", v.speed},
                       {"RPM", kIdleRPM}};
        if (used.turnSignal) fields["turnLight"] = v.switches.turnSignal;
        if (used.headlight) fields["headlight"] = v.switches.headlight;
        if (used.horn) fields["horn"] = v.switches.horn;
        if (used.look) fields["lookLeftRight"] = v.switches.look;
        controlClips.push_back({{"start", start}, {"duration", end - start}, {"fields", fields}});
    }

    // Captions and narration: each line from its moment until the next one.
    std::vector<std::size_t> order(plan.cues.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](auto a, auto b) { return s.cues[a] < s.cues[b]; });
    json textClips = json::array(), audioClips = json::array();
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Cue& cue = plan.cues[order[k]];
        double start = s.cues[order[k]];
        double next = k + 1 < order.size() ? s.cues[order[k + 1]] : s.duration;
        const std::string& line = cue.textFor(automatic);
        double spoken = std::min(speechSeconds(line, pace), next - start);
        double shownFor = std::min(speechSeconds(line, pace) + pace.captionAfter, next - start);
        if (shownFor <= 0) continue;
        textClips.push_back(
            {{"start", start}, {"duration", shownFor}, {"fields", {{"aplha", 1}}}, {"texts", {{"text", line}}}});
        audioClips.push_back({{"start", start}, {"duration", spoken}, {"texts", {{"text", line}}}});
    }

    json out = {{"duration", s.duration},
                {"tracks",
                 {{{"type", "car"}, {"name", "Car"}, {"clips", carClips}},
                  {{"type", "carUI"}, {"name", "Controls"}, {"clips", controlClips}},
                  {{"type", "text"}, {"name", "Caption"}, {"clips", textClips}},
                  {{"type", "audio"}, {"name", "Narration"}, {"clips", audioClips}}}}};
    roundNumbers(out);
    return out;
}

LearnerRoute writeRoute(const Plan& plan) {
    LearnerRoute route;
    route.start = plan.start;
    route.lockDegrees = plan.lockDegrees;
    auto poses = plan.poses();
    GearIntent gear = plan.startGear;
    for (std::size_t k = 0; k < plan.steps.size(); ++k) {
        const Step& step = plan.steps[k];
        if (step.kind == Step::Kind::Hold) {
            if (step.hold.gear) gear = *step.hold.gear;
            if (route.legs.empty()) continue;
            RouteLeg& last = route.legs.back();
            last.steeringAfter = step.hold.steeringTo;
            for (const Cue& cue : plan.cues)
                if (cue.step == static_cast<int>(k) && cue.controls.handbrake.value_or(false))
                    last.handbrakeAtStop = true;
            if (step.hold.required) {
                last.stopAfter = true;
                last.standSeconds = std::max(last.standSeconds, step.hold.seconds);
            }
            continue;
        }
        RouteLeg leg;
        leg.direction = step.move.direction;
        leg.steering = step.move.steering;
        leg.length = step.move.length;
        leg.from = poses[k];
        leg.to = poses[k + 1];
        leg.gear = gear;
        leg.steeringAfter = step.move.steering;
        leg.step = static_cast<int>(k);
        route.legs.push_back(leg);
    }
    return route;
}

}  // namespace vesk::planner
