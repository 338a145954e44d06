/*
 * Turns timeline JSON into sorted, cross-eased tracks and markers, and plays them onto bound
 * objects. Reading goes from text to JSON to a `Timeline`, and malformed input raises a
 * `TimelineError` that names the place. Starting a play resolves each unmuted track to its
 * registered type, a mixer and direct pointers to its curves. Each update then moves the time,
 * weighs and samples the clips, passes them to the mixers and fires the markers passed. Callbacks
 * may stop, restart or destroy the director, so `playId_` and a handle to itself are checked after
 * each one before any member is touched again.
 */
#include "engine/animation/timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"

namespace vesk::animation {

// ---- Clips and timelines ----

float Clip::weightAt(double time, bool includeEnd) const {
    // The end is exclusive, so of two clips that meet at 4 s only the second counts at 4. A clip
    // of zero duration has no other instant, so it counts at its start even without `includeEnd`.
    if (time < start || time > end() || (time == end() && !includeEnd && duration > 0)) return 0;
    double local = time - start;
    // The lower of the two ramps wins. With start 2, duration 4, easeIn 1 and easeOut 2, time 5
    // gives local 3: min(1, 3/1, 1/2) = 0.5.
    double w = 1;
    if (easeIn > 0) w = std::min(w, local / easeIn);
    if (easeOut > 0) w = std::min(w, (duration - local) / easeOut);
    return static_cast<float>(std::clamp(w, 0.0, 1.0));
}

Timeline::Timeline(std::vector<Track> tracks, std::vector<Marker> markers, std::optional<double> duration)
    : tracks_(std::move(tracks)), markers_(std::move(markers)) {
    double last = 0;
    for (auto& track : tracks_) {
        // The overlap pass below relies on this order: the clip at `j` never starts before the one
        // at `i`, so the overlap can be measured from `later.start`.
        std::sort(track.clips.begin(), track.clips.end(),
                  [](const Clip& a, const Clip& b) { return a.start < b.start; });
        for (std::size_t i = 0; i < track.clips.size(); ++i) {
            auto& clip = track.clips[i];
            last = std::max(last, clip.end());
            for (std::size_t j = i + 1; j < track.clips.size(); ++j) {
                auto& later = track.clips[j];
                // Clips over 0..4 and 3..8 overlap by min(4, 8) - 3 = 1 s, so the first eases out
                // and the second eases in over at least 1 s. At 3.25 they weigh 0.75 and 0.25. A
                // longer authored ease is kept, and clips that only touch give 0 and keep their
                // hard cut.
                double overlap = std::min(clip.end(), later.end()) - later.start;
                if (overlap <= 0) continue;
                clip.easeOut = std::max(clip.easeOut, overlap);
                later.easeIn = std::max(later.easeIn, overlap);
            }
        }
    }
    // `Director::emitted_` is indexed by this sorted order, not by the order in the JSON.
    std::sort(markers_.begin(), markers_.end(), [](const Marker& a, const Marker& b) { return a.time < b.time; });
    for (const auto& m : markers_) last = std::max(last, m.time);
    // An explicit duration wins even when it is shorter than the content; a director then ends,
    // holds or loops there, and markers beyond it are not reached. Muted tracks still count
    // towards the derived duration.
    duration_ = duration.value_or(last);
}

namespace {

// `where` is a path that the readers extend as they descend, such as
// "tracks[0].clips[2].fields.speed[1]", so that the message points at the faulty element.
[[noreturn]] void fail(const std::string& where, std::string_view what) {
    throw TimelineError(fmt::format("{}: {}", where, what));
}

// Passing no `fallback` makes the key required. A key that is present with the wrong type throws
// even when there is a fallback.
double number(const nlohmann::json& j, const char* key, const std::string& where, std::optional<double> fallback) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (!fallback) fail(where, fmt::format("\"{}\" is missing", key));
        return *fallback;
    }
    if (!it->is_number()) fail(where, fmt::format("\"{}\" must be a number", key));
    double v = it->get<double>();
    // A NaN would slip through the callers' "must not be negative" checks, because every
    // comparison with it is false.
    if (!std::isfinite(v)) fail(where, fmt::format("\"{}\" must be finite", key));
    return v;
}

