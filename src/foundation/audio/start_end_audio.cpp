/*
 * Speaks a clip at once when the source is idle, and otherwise appends it to a list from which
 * update takes the oldest once the source is silent. Both ways go through playNow, which sets the
 * volume and raises LineStarted.
 */
#include "foundation/audio/start_end_audio.h"

#include "foundation/settings/local_data.h"

namespace vesk {

audio::Source& StartEndAudio::source() {
    if (!audioSourceInner) audioSourceInner = std::make_unique<audio::Source>();
    return *audioSourceInner;
}

void StartEndAudio::Play(AudioClip clip) {
    if (!LocalData::Instance().BobaoOpened() || !clip) return;
    if (source().isPlaying()) {
        if (clipsToPlay.capacity() == 0) clipsToPlay.reserve(kExpectedQueue);
        clipsToPlay.push_back(std::move(clip));
        return;
    }
    playNow(std::move(clip));
}

void StartEndAudio::playNow(AudioClip clip) {
    auto& s = source();
    // Copied first, because the clip is moved into the source before the signal needs its name.
    std::string line = clip->name;
    s.setClip(std::move(clip));
    s.setLoop(false);
    s.setVolume(LocalData::Instance().BobaoVolume());
    s.play();
    LineStarted()(line);
}

void StartEndAudio::Stop() {
    if (audioSourceInner && audioSourceInner->isPlaying()) audioSourceInner->stop();
    clipsToPlay.clear();
}

void StartEndAudio::update() {
    if (clipsToPlay.empty() || !audioSourceInner || audioSourceInner->isPlaying()) return;
    AudioClip next = std::move(clipsToPlay.front());
    clipsToPlay.erase(clipsToPlay.begin());
    playNow(std::move(next));
}

}  // namespace vesk
