#pragma once
/// The track kinds of a demonstration timeline: the car track moves the lesson car, the car-controls track mirrors
/// the demonstrated controls and gauges on the lesson screen, the index-value track passes an index and a value to a
/// bound component, the text track sets the caption, and markers tell a receiver that a move starts. A mixer runs
/// once per played frame with the track's bound object and its clips' current values and weights; with no bound
/// object or no clips it does nothing.

#include <span>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "foundation/base/mono_singleton.h"
#include "vehicle/car/education_text.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk::timeline {

/// One clip's values this frame and its blend weight.
template <class Clip>
struct ClipInput {
    float weight = 0;
    Clip clip;
};

/// The clip whose weight first exceeds every weight before it (and 0); -1 when none. Also gives the total weight.
template <class Clip>
int heaviestClip(std::span<const ClipInput<Clip>> inputs, float& total) {
    int heaviest = -1;
    float best = 0;
    total = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        total += inputs[i].weight;
        if (inputs[i].weight > best) {
            best = inputs[i].weight;
            heaviest = static_cast<int>(i);
        }
    }
    return heaviest;
}

struct CarPlayableBehaviour {
    CarMoveType moveType = CarMoveType::Forward;
    float distance = 0;       ///< m, cumulative within the clip
    float steeringWheel = 0;  ///< -1..1
};

class CarTrackMixer {
public:
    void ProcessFrame(VeskVehicle* bound, std::span<const ClipInput<CarPlayableBehaviour>> inputs);

private:
    Handle<VeskVehicle> car_;
};

struct CarUIPlayableBehaviour {
    float turnLight = 0, throttle = 0, carBreak = 0, carBreakUI = 0, handBreak = 0, gear = 0, horn = 0,
          lookLeftRight = 0, clutch = 0, clutchUI = 0, speed = 0, RPM = 0, headlight = 0;
};

class CarUITrackMixer {
public:
    void ProcessFrame(VeskVehicle* bound, std::span<const ClipInput<CarUIPlayableBehaviour>> inputs);

private:
    Handle<VeskVehicle> car_;
    // The values last applied: the handbrake's starts at -1 so that the first frame always sets it.
    int turnLight_ = 0, throttle_ = 0, handBreak_ = -1, gear_ = 0, horn_ = 0, lookLeftRight_ = 0, headlight_ = 0,
        carBreakUI_ = 0, clutchUI_ = 0;
};

/// A component that takes an index and a value from a timeline; empty here, filled by who needs it.
class IndexValue : public scene::Component {
public:
    virtual void UpdateIndexValue(int /*index*/, float /*value*/) {}
};

struct IndexValueBehaviour {
    float index = 0;
    float value = 0;
};

class IndexValueMixer {
public:
    void ProcessFrame(IndexValue* bound, std::span<const ClipInput<IndexValueBehaviour>> inputs);

private:
    Handle<IndexValue> target_;
};

struct TextPlayableBehaviour {
    std::string text;
    float aplha = 1;
};

/// The caption takes the heaviest clip's text; its opacity is the weighted sum of the clips' `aplha`, so that a
/// caption fades with its clip.
class TextTrackMixer {
public:
    void ProcessFrame(EducationText* bound, std::span<const ClipInput<TextPlayableBehaviour>> inputs);

private:
    Handle<EducationText> caption_;
};

enum class MarkerType : std::int32_t { CarMovement = 0, Count = 1, Invalid = 1 };

/// Anything a timeline emits to its receiver.
struct Notification {
    virtual ~Notification() = default;
};

struct MarkerBase : Notification {
    MarkerType markerType = MarkerType::Count;
    bool retroactive = false;  ///< fires when playback starts past it
    bool emitOnce = false;     ///< fires only once
};

struct CarMoveMarker : MarkerBase {
    CarMoveMarker() { markerType = MarkerType::CarMovement; }
    CarMoveType moveDirection = CarMoveType::Forward;
    float data = 0;
};

/// Hears the timeline's markers and tells who listens when a car move starts.
class TimelineMessageReceiver : public base::MonoSingleton<TimelineMessageReceiver> {
public:
    TimelineMessageReceiver() { isGolbal = false; }
    Signal<CarMoveType, float> onStartMovement;
    void OnNotify(const Notification& notification);
};

/// A small car figure for drawings of the principle; it moves nothing by itself.
class CarAwatar : public scene::Component {
public:
    static constexpr float kFullLock = 40;  ///< degrees at steering 1
    Handle<scene::SceneObject> Car, FrontLeft, FrontRight, RearLeft, RearRight;
    float WheelBase = 0.7142858f;  ///< m
    float calculateRadius(float steerwheel) const;
};

}  // namespace vesk::timeline