/// A curve's number as the float it is kept in; beyond a float's range it would read as infinity.
float curveNumber(const nlohmann::json& n, const std::string& where) {
    const double v = n.get<double>();
    // Written as a negated `<=` so that NaN is refused along with values that are too large, such
    // as 1e39.
    if (!(std::abs(v) <= static_cast<double>(std::numeric_limits<float>::max())))
        fail(where, "a number beyond the range of a curve");
    return static_cast<float>(v);
}

// Only a missing key yields the fallback; a misspelt name throws instead of quietly becoming the
// default.
template <class E>
E named(const nlohmann::json& j, const char* key, E fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_string()) fail(where, fmt::format("\"{}\" must be a name", key));
    auto value = enumFromName<E>(it->get<std::string>());
    if (!value) fail(where, fmt::format("\"{}\" is not a known {}", it->get<std::string>(), key));
    return *value;
}

Curve readCurve(const nlohmann::json& j, const std::string& where) {
    if (j.is_number()) return Curve::constant(curveNumber(j, where));
    const nlohmann::json* keys = &j;
    // Stays empty unless the curve has "tangents", so that each key can choose its mode by its own
    // shape further down.
    std::optional<TangentMode> mode;
    CurveWrap pre = CurveWrap::Clamp, post = CurveWrap::Clamp;
    if (j.is_object()) {
        auto it = j.find("keys");
        if (it == j.end()) fail(where, "a curve needs \"keys\"");
        // Points at the list inside `j` without copying it; the bare list form leaves `keys` on
        // `j` itself, and both forms share the checks and the loop below.
        keys = &*it;
        if (j.contains("tangents")) mode = named(j, "tangents", TangentMode::Free, where);
        pre = named(j, "preWrap", CurveWrap::Clamp, where);
        post = named(j, "postWrap", CurveWrap::Clamp, where);
    }
    if (!keys->is_array() || keys->empty()) fail(where, "a curve is a number, a list of keys or an object with keys");
    std::vector<Keyframe> frames;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const auto& k = (*keys)[i];
        std::string at = fmt::format("{}[{}]", where, i);
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            fail(at, "a key is [time, value] or [time, value, in slope, out slope]");
        for (const auto& n : k)
            if (!n.is_number()) fail(at, "a key holds numbers only");
        Keyframe f{.time = curveNumber(k[0], at), .value = curveNumber(k[1], at)};
        if (k.size() == 4) {
            f.inTangent = curveNumber(k[2], at);
            f.outTangent = curveNumber(k[3], at);
        }
        // An explicit mode applies to every key, even those with slopes. Otherwise [2, 4] becomes
        // Linear and [2, 4, 2, 0] becomes Free, and one list may mix both.
        f.mode = mode.value_or(k.size() == 4 ? TangentMode::Free : TangentMode::Linear);
        frames.push_back(f);
    }
    Curve curve(std::move(frames));
    curve.preWrap = pre;
    curve.postWrap = post;
    return curve;
}

Clip readClip(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object()) fail(where, "a clip is an object");
    Clip clip;
    clip.start = number(j, "start", where, std::nullopt);
    clip.duration = number(j, "duration", where, std::nullopt);
    clip.easeIn = number(j, "easeIn", where, 0.0);
    clip.easeOut = number(j, "easeOut", where, 0.0);
    if (clip.start < 0 || clip.duration < 0 || clip.easeIn < 0 || clip.easeOut < 0)
        fail(where, "times must not be negative");
    if (auto it = j.find("fields"); it != j.end()) {
        if (!it->is_object()) fail(where, "\"fields\" is an object of curves");
        // Field names are not checked against the track type here, since parsing does not consult
        // the registry. `Director::startMixers` looks up only the names the type declares, so any
        // other name has no effect.
        for (const auto& [name, value] : it->items())
            clip.curves.emplace(name, readCurve(value, fmt::format("{}.fields.{}", where, name)));
    }
    if (auto it = j.find("texts"); it != j.end()) {
        if (!it->is_object()) fail(where, "\"texts\" is an object of texts");
        for (const auto& [name, value] : it->items()) {
            if (!value.is_string()) fail(fmt::format("{}.texts.{}", where, name), "must be a text");
            clip.texts.emplace(name, value.get<std::string>());
        }
    }
    return clip;
}

}  // namespace

