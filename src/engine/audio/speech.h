#pragma once
/// The examiner's and the instructor's voice: Mandarin speech made from a line's text. A line's clip is made on first
/// use, with its leading and trailing silence trimmed, and kept by its text. Lines that will be wanted at a moment
/// that cannot wait (an examiner's deductions) are prepared ahead on a worker of their own.
///
///     auto clip = audio::Speech::main().clip("向右打满方向盘");

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/clip.h"

namespace vesk::audio {

/// Writes what the voice would misread in characters: decimals ("1.5" as "一点五"), Latin letters ("C1" as "西一"),
/// multiples ("0.5x" as "零点五倍"), percentages and units ("km/h" as "公里每小时").
std::string normalizeForSpeech(std::string_view text);

/// Cuts the quiet from both ends of a clip: everything before the first and after the last sample louder than
/// `threshold`.
void trimSilence(Clip& clip, float threshold);

class Speech {
public:
    static constexpr int kCalmRate = 170;              ///< words a minute; unhurried, as an instructor speaks
    static constexpr float kSilenceThreshold = 0.01f;  ///< about -40 dB below full scale

    static Speech& main();

    /// The clip of a spoken line, made the first time and the same clip after. Without a voice, an empty clip.
    std::shared_ptr<const Clip> clip(std::string_view text);
    /// Makes a line's clip afresh. Safe to call from a worker thread.
    Clip synthesize(std::string_view text);
    /// Makes the clips of `lines` on a worker, those not made yet, in their order; `clip` then finds them kept. A
    /// line asked for meanwhile is made at once by the caller, as without preparing.
    void prepare(std::vector<std::string> lines);
    /// Waits until the prepared lines are made (tests, benchmarks).
    void finishPreparing();
    /// What the voice makes of a text, in its phoneme names with tone numbers ("x'iaN51_| j'iou51_|").
    std::string phonemes(std::string_view text);

    /// Whether the voice could be loaded.
    bool available();
    /// Forgets the kept clips.
    void clearCache();

    ~Speech();

private:
    bool ensureVoice();  // with voiceMutex_ held
    void prepareLines(std::stop_token stop);

    std::mutex voiceMutex_;  // the voice speaks one line at a time
    bool tried_ = false;
    bool ready_ = false;
    int sampleRate_ = 0;
    std::mutex cacheMutex_;  // the kept clips and the lines to prepare, never held while speaking
    std::unordered_map<std::string, std::shared_ptr<const Clip>> cache_;
    std::deque<std::string> toPrepare_;
    bool preparing_ = false;
    std::condition_variable prepared_;
    std::jthread worker_;
};

}  // namespace vesk::audio
