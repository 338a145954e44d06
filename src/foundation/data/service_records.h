#pragma once
/// Plain records that the settings store keeps for the online services.

#include <chrono>
#include <cstdint>

namespace vesk {

/// Whether and when the learner was asked to rate the app.
struct RatingRecord {
    bool rated = false;                                ///< the learner chose to rate or sent feedback
    std::int32_t times = 0;                            ///< how often the prompt was shown
    std::chrono::system_clock::time_point lastTime{};  ///< the last prompt
};

/// The state of one exam site's downloaded content.
enum class DownloadStatus : std::int32_t {
    NotStarted = 0,       ///< nothing begun, or the last digest check failed
    Downlaoding = 1,      ///< started and not finished; a partial file may exist
    FileVerfication = 2,  ///< every byte arrived; the digest check has not reported yet
    Finished = 3,         ///< passed the digest check, or no digest was at hand
};

}  // namespace vesk
