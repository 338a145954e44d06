/*
 * Registers the demonstration track types with the timeline player and turns its untyped clip
 * inputs into the structures the mixers take. Each type carries a factory; the player's mixer it
 * makes is an Adapter, which converts a frame's clips by field position and hands them with the
 * bound object to ProcessFrame. Field names, defaults and converters must therefore agree in
 * order. Markers take a separate path: forwardMarkers rebuilds them as notifications for the
 * message receiver.
 */
#include "vehicle/timeline/demonstration_track_types.h"

#include <cmath>

#include "vehicle/timeline/demonstration_tracks.h"

namespace vesk::timeline {

namespace {

// A plain function pointer, so the lambdas given to makeType must capture nothing.
template <class Behaviour>
using Convert = Behaviour (*)(const animation::ClipInput&);

/// Adapts the player's inputs to one of the demonstration mixers.
template <class Bound, class Behaviour, class Mixer>
class Adapter : public animation::TrackMixer {
public:
    explicit Adapter(Convert<Behaviour> convert) : convert_(convert) {}
    void mix(const animation::TrackFrame& frame) override {
        // The list is a member, so clearing it keeps its storage for the next frame.
        inputs_.clear();
        for (const auto& in : frame.inputs) inputs_.push_back({in.weight, convert_(in)});
        // The cast gives null for an object of another type as well as for none; the mixer then
        // falls back on the object it last held.
        mixer_.ProcessFrame(dynamic_cast<Bound*>(frame.bound.get()), inputs_);
    }

private:
    Convert<Behaviour> convert_;
    // Lives as long as the adapter, since mixers remember their object and, for the controls, the
    // values last applied.
    Mixer mixer_;
    std::vector<ClipInput<Behaviour>> inputs_;
};

template <class Bound, class Behaviour, class Mixer>
animation::TrackType makeType(std::string name, std::vector<std::string> fields, std::vector<float> defaults,
                              std::vector<std::string> texts, Convert<Behaviour> convert) {
    animation::TrackType type;
    type.name = std::move(name);
    // `defaults` needs at least as many entries as `fields`; its length is not checked.
    for (std::size_t i = 0; i < fields.size(); ++i) type.fields.push_back({fields[i], defaults[i]});
    for (auto& t : texts) type.texts.push_back({t, ""});
    type.makeMixer = [convert](const animation::TrackType&) -> std::unique_ptr<animation::TrackMixer> {
        return std::make_unique<Adapter<Bound, Behaviour, Mixer>>(convert);
    };
    return type;
}

// A value past the end of the clip's list reads as 0, whatever default the type declares.
float field(const animation::ClipInput& in, std::size_t i) {
    return i < in.values.size() ? in.values[i] : 0.0f;
}

}  // namespace

void registerDemonstrationTracks(animation::TrackTypes& types) {
    types.add(makeType<VeskVehicle, CarPlayableBehaviour, CarTrackMixer>(
        kCarTrack, {"moveType", "distance", "steeringWheel"}, {0, 0, 0}, {}, [](const animation::ClipInput& in) {
            // Only a value that rounds to 1 means backward: 0.6 does, while 0.5 rounds to 0 and
            // 1.5 to 2, both forward.
            return CarPlayableBehaviour{
                roundToIntHalfEven(field(in, 0)) == 1 ? CarMoveType::Backward : CarMoveType::Forward, field(in, 1),
                field(in, 2)};
        }));
    types.add(makeType<VeskVehicle, CarUIPlayableBehaviour, CarUITrackMixer>(
        kCarUITrack,
        {"turnLight", "throttle", "carBreak", "carBreakUI", "handBreak", "gear", "horn", "lookLeftRight", "clutch",
         "clutchUI", "speed", "RPM", "headlight"},
        std::vector<float>(13, 0.0f), {}, [](const animation::ClipInput& in) {
            CarUIPlayableBehaviour b;
            // Must follow the order of the names above, as values are matched by position alone.
            float* f[] = {&b.turnLight,     &b.throttle, &b.carBreak, &b.carBreakUI, &b.handBreak, &b.gear,     &b.horn,
                          &b.lookLeftRight, &b.clutch,   &b.clutchUI, &b.speed,      &b.RPM,       &b.headlight};
            for (std::size_t i = 0; i < 13; ++i) *f[i] = field(in, i);
            return b;
        }));
    types.add(makeType<IndexValue, IndexValueBehaviour, IndexValueMixer>(
        kIndexValueTrack, {"index", "value"}, {0, 0}, {},
        [](const animation::ClipInput& in) { return IndexValueBehaviour{field(in, 0), field(in, 1)}; }));
    types.add(makeType<EducationText, TextPlayableBehaviour, TextTrackMixer>(
        kTextTrack, {"aplha"}, {1}, {"text"}, [](const animation::ClipInput& in) {
            return TextPlayableBehaviour{in.texts.empty() ? std::string() : in.texts[0], field(in, 0)};
        }));
}

Connection forwardMarkers(animation::Director& director) {
    return director.markerReached.connect([](const animation::Marker& marker) {
        // Looked up for each marker, so the connection holds no pointer to a receiver that may go
        // with its scene.
        auto* receiver = TimelineMessageReceiver::Instance();
        if (!receiver) return;
        if (marker.name != "CarMovement") {
            // A bare marker keeps the type Count, which OnNotify drops, so other names start no
            // movement.
            receiver->OnNotify(MarkerBase{});
            return;
        }
        CarMoveMarker move;
        move.retroactive = marker.retroactive;
        move.emitOnce = marker.emitOnce;
        const auto& d = marker.data;
        if (d.contains("MoveDirection")) {
            const auto& dir = d["MoveDirection"];
            bool back = dir.is_string() ? dir.get<std::string>() == "Backward" : dir.get<int>() == 1;
            move.moveDirection = back ? CarMoveType::Backward : CarMoveType::Forward;
        }
        if (d.contains("Data") && d["Data"].is_number()) move.data = d["Data"].get<float>();
        receiver->OnNotify(move);
    });
}

}  // namespace vesk::timeline