Timeline Timeline::parse(std::string_view json) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which is turned
    // into the same `TimelineError` as every other fault in the format.
    auto j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded()) throw TimelineError("timeline: not valid JSON");
    return fromJson(j);
}

// Absent lists count as empty, so `{}` gives a timeline of duration 0 with no tracks. The sorting,
// easing and default duration are left to the constructor.
Timeline Timeline::fromJson(const nlohmann::json& j) {
    if (!j.is_object()) fail("timeline", "must be an object");
    std::optional<double> duration;
    if (j.contains("duration")) {
        duration = number(j, "duration", "timeline", std::nullopt);
        if (*duration < 0) fail("timeline", "\"duration\" must not be negative");
    }
    std::vector<Track> tracks;
    if (auto it = j.find("tracks"); it != j.end()) {
        if (!it->is_array()) fail("timeline", "\"tracks\" is a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const auto& t = (*it)[i];
            std::string where = fmt::format("tracks[{}]", i);
            if (!t.is_object()) fail(where, "a track is an object");
            Track track;
            auto type = t.find("type");
            if (type == t.end() || !type->is_string()) fail(where, "\"type\" names the track's type");
            track.type = type->get<std::string>();
            // The name only serves the logs, so one of the wrong type is ignored rather than
            // refused.
            if (auto name = t.find("name"); name != t.end() && name->is_string()) track.name = name->get<std::string>();
            if (auto muted = t.find("muted"); muted != t.end()) {
                if (!muted->is_boolean()) fail(where, "\"muted\" is true or false");
                track.muted = muted->get<bool>();
            }
            if (auto clips = t.find("clips"); clips != t.end()) {
                if (!clips->is_array()) fail(where, "\"clips\" is a list");
                for (std::size_t c = 0; c < clips->size(); ++c)
                    track.clips.push_back(readClip((*clips)[c], fmt::format("{}.clips[{}]", where, c)));
            }
            tracks.push_back(std::move(track));
        }
    }
    std::vector<Marker> markers;
    if (auto it = j.find("markers"); it != j.end()) {
        if (!it->is_array()) fail("timeline", "\"markers\" is a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const auto& m = (*it)[i];
            std::string where = fmt::format("markers[{}]", i);
            if (!m.is_object()) fail(where, "a marker is an object");
            Marker marker;
            marker.time = number(m, "time", where, std::nullopt);
            if (marker.time < 0) fail(where, "\"time\" must not be negative");
            if (auto name = m.find("name"); name != m.end() && name->is_string())
                marker.name = name->get<std::string>();
            // Kept as raw JSON without any check; its meaning is up to whoever handles the marker.
            if (auto data = m.find("data"); data != m.end()) marker.data = *data;
            for (auto [key, flag] : {std::pair{"retroactive", &marker.retroactive}, {"emitOnce", &marker.emitOnce}}) {
                if (auto f = m.find(key); f != m.end()) {
                    if (!f->is_boolean()) fail(where, fmt::format("\"{}\" is true or false", key));
                    *flag = f->get<bool>();
                }
            }
            markers.push_back(std::move(marker));
        }
    }
    return Timeline(std::move(tracks), std::move(markers), duration);
}

// ---- Track types and mixing ----

int TrackType::fieldIndex(std::string_view field) const {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == field) return static_cast<int>(i);
    return -1;
}

int TrackType::textIndex(std::string_view field) const {
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i].name == field) return static_cast<int>(i);
    return -1;
}

int heaviestInput(std::span<const ClipInput> inputs) {
    int best = -1;
    float weight = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // Strictly greater, so a tie keeps the earlier clip. Halfway through a crossfade, at 0.5
        // each, the texts still come from the outgoing clip and switch once the incoming one
        // weighs more.
        if (inputs[i].weight > weight) {
            weight = inputs[i].weight;
            best = static_cast<int>(i);
        }
    }
    return best;
}

