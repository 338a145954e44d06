/*
 * Keeps a clip's position as arithmetic on the main clock and makes an OpenAL source follow it
 * when there is one. The position is `offset_` plus the time since `anchor_` scaled by pitch, so
 * nothing is read back from the device. Changes of clip, state or position go through
 * `syncDevice`, which sets up the OpenAL source afresh; volume, pitch and loop are changed on it
 * in place, without a restart. While the state is Playing there is a clip, since `play` demands
 * one and `setClip` stops.
 */
#include "engine/audio/source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/al.h"
#include "engine/audio/mixer.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace vesk::audio {

namespace {
double now() {
    return Clock::main().time();
}
}  // namespace

Source::Source() : Source(Mixer::main()) {}

Source::Source(Mixer& mixer) : mixer_(&mixer) {
    mixer_->attach(this);
}

Source::~Source() {
    releaseDevice();
    if (mixer_) mixer_->detach(this);
}

void Source::setClip(std::shared_ptr<const Clip> clip) {
    clip_ = std::move(clip);
    state_ = State::Stopped;
    offset_ = 0;
    syncDevice();
}

void Source::play() {
    if (!clip_) {
        log::warn("a sound source was asked to play without a clip");
        return;
    }
    // Only a stopped source keeps its offset, which `setTime` may have set; a playing or paused
    // one starts again from 0.
    if (state_ != State::Stopped) offset_ = 0;
    state_ = State::Playing;
    anchor_ = now();
    syncDevice();
}

void Source::play(std::shared_ptr<const Clip> clip) {
    setClip(std::move(clip));
    play();
}

void Source::stop() {
    state_ = State::Stopped;
    offset_ = 0;
    syncDevice();
}

void Source::pause() {
    if (!isPlaying()) return;
    // The time is read before the state changes, because outside Playing `time` just returns the
    // old `offset_`.
    offset_ = time();
    state_ = State::Paused;
    syncDevice();
}

void Source::resume() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    anchor_ = now();
    syncDevice();
}

bool Source::isPlaying() const {
    return state_ == State::Playing && !reachedEnd();
}

void Source::setLoop(bool loop) {
    if (loop == loop_) return;
    rebase();
    loop_ = loop;
    if (!device_) return;
    mixer_->bind();
    alSourcei(device_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
}

void Source::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!device_) return;
    mixer_->bind();
    alSourcef(device_, AL_GAIN, volume_);
}

void Source::setPitch(float pitch) {
    rebase();
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
    if (!device_) return;
    mixer_->bind();
    alSourcef(device_, AL_PITCH, pitch_);
}

double Source::elapsed() const {
    if (state_ != State::Playing) return offset_;
    return offset_ + std::max(0.0, now() - anchor_) * pitch_;
}

// Called before pitch or loop changes, so that the new value applies only from now on. Without it,
// going from pitch 1 to 2 after 2 s would move the position from 2 to 4. A clip at its end is held
// at its full length, since `time` gives 0 there and the clip would start over instead of
// finishing.
void Source::rebase() {
    if (state_ != State::Playing) return;
    offset_ = reachedEnd() ? clip_->length() : time();
    anchor_ = now();
}

bool Source::reachedEnd() const {
    return !loop_ && (!clip_ || elapsed() >= clip_->length() - kEndTolerance);
}

double Source::time() const {
    if (!clip_) return 0;
    if (state_ != State::Playing) return offset_;
    double length = clip_->length();
    double t = elapsed();
    // Five seconds into a looping 2 s clip this gives 1, so turning the loop off then plays just
    // the last second.
    if (loop_) return length > 0 ? std::fmod(t, length) : 0.0;
    return reachedEnd() ? 0.0 : t;
}

void Source::setTime(double seconds) {
    double length = clip_ ? clip_->length() : 0.0;
    offset_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0, length) : 0.0;
    anchor_ = now();
    syncDevice();
}

bool Source::finishIfEnded() {
    if (state_ != State::Playing || !reachedEnd()) return false;
    state_ = State::Stopped;
    offset_ = 0;
    syncDevice();
    return true;
}

void Source::syncDevice() {
    if (!mixer_ || !mixer_->hasDevice()) return;
    mixer_->bind();
    if (!device_) {
        alGetError();  // forget an earlier error, so that the check below is about this call
        alGenSources(1, &device_);
        if (alGetError() != AL_NO_ERROR) {
            device_ = 0;
            return;
        }
        // Every sound is heard as it is, from the listener's own position.
        alSourcei(device_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(device_, AL_POSITION, 0, 0, 0);
        alSourcef(device_, AL_ROLLOFF_FACTOR, 0);
    }
    // OpenAL does not accept a new buffer on a source that is playing or paused, so it is stopped
    // first.
    alSourceStop(device_);
    alSourcef(device_, AL_GAIN, volume_);
    alSourcef(device_, AL_PITCH, pitch_);
    alSourcei(device_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    // A stopped source gets buffer 0, which detaches the clip's buffer so that the mixer can
    // delete it.
    unsigned buffer = clip_ && state_ != State::Stopped ? mixer_->bufferFor(clip_) : 0;
    alSourcei(device_, AL_BUFFER, static_cast<ALint>(buffer));
    if (state_ == State::Playing && buffer && !reachedEnd()) {
        // Playback joins at the clock's position, for example sample 22050 for 0.5 s at 44100 Hz.
        // This is how a source picks up midway when a device opens.
        auto sample = static_cast<ALint>(std::floor(time() * clip_->sampleRate));
        alSourcei(device_, AL_SAMPLE_OFFSET, sample);
        alSourcePlay(device_);
    }
}

// A nonzero `device_` implies a live mixer, because `Mixer::close` releases every attached source
// before the mixer goes.
void Source::releaseDevice() {
    if (!device_) return;
    mixer_->bind();
    alSourceStop(device_);
    alSourcei(device_, AL_BUFFER, 0);
    alDeleteSources(1, &device_);
    device_ = 0;
}

void Source::deviceOpened() {
    syncDevice();
}

}  // namespace vesk::audio
