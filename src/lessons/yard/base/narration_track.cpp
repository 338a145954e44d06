/*
 * Turns the timeline's per-frame clip weights into speech: the registered track type's factory
 * makes a mixer, which compares each frame's heaviest clip with the last one it saw and acts only
 * on a change.
 */
#include "lessons/yard/base/narration_track.h"

#include "engine/core/log.h"
#include "foundation/audio/edu_audio.h"
#include "foundation/audio/start_end_audio.h"

namespace vesk::timeline {

namespace {

/// Speaks the heaviest clip's line when play enters that clip.
class NarrationMixer : public animation::TrackMixer {
public:
    void mix(const animation::TrackFrame& frame) override {
        int heaviest = animation::heaviestInput(frame.inputs);
        const animation::Clip* clip = heaviest < 0 ? nullptr : frame.inputs[static_cast<std::size_t>(heaviest)].clip;
        // If clip A stays heaviest for ten frames, only the first gets past here; a gap stores
        // null, so A, gap, A speaks A twice.
        if (clip == spoken_) return;
        // Stored before the checks below, so a clip without text or player is not retried while it
        // stays heaviest.
        spoken_ = clip;
        if (!clip) return;
        const auto& texts = frame.inputs[static_cast<std::size_t>(heaviest)].texts;
        if (texts.empty() || texts[0].empty()) return;
        auto* player = dynamic_cast<EduAudio*>(frame.bound.get());
        if (!player) return;
        player->Play(AudioClips::Spoken(texts[0]));
        // Reached only for a line already handed to the player.
        StartEndAudio::LineStarted()(texts[0]);
    }

private:
    const animation::Clip* spoken_ = nullptr;
};

}  // namespace

void registerNarrationTrack(animation::TrackTypes& types) {
    animation::TrackType type;
    type.name = kNarrationTrack;
    type.texts.push_back({"text", ""});
    // Each call makes a fresh mixer, so no two share `spoken_`.
    type.makeMixer = [](const animation::TrackType&) -> std::unique_ptr<animation::TrackMixer> {
        return std::make_unique<NarrationMixer>();
    };
    types.add(std::move(type));
}

}  // namespace vesk::timeline