float totalWeight(std::span<const ClipInput> inputs) {
    float sum = 0;
    for (const auto& in : inputs) sum += in.weight;
    return sum;
}

MixedSample blendInputs(const TrackType& type, std::span<const ClipInput> inputs) {
    MixedSample sample;
    sample.totalWeight = totalWeight(inputs);
    sample.heaviest = heaviestInput(inputs);
    // Weights are only scaled down, never up. Weights 1 and 1 average the two values. A lone
    // weight of 0.25 with value 8 and default 4 gives 0.25 * 8 + 0.75 * 4 = 5, so a fading clip
    // slides to the default.
    float scale = sample.totalWeight > 1 ? 1 / sample.totalWeight : 1.0f;
    float rest = std::max(0.0f, 1 - sample.totalWeight);
    sample.values.resize(type.fields.size());
    for (std::size_t f = 0; f < type.fields.size(); ++f) {
        float sum = 0;
        for (const auto& in : inputs)
            if (in.weight > 0 && f < in.values.size()) sum += in.weight * in.values[f];
        sample.values[f] = sum * scale + rest * type.fields[f].defaultValue;
    }
    sample.texts.resize(type.texts.size());
    for (std::size_t f = 0; f < type.texts.size(); ++f) {
        // Texts cannot be blended, so they are taken whole from one clip. When nothing weighs
        // anything the span is empty and each text falls to its default.
        const auto& heavy = sample.heaviest >= 0 ? inputs[static_cast<std::size_t>(sample.heaviest)].texts
                                                 : std::span<const std::string>();
        sample.texts[f] = f < heavy.size() ? heavy[f] : type.texts[f].defaultValue;
    }
    return sample;
}

namespace {

/// Blends the clips and hands the sample to the type's `apply`.
class StandardMixer final : public TrackMixer {
public:
    void mix(const TrackFrame& frame) override {
        if (!frame.bound || frame.inputs.empty() || !frame.type->apply) return;
        auto sample = blendInputs(*frame.type, frame.inputs);
        // Between clips the object is left alone rather than set to the defaults, so it keeps what
        // it last had and other code may drive it meanwhile.
        if (sample.totalWeight <= 0) return;
        frame.type->apply(*frame.bound, sample);
    }
};

}  // namespace

TrackTypes& TrackTypes::main() {
    static TrackTypes types;
    return types;
}

void TrackTypes::add(TrackType type) {
    for (auto& t : types_) {
        // Assigning into the existing object keeps its address, so pointers handed out by `find`
        // still point at the type of that name.
        if (t->name == type.name) {
            *t = std::move(type);
            return;
        }
    }
    // Each type has its own allocation, so pointers from `find` stay valid when the vector grows.
    types_.push_back(std::make_unique<TrackType>(std::move(type)));
}

