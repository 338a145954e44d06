/*
 * Turns text into sound clips with espeak-ng: the text is normalized, spoken into a vector of
 * floats through a callback, trimmed, and kept under its original wording. Two mutexes split the
 * work. `voiceMutex_` covers the engine and its one-time start, `cacheMutex_` the kept clips and
 * the queue, and speaking happens with `cacheMutex_` released so that lookups need not wait for
 * it. A single worker takes queued lines from the front, and `preparing_` tells whether it is
 * running.
 */
#include "engine/audio/speech.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"

namespace vesk::audio {

namespace {

/// Reads Chinese as Chinese; the plain Mandarin voice reads it with English letter names.
constexpr const char* kVoice = "cmn-latn-pinyin";
// Maps 16-bit samples to -1 up to just under 1: -16384 becomes -0.5.
constexpr float kPcm16 = 32768.0f;

// Called by the engine with each block of samples; `user_data` is the vector that `synthesize`
// passed in. Returning 0 lets the synthesis go on.
int collect(short* wav, int count, espeak_EVENT* events) {
    if (!wav || count <= 0 || !events) return 0;
    auto* out = static_cast<std::vector<float>*>(events->user_data);
    for (int i = 0; i < count; ++i) out->push_back(wav[i] / kPcm16);
    return 0;
}

}  // namespace

void trimSilence(Clip& clip, float threshold) {
    auto loud = [threshold](float s) { return std::abs(s) > threshold; };
    auto first = std::find_if(clip.samples.begin(), clip.samples.end(), loud);
    if (first == clip.samples.end()) {
        clip.samples.clear();
        return;
    }
    // `base()` lies one past the last loud sample, so that sample is kept. With a threshold of
    // 0.01, {0, 0.5, 0, 0.2, 0} becomes {0.5, 0, 0.2}; quiet in the middle stays.
    auto last = std::find_if(clip.samples.rbegin(), clip.samples.rend(), loud).base();
    // Built as a separate vector, because both iterators point into the one being replaced.
    clip.samples = std::vector<float>(first, last);
}

Speech& Speech::main() {
    static Speech instance;
    return instance;
}

bool Speech::ensureVoice() {
    if (tried_) return ready_;
    // Set before the attempt, so a failed start is logged once and later calls just return false.
    tried_ = true;
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    if (espeak_ng_Initialize(&context) != ENS_OK) {
        espeak_ng_ClearErrorContext(&context);
        log::error("speech cannot start: its voice data is missing");
        return false;
    }
    // Synchronous output makes `espeak_Synth` return only after the callback has had all its
    // samples, so `synthesize` can hand it a local vector.
    if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK ||
        espeak_ng_SetVoiceByName(kVoice) != ENS_OK) {
        log::error("speech cannot start: no voice {}", kVoice);
        return false;
    }
    espeak_SetSynthCallback(collect);
    espeak_ng_SetParameter(espeakRATE, kCalmRate, 0);
    sampleRate_ = espeak_ng_GetSampleRate();
    ready_ = sampleRate_ > 0;
    return ready_;
}

bool Speech::available() {
    std::lock_guard lock(voiceMutex_);
    return ensureVoice();
}

Clip Speech::synthesize(std::string_view text) {
    std::string spoken = normalizeForSpeech(text);
    std::lock_guard lock(voiceMutex_);
    Clip clip{std::string(text), sampleRate_, {}};
    if (!ensureVoice() || spoken.empty()) return clip;
    // On the first call the rate read above was still 0, since the voice starts in `ensureVoice`.
    clip.sampleRate = sampleRate_;
    std::vector<float> samples;
    auto status =
        espeak_Synth(spoken.c_str(), spoken.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &samples);
    if (status != EE_OK) {
        log::error("speech failed for \"{}\"", text);
        return clip;
    }
    clip.samples = std::move(samples);
    trimSilence(clip, kSilenceThreshold);
    return clip;
}

std::shared_ptr<const Clip> Speech::clip(std::string_view text) {
    std::string key(text);
    {
        std::lock_guard lock(cacheMutex_);
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    }
    auto made = std::make_shared<const Clip>(synthesize(text));
    std::lock_guard lock(cacheMutex_);
    // Two threads may have made the same line at once; the first clip stored wins and both callers
    // get that one.
    return cache_.try_emplace(std::move(key), std::move(made)).first->second;
}

void Speech::prepare(std::vector<std::string> lines) {
    std::lock_guard lock(cacheMutex_);
    for (auto& line : lines) {
        if (!line.empty() && !cache_.contains(line)) toPrepare_.push_back(std::move(line));
    }
    // A running worker checks the queue again under this lock, so it will find the lines just
    // added.
    if (preparing_ || toPrepare_.empty()) return;
    preparing_ = true;
    // The last worker has left its loop (it clears `preparing_` on its way out); joining it waits for no line.
    worker_ = std::jthread([this](std::stop_token stop) { prepareLines(stop); });
}

void Speech::prepareLines(std::stop_token stop) {
    std::unique_lock lock(cacheMutex_);
    while (!toPrepare_.empty() && !stop.stop_requested()) {
        std::string line = std::move(toPrepare_.front());
        toPrepare_.pop_front();
        // `clip` may have made the line since it was queued, or it was queued twice.
        if (cache_.contains(line)) continue;
        lock.unlock();
        auto made = std::make_shared<const Clip>(synthesize(line));
        lock.lock();
        cache_.try_emplace(std::move(line), std::move(made));
    }
    // Cleared with the lock held, so `prepare` sees either a worker that will still take its lines
    // or none at all.
    preparing_ = false;
    prepared_.notify_all();
}

void Speech::finishPreparing() {
    std::unique_lock lock(cacheMutex_);
    prepared_.wait(lock, [&] { return !preparing_; });
}

Speech::~Speech() {
    if (worker_.joinable()) {
        // The worker finishes the line in hand before it sees the stop; lines still queued are
        // dropped.
        worker_.request_stop();
        worker_.join();
    }
}

std::string Speech::phonemes(std::string_view text) {
    std::string spoken = normalizeForSpeech(text);
    std::lock_guard lock(voiceMutex_);
    if (!ensureVoice()) return {};
    std::string result;
    const void* at = spoken.c_str();
    // Each call handles one clause and moves `at` past it, setting it to null at the end of the
    // text.
    while (at) {
        const char* clause = espeak_TextToPhonemes(&at, espeakCHARS_UTF8, 0);
        if (!clause) break;
        if (!result.empty() && *clause) result += ' ';
        result += clause;
    }
    return result;
}

// Clips already handed out live on through their shared pointers, and the queue of lines to
// prepare is left as it is.
void Speech::clearCache() {
    std::lock_guard lock(cacheMutex_);
    cache_.clear();
}

}  // namespace vesk::audio
