#pragma once
/// Timelines: authored sequences of tracks, each of a track TYPE, holding clips whose fields are keyframe curves,
/// plus markers at times. A `Director` plays a timeline on the frame clock and hands every track's blended clips
/// to the object bound to that track's type.
///
/// The types are defined by the layers that own the objects (the car, its controls, captions, cameras, sound):
/// a `TrackType` names its clip fields, with their defaults, and says how a blended sample reaches its bound
/// object, or brings a mixer of its own. The caller of a director fills its binding table, one object a type.
///
/// Timelines are written as JSON, as content code generates them:
///
///     {
///       "duration": 12,                  // s; optional, else the end of the last clip or marker
///       "tracks": [{
///         "type": "car",                 // a registered track type
///         "name": "Car",                 // optional, for logs
///         "muted": false,                // optional
///         "clips": [{
///           "start": 0, "duration": 4,   // s on the timeline
///           "easeIn": 0, "easeOut": 0.5, // s over which the clip's weight rises from 0 and falls back to 0
///           "fields": {
///             "steeringWheel": 0.5,                   // a constant
///             "distance": [[0, 0], [4, 12]],          // keys [time in the clip, value], straight between them
///             "speed": {"keys": [[0, 0, 0, 2], [2, 4, 2, 0]],   // keys [time, value, in slope, out slope]
///                       "tangents": "Free",           // Free, Auto, Linear or Constant for every key
///                       "preWrap": "Clamp", "postWrap": "Loop"}  // Clamp, Loop or PingPong
///           },
///           "texts": {"text": "起步"}
///         }]
///       }],
///       "markers": [{"time": 1.5, "name": "CarMovement", "retroactive": false, "emitOnce": false,
///                    "data": {"MoveDirection": "Forward", "Data": 3}}]
///     }
///
/// Key lists without slopes are Linear unless "tangents" says otherwise; with slopes they are Free. A field a clip
/// does not give keeps its type's default. Where two clips of a track overlap, the later one eases in and the
/// earlier one eases out over the overlap (at least), so that their weights cross from one to the other.

#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/curve.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"

namespace vesk::animation {

struct Clip {
    double start = 0;                                            ///< s on the timeline
    double duration = 0;                                         ///< s
    double easeIn = 0;                                           ///< s
    double easeOut = 0;                                          ///< s
    std::map<std::string, Curve, std::less<>> curves = {};       ///< over the clip's own time, 0..duration
    std::map<std::string, std::string, std::less<>> texts = {};  ///< text fields, constant over the clip

    double end() const { return start + duration; }
    /// 0 before and after the clip, rising over `easeIn` and falling over `easeOut`; `includeEnd` counts the
    /// clip's last instant in, as at the end of a timeline.
    float weightAt(double time, bool includeEnd = false) const;
};

struct Track {
    std::string type;
    std::string name;
    bool muted = false;
    std::vector<Clip> clips;  ///< by start
};

/// A notification at a time of the timeline.
struct Marker {
    double time = 0;  ///< s
    std::string name;
    nlohmann::json data;
    bool retroactive = false;  ///< also fires when play starts after its time
    bool emitOnce = false;     ///< fires at most once in a play, however often a loop passes it
};

class TimelineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Timeline {
public:
    Timeline() = default;
    /// Sorts clips and markers and eases overlapping clips into each other.
    Timeline(std::vector<Track> tracks, std::vector<Marker> markers, std::optional<double> duration = std::nullopt);

    /// Reads the format above; throws `TimelineError` saying where it is wrong.
    static Timeline parse(std::string_view json);
    static Timeline fromJson(const nlohmann::json& json);

    std::span<const Track> tracks() const { return tracks_; }
    std::span<const Marker> markers() const { return markers_; }
    /// s
    double duration() const { return duration_; }

private:
    std::vector<Track> tracks_;
    std::vector<Marker> markers_;
    double duration_ = 0;
};

/// A float field of a track type's clips.
struct TrackField {
    std::string name = {};
    float defaultValue = 0;
};

/// A text field of a track type's clips.
struct TrackTextField {
    std::string name = {};
    std::string defaultValue = {};
};

/// One clip of a track as a mixer sees it in one frame: its weight and its fields at the frame's time, in the
/// order the track type declares them. Every clip of the track is an input, in clip order; most weigh 0.
struct ClipInput {
    const Clip* clip = nullptr;
    float weight = 0;
    double localTime = 0;  ///< s into the clip, held within 0..duration
    std::span<const float> values = {};
    std::span<const std::string> texts = {};
};

/// The index of the first input heavier than every one before it and than 0; -1 when none weighs anything.
int heaviestInput(std::span<const ClipInput> inputs);
float totalWeight(std::span<const ClipInput> inputs);

/// A track's clips blended into one sample.
struct MixedSample {
    std::vector<float> values;       ///< per field: the weighted sum, less than full weight made up by the default
    std::vector<std::string> texts;  ///< per text field: the heaviest clip's, or the default
    float totalWeight = 0;
    int heaviest = -1;
};

struct TrackType;

/// What a track's mixer is given once a played frame.
struct TrackFrame {
    const TrackType* type = nullptr;
    const Track* track = nullptr;
    Handle<Trackable> bound = {};  ///< null when nothing is bound to the type, or it is gone
    std::span<const ClipInput> inputs = {};
    double time = 0;  ///< s on the timeline
};

/// Mixes one track for one play; made afresh whenever a director starts playing, so it may remember what it
/// applied before.
class TrackMixer {
public:
    virtual ~TrackMixer() = default;
    virtual void mix(const TrackFrame& frame) = 0;
};

struct TrackType {
    std::string name = {};
    std::vector<TrackField> fields = {};
    std::vector<TrackTextField> texts = {};
    /// Applies a blended sample to the bound object; used by the standard mixer, which calls it each played frame
    /// while something is bound and the clips weigh more than 0.
    std::function<void(Trackable& bound, const MixedSample& sample)> apply = nullptr;
    /// Makes a mixer of the type's own instead of the standard one.
    std::function<std::unique_ptr<TrackMixer>(const TrackType& type)> makeMixer = nullptr;

