#pragma once
/// A plan made into what the program plays and follows: the demonstration timeline (car track with distance and
/// steering curves, controls track, caption track, narration track) for a manual or an automatic gearbox, and the
/// route that the model learner drives.

#include <vector>

#include <nlohmann/json.hpp>

#include "content/planner/manoeuvre.h"
#include "foundation/data/vehicle_enums.h"

namespace vesk::planner {

/// How fast the demonstrator goes about it.
struct Pace {
    float forwardSpeed = 1.0f;    ///< m/s, mean over a move
    float backwardSpeed = 0.6f;   ///< m/s, mean over a move
    float wheelSeconds = 0.5f;    ///< s per unit of steering turned while standing
    float settle = 0.15f;         ///< s standing still before and after the wheel turns
    float speechSeconds = 0.25f;  ///< s per character of a spoken line
    float captionAfter = 1.5f;    ///< s a caption stays after its line is spoken
    float lead = 0.5f;            ///< s standing before the first step
};

/// When each step and each line falls on the timeline, s.
struct Schedule {
    struct Span {
        double start = 0, end = 0;
        double turnStart = 0;  ///< at a stand, when the wheel starts turning
    };
    std::vector<Span> steps;
    std::vector<double> cues;  ///< by the plan's cue order
    double duration = 0;

    /// m gone into move `step` at time `t`, as the car track's curve gives it.
    double distanceInto(const Plan& plan, int step, double t) const;
};

/// Times the plan; stands grow where a line would otherwise run into the next.
Schedule schedule(const Plan& plan, const Pace& pace = {});

/// How long the line takes to say, s.
double speechSeconds(const std::string& text, const Pace& pace = {});

/// The lever position the demonstration shows: -1 reverse, 0 neutral, 1 first gear, 8 drive.
int gearNumber(GearIntent gear, GearType gearbox);

/// The demonstration timeline in the player's JSON form.
nlohmann::json writeTimeline(const Plan& plan, GearType gearbox, const Pace& pace = {});

/// One stretch the model learner drives at a steady wheel, and what it does at its end.
struct RouteLeg {
    Direction direction = Direction::Forward;
    float steering = 0;  ///< -1..1
    float length = 0;    ///< m of the rear axle
    CarPose from, to;    ///< area frame
    GearIntent gear = GearIntent::Forward;
    bool stopAfter = false;        ///< the item asks for a stop here
    float standSeconds = 0;        ///< s, when it stops
    float steeringAfter = 0;       ///< the wheel for what follows, turned at the end of this leg
    int step = -1;                 ///< the plan's step that this leg drives
    bool handbrakeAtStop = false;  ///< the demonstrator pulls the handbrake at the stop after this leg
};

/// The model learner's route: target steering and direction a leg, and where to stop.
struct LearnerRoute {
    CarPose start;
    float lockDegrees = 35;
    std::vector<RouteLeg> legs;
};

LearnerRoute writeRoute(const Plan& plan);

}  // namespace vesk::planner