const TrackType* TrackTypes::find(std::string_view name) const {
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

// ---- Director ----

Director::Director(const TrackTypes& types) : types_(types) {}

// The play is ended while the old timeline is still set, so "stopped" handlers see that one. The
// `plays_` hold raw pointers into the timeline's tracks and curves and must go before it is
// released. Bindings are kept for the next timeline.
void Director::setTimeline(std::shared_ptr<const Timeline> timeline) {
    stop();
    plays_.clear();
    timeline_ = std::move(timeline);
}

// `evaluateAt` looks the binding up anew for each track it mixes, so rebinding during a play takes
// effect from the next mix, with the same mixer.
void Director::bind(std::string_view trackType, Handle<Trackable> object) {
    bindings_.insert_or_assign(std::string(trackType), object);
}

Handle<Trackable> Director::binding(std::string_view trackType) const {
    auto it = bindings_.find(trackType);
    return it == bindings_.end() ? Handle<Trackable>() : it->second;
}

// Resolves names to pointers once a play, so that evaluating a frame needs no map lookups for
// curves or texts.
void Director::startMixers() {
    plays_.clear();
    if (!timeline_) return;
    for (const auto& track : timeline_->tracks()) {
        if (track.muted) continue;
        const TrackType* type = types_.find(track.type);
        if (!type) {
            log::warn("Timeline track \"{}\" has the unknown type \"{}\"; it is left out.",
                      track.name.empty() ? track.type : track.name, track.type);
            continue;
        }
        TrackPlay play;
        play.track = &track;
        play.type = type;
        play.mixer = type->makeMixer ? type->makeMixer(*type) : std::make_unique<StandardMixer>();
        for (const auto& clip : track.clips) {
            // Every clip gets an entry, even one with no fields, so that the indices match
            // `track.clips`. A null pointer marks a field the clip does not give, which then takes
            // the type's default.
            auto& curves = play.curves.emplace_back();
            for (const auto& field : type->fields) {
                auto it = clip.curves.find(field.name);
                curves.push_back(it == clip.curves.end() ? nullptr : &it->second);
            }
            auto& texts = play.texts.emplace_back();
            for (const auto& field : type->texts) {
                auto it = clip.texts.find(field.name);
                texts.push_back(it == clip.texts.end() ? nullptr : &it->second);
            }
        }
        plays_.push_back(std::move(play));
    }
}

// Samples every clip of a track, also those that weigh 0, because a type's own mixer may want to
// look at them.
bool Director::evaluateAt(double time) {
    Handle<Director> self(this);
    auto id = playId_;
    // At the timeline's end a clip that finishes there still counts. Without this its weight would
    // be 0 and the standard mixer would never apply the final values.
    bool atEnd = time >= duration();
    std::vector<float> values;
    std::vector<std::string> texts;
    std::vector<ClipInput> inputs;
    for (std::size_t p = 0; p < plays_.size(); ++p) {
        auto& play = plays_[p];
        const auto& clips = play.track->clips;
        std::size_t fieldCount = play.type->fields.size(), textCount = play.type->texts.size();
        // One flat row per clip: with 2 fields, clip 1 uses entries 2 and 3. The arrays reach full
        // size before the spans below are taken, as resizing them later would leave the spans
        // dangling.
        values.assign(clips.size() * fieldCount, 0);
        texts.assign(clips.size() * textCount, {});
        inputs.clear();
        for (std::size_t c = 0; c < clips.size(); ++c) {
            const auto& clip = clips[c];
            double local = std::clamp(time - clip.start, 0.0, clip.duration);
            for (std::size_t f = 0; f < fieldCount; ++f) {
                const Curve* curve = play.curves[c][f];
                values[c * fieldCount + f] =
                    curve ? curve->evaluate(static_cast<float>(local)) : play.type->fields[f].defaultValue;
            }
            for (std::size_t f = 0; f < textCount; ++f) {
                const std::string* text = play.texts[c][f];
                texts[c * textCount + f] = text ? *text : play.type->texts[f].defaultValue;
            }
            inputs.push_back(ClipInput{
                .clip = &clip,
                .weight = clip.weightAt(time, atEnd),
                .localTime = local,
                .values = std::span<const float>(values).subspan(c * fieldCount, fieldCount),
                .texts = std::span<const std::string>(texts).subspan(c * textCount, textCount),
            });
        }
        TrackFrame frame{
            .type = play.type, .track = play.track, .bound = binding(play.type->name), .inputs = inputs, .time = time};
        play.mixer->mix(frame);
        // The mixer may have run code that destroyed the director or ended the play. `self` is
        // tested first because `playId_` can only be read while the director lives, and `play`
        // must not be used after this point if the play has changed.
        if (!self || playId_ != id) return false;
    }
    return true;
}

bool Director::fireMarkers(double from, double to, bool inclusive, bool retroactive) {
    if (!timeline_) return true;
    Handle<Director> self(this);
    auto id = playId_;
    auto timeline = timeline_;  // a handler may replace it
    auto markers = timeline->markers();
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const auto& m = markers[i];
        // Steps share their borders: going from 1 to 1.5 and then from 1.5 to 2, a marker at 1.5
        // fires in the first step only. `inclusive` is for a start, where no earlier step has
        // covered `from`.
        bool passed = (inclusive ? m.time >= from : m.time > from) && m.time <= to;
        if (retroactive && m.retroactive && m.time < from) passed = true;
        if (!passed || (m.emitOnce && emitted_[i])) continue;
        // Set before the signal, since a handler may start a new play, which resets these flags,
        // or destroy the director.
        emitted_[i] = true;
        markerReached(m);
        // Pausing does not change `playId_`, so the remaining markers of this step still fire
        // after a handler pauses.
        if (!self || playId_ != id) return false;
    }
    return true;
}

