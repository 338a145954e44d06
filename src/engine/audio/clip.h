#pragma once
/// A sound in memory: mono samples at a sample rate. Spoken lines, synthesised effects and recordings all become
/// clips; a recording is read from, and a clip written to, a RIFF WAVE file.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vesk::audio {

constexpr int kCdRate = 44100;  ///< samples a second; effects are made at this rate

struct Clip {
    std::string name;
    int sampleRate = kCdRate;    ///< samples a second
    std::vector<float> samples;  ///< mono, -1..1

    /// s
    double length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
    /// The largest magnitude of any sample, 0..1 for a clip that does not clip.
    float peak() const;
};

/// How samples are stored in a written file.
enum class WavFormat { Pcm16, Float32 };

/// Reads a WAVE file of 8-, 16-, 24- or 32-bit PCM or 32-bit float samples; several channels are mixed down to one.
/// A file that is not such a file gives nothing, with a warning that says why.
std::optional<Clip> decodeWav(std::span<const std::byte> bytes, std::string name = {});
std::optional<Clip> readWav(const std::filesystem::path& path);

std::vector<std::byte> encodeWav(const Clip& clip, WavFormat format = WavFormat::Pcm16);
/// Returns false, with a warning, when the file cannot be written.
bool writeWav(const std::filesystem::path& path, const Clip& clip, WavFormat format = WavFormat::Pcm16);

}  // namespace vesk::audio