    int fieldIndex(std::string_view field) const;
    int textIndex(std::string_view field) const;
};

/// Blends a frame's inputs the standard way (see `MixedSample`); weights above 1 in all are scaled back to 1.
MixedSample blendInputs(const TrackType& type, std::span<const ClipInput> inputs);

/// The track types that timelines may use, by name.
class TrackTypes {
public:
    /// The types the program registers at start.
    static TrackTypes& main();

    /// Replaces a type of the same name.
    void add(TrackType type);
    const TrackType* find(std::string_view name) const;

private:
    std::vector<std::unique_ptr<TrackType>> types_;
};

/// What a director does at the end of its timeline.
enum class DirectorWrap {
    None,  ///< stops, with "stopped"
    Hold,  ///< stays on the last frame, playing
    Loop,  ///< starts over
};

enum class PlayState { Stopped, Playing, Paused };

/// Plays a timeline on frame time. `play` starts it, and its first evaluation is at the next `update`, at the time
/// it was started from; each later update moves on by the frame's delta times the speed. `stopped` fires when play
/// runs off the end (wrap None) and when `stop` ends a play, paused or not; never otherwise. Markers fire as the
/// play passes them. Everything, the callbacks too, runs on the main thread.
class Director : public Trackable {
public:
    explicit Director(const TrackTypes& types = TrackTypes::main());
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    /// Stops a play first.
    void setTimeline(std::shared_ptr<const Timeline> timeline);
    const Timeline* timeline() const { return timeline_.get(); }

    /// The object every track of `trackType` drives.
    void bind(std::string_view trackType, Handle<Trackable> object);
    Handle<Trackable> binding(std::string_view trackType) const;

    /// From stopped: a new play with new mixers, first evaluated at the next update. From paused: resumes.
    void play();
    void pause();
    void resume();
    /// Ends a play (firing "stopped" when there was one) and goes back to time 0.
    void stop();
    /// Applies the current time at once, markers aside; also when stopped.
    void evaluate();

    /// Called once a frame with the frame's delta, s.
    void update(double deltaTime);

    PlayState state() const { return state_; }
    bool playing() const { return state_ == PlayState::Playing; }
    /// s on the timeline
    double time() const { return time_; }
    /// Moves the play to `seconds`; the markers in between do not fire.
    void setTime(double seconds);
    double duration() const { return timeline_ ? timeline_->duration() : 0; }
    /// Rate of play; the lesson offers 0.75 to 2. Negative rates count as 0.
    void setSpeed(double speed);
    double speed() const { return speed_; }

    DirectorWrap wrap = DirectorWrap::None;

    Signal<> stopped;
    Signal<const Marker&> markerReached;

private:
    struct TrackPlay {
        const Track* track = nullptr;
        const TrackType* type = nullptr;
        std::unique_ptr<TrackMixer> mixer;
        /// Per clip, per field: its curve or none.
        std::vector<std::vector<const Curve*>> curves;
        std::vector<std::vector<const std::string*>> texts;
    };

    void startMixers();
    /// False when a callback ended or replaced this play.
    bool evaluateAt(double time);
    /// Fires the markers in (from, to], or [from, to] when `inclusive`; false when a handler ended this play.
    bool fireMarkers(double from, double to, bool inclusive, bool retroactive);
    void end(bool fire);

    const TrackTypes& types_;
    std::shared_ptr<const Timeline> timeline_;
    std::map<std::string, Handle<Trackable>, std::less<>> bindings_;
    std::vector<TrackPlay> plays_;
    std::vector<bool> emitted_;  ///< per marker, in this play
    PlayState state_ = PlayState::Stopped;
    double time_ = 0;
    double speed_ = 1;
    bool firstEvaluation_ = false;
    std::uint64_t playId_ = 0;  ///< changes whenever a play starts or ends
};

}  // namespace vesk::animation
