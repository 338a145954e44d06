#pragma once
/// Where the players' clips come from. A sound by path ("Audio/laba") is the recording "audio/laba.wav" of the asset
/// folder when there is one, and otherwise the effect synthesised under that path. A spoken line is its own text: the
/// recording "audio/<text>.wav" when there is one, and otherwise the voice's reading of it with its silence trimmed.
/// Clips are made on first use and kept.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.h"
#include "foundation/data/asset_ref.h"

namespace vesk {

using AudioClip = std::shared_ptr<const audio::Clip>;

class AudioClips {
public:
    /// The sound at a packaged path; null when there is neither a recording nor an effect of that name.
    static AudioClip Sound(std::string_view path);
    /// The clip of a spoken line; null for an empty text, or when there is no recording and no voice.
    static AudioClip Spoken(std::string_view text);
    /// The clip an announcement of the data files refers to; null for an empty reference.
    static AudioClip Spoken(const AssetRef& line) { return Spoken(line.key); }
    /// Makes ready, on a worker, the voice's clips of lines that will be wanted at a moment that cannot wait for them
    /// (an examiner's deductions), so that `Spoken` finds them made. Lines with a recording need nothing.
    static void Prepare(const std::vector<AssetRef>& lines);
    /// Forgets the kept clips, so that the next use looks again (tests, a changed asset folder).
    static void Clear();

    /// The file under the asset folder that would record `key`, or empty for a key that may not name a file there.
    static std::string RecordingPath(std::string_view key);
};

}  // namespace vesk
