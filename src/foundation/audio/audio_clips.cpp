/*
 * Finds the clip for a sound path or a spoken line and keeps it by key. A recording in the asset
 * store comes first; failing that, Sound() synthesizes an effect and Spoken() asks the speech
 * engine. Both share one map, so a key used by both gives whichever clip was made first. Prepare()
 * hands the speech engine in advance the lines that would need it.
 */
#include "foundation/audio/audio_clips.h"

#include <filesystem>
#include <map>

#include "engine/assets/asset_store.h"
#include "engine/audio/effects.h"
#include "engine/audio/speech.h"
#include "engine/core/log.h"

namespace vesk {

namespace {

constexpr std::string_view kSoundFolder = "Audio/";  // packaged sounds are addressed under it
constexpr std::string_view kRecordingFolder = "audio/";
constexpr std::string_view kRecordingExtension = ".wav";

std::map<std::string, AudioClip, std::less<>>& kept() {
    static std::map<std::string, AudioClip, std::less<>> clips;
    return clips;
}

assets::AssetStore* assetStore() {
    try {
        return &assets::AssetStore::main();
    } catch (const std::logic_error&) {
        return nullptr;  // no asset folder: nothing is recorded
    }
}

AudioClip recording(std::string_view key) {
    auto path = AudioClips::RecordingPath(key);
    auto* store = assetStore();
    if (path.empty() || !store || !store->exists(path)) return nullptr;
    auto clip = audio::decodeWav(store->readBytes(path), std::string(key));
    if (!clip) return nullptr;  // decodeWav said why
    return std::make_shared<const audio::Clip>(std::move(*clip));
}

template <class Make>
AudioClip keptOr(std::string_view key, Make make) {
    auto& clips = kept();
    if (auto it = clips.find(key); it != clips.end()) return it->second;
    auto clip = make();
    // A null result is kept as well, so a key that failed is not tried again until Clear().
    clips.emplace(std::string(key), clip);
    return clip;
}

}  // namespace

std::string AudioClips::RecordingPath(std::string_view key) {
    // Removed before the checks, so that they judge what is left: "Audio/click" gives
    // "audio/click.wav", while "Audio//click" leaves a rooted path and gives an empty result.
    if (key.starts_with(kSoundFolder)) key.remove_prefix(kSoundFolder.size());
    if (key.empty() || key.find('\0') != std::string_view::npos) return {};
    std::filesystem::path relative{std::string(key)};
    // A key names a file inside the recordings, never one beside or above them.
    if (relative.is_absolute()) return {};
    // Compares whole path components, so a name such as "a..b" passes.
    for (const auto& part : relative)
        if (part == ".." || part == ".") return {};
    return std::string(kRecordingFolder) + std::string(key) + std::string(kRecordingExtension);
}

AudioClip AudioClips::Sound(std::string_view path) {
    return keptOr(path, [&]() -> AudioClip {
        if (auto recorded = recording(path)) return recorded;
        if (auto made = audio::synthesizeEffect(path)) return std::make_shared<const audio::Clip>(std::move(*made));
        return nullptr;
    });
}

AudioClip AudioClips::Spoken(std::string_view text) {
    if (text.empty()) return nullptr;
    return keptOr(text, [&]() -> AudioClip {
        if (auto recorded = recording(text)) return recorded;
        auto spoken = audio::Speech::main().clip(text);
        if (!spoken || spoken->samples.empty()) {
            log::warn("no voice to speak \"{}\"", text);
            return nullptr;
        }
        return spoken;
    });
}

void AudioClips::Prepare(const std::vector<AssetRef>& lines) {
    auto* store = assetStore();
    auto& clips = kept();
    std::vector<std::string> spoken;
    for (const AssetRef& line : lines) {
        // A key kept as null counts as present here and is passed over too.
        if (!line.isSet() || clips.contains(line.key)) continue;
        auto path = RecordingPath(line.key);
        if (!path.empty() && store && store->exists(path)) continue;
        spoken.push_back(line.key);
    }
    audio::Speech::main().prepare(std::move(spoken));
}

void AudioClips::Clear() {
    // Clips are shared, so one still held elsewhere, such as in a player's queue, outlives this.
    kept().clear();
}

}  // namespace vesk