void Director::end(bool fire) {
    bool wasInPlay = state_ != PlayState::Stopped;
    // All state is settled and `playId_` has moved on before "stopped" fires, so a handler may
    // call `play` at once and the functions still on the stack notice it. Nothing may touch
    // members after the signal.
    state_ = PlayState::Stopped;
    time_ = 0;
    firstEvaluation_ = false;
    ++playId_;
    if (wasInPlay && fire) stopped();
}

void Director::play() {
    if (state_ == PlayState::Paused) {
        resume();
        return;
    }
    if (state_ == PlayState::Playing || !timeline_) return;
    // `time_` is left as it is, so a `setTime` made while stopped chooses where the play begins.
    ++playId_;
    startMixers();
    emitted_.assign(timeline_->markers().size(), false);
    state_ = PlayState::Playing;
    firstEvaluation_ = true;
}

void Director::pause() {
    if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

void Director::resume() {
    if (state_ == PlayState::Paused) state_ = PlayState::Playing;
}

void Director::stop() {
    end(true);
}

void Director::evaluate() {
    if (!timeline_) return;
    // Existing mixers are reused, so evaluating in the middle of a play does not wipe what they
    // remember.
    if (plays_.empty()) startMixers();
    evaluateAt(time_);
}

// Only moves the time; the objects follow at the next `update` or `evaluate`. Without a timeline
// the duration is 0, and so is the result.
void Director::setTime(double seconds) {
    time_ = std::clamp(seconds, 0.0, duration());
}

void Director::setSpeed(double speed) {
    speed_ = std::max(speed, 0.0);
}

void Director::update(double deltaTime) {
    if (state_ != PlayState::Playing || !timeline_) return;
    double length = duration();
    // The first update does not advance by `deltaTime`, so the starting frame is shown. It also
    // fires markers exactly at the start time and the retroactive ones before it.
    if (firstEvaluation_) {
        firstEvaluation_ = false;
        if (!evaluateAt(time_) || !fireMarkers(time_, time_, true, true)) return;
        // A play started at the very end, or on a timeline of length 0, is over after this one
        // frame; Hold and Loop go on.
        if (wrap == DirectorWrap::None && time_ >= length) end(true);
        return;
    }
    double from = time_;
    double to = time_ + deltaTime * speed_;
    if (to < length) {
        time_ = to;
        // Objects are moved before the markers fire, so handlers see them at the new time.
        if (evaluateAt(time_)) fireMarkers(from, to, false, false);
        return;
    }
    switch (wrap) {
        case DirectorWrap::None:
            time_ = length;
            if (evaluateAt(length) && fireMarkers(from, length, false, false)) end(true);
            return;
        case DirectorWrap::Hold:
            // Later updates start from `length` too, so the marker range is empty and the last
            // markers do not repeat, while the final frame is applied again each time.
            time_ = length;
            if (evaluateAt(length)) fireMarkers(from, length, false, false);
            return;
        case DirectorWrap::Loop: {
            // Avoids `fmod` by 0, which would make the time NaN.
            if (length <= 0) {
                evaluateAt(0);
                return;
            }
            // The old lap's markers come first, before the time wraps. With length 10, going from
            // 9.75 to 10.5 fires (9.75, 10], sets the time to 0.5, evaluates, then fires [0, 0.5],
            // with 0 included because no step of the new lap has covered it.
            if (!fireMarkers(from, length, false, false)) return;
            time_ = std::fmod(to, length);
            if (evaluateAt(time_)) fireMarkers(0, time_, true, false);
            return;
        }
    }
}

}  // namespace vesk::animation
