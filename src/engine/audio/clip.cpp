/*
 * Converts between WAVE bytes and clips of mono float samples. Decoding walks the chunks to
 * collect the format and the data span, checks them once the walk is over, and only then averages
 * the channels of each frame into one sample. Refused input is logged and gives an empty optional.
 * Encoding writes a single channel as 16-bit or float samples, and the two path-based functions
 * add file access around this.
 */
#include "engine/audio/clip.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace vesk::audio {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kFmtSize = 16;         ///< bytes of the basic format chunk
constexpr std::size_t kExtensibleSize = 40;  ///< bytes of a format chunk that names its sub-format
constexpr std::size_t kSubFormatOffset = 24;
constexpr int kMaxChannels = 64;
constexpr float kPcm16Scale = 32768.0f;

// Joins the bytes lowest first, so the result does not depend on the machine's byte order. The
// caller must have checked that four bytes exist at `at`.
std::uint32_t readU32(std::span<const std::byte> b, std::size_t at) {
    return std::to_integer<std::uint32_t>(b[at]) | std::to_integer<std::uint32_t>(b[at + 1]) << 8 |
           std::to_integer<std::uint32_t>(b[at + 2]) << 16 | std::to_integer<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t readU16(std::span<const std::byte> b, std::size_t at) {
    return static_cast<std::uint16_t>(std::to_integer<std::uint16_t>(b[at]) | std::to_integer<std::uint16_t>(b[at + 1])
                                                                                  << 8);
}
bool tagIs(std::span<const std::byte> b, std::size_t at, const char (&tag)[5]) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

/// One sample of `bits` at `at`, as -1..1.
float sampleAt(std::span<const std::byte> b, std::size_t at, int bits, bool isFloat) {
    // Float samples come back as stored, possibly NaN or beyond 1; decodeWav deals with that after
    // mixing.
    if (isFloat) return std::bit_cast<float>(readU32(b, at));
    switch (bits) {
        // 8-bit samples are unsigned with silence at 128: 0 becomes -1 and 255 becomes about
        // 0.992.
        case 8: return (std::to_integer<int>(b[at]) - 128) / 128.0f;
        case 16: return static_cast<std::int16_t>(readU16(b, at)) / 32768.0f;
        case 24: {
            auto v = static_cast<std::int32_t>(readU16(b, at) | std::to_integer<std::uint32_t>(b[at + 2]) << 16);
            // Extends the sign from 24 to 32 bits: 0xFFFFFF is 16777215, and minus 16777216 it
            // becomes -1.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: return static_cast<float>(static_cast<std::int32_t>(readU32(b, at))) / 2147483648.0f;
    }
}

std::optional<Clip> reject(const std::string& name, const char* why) {
    log::warn("cannot read sound {}: {}", name.empty() ? "(unnamed)" : name, why);
    return std::nullopt;
}

void putU32(std::vector<std::byte>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(v >> (8 * i)));
}
void putU16(std::vector<std::byte>& out, std::uint16_t v) {
    out.push_back(static_cast<std::byte>(v));
    out.push_back(static_cast<std::byte>(v >> 8));
}
void putTag(std::vector<std::byte>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(tag[i]));
}

}  // namespace

float Clip::peak() const {
    float p = 0;
    for (float s : samples) p = std::max(p, std::abs(s));
    return p;
}

std::optional<Clip> decodeWav(std::span<const std::byte> bytes, std::string name) {
    // The length test comes first because the tag comparisons read up to byte 12 unchecked.
    if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE"))
        return reject(name, "not a RIFF WAVE file");
    int channels = 0, bits = 0, rate = 0;
    bool isFloat = false, haveFormat = false;
    std::span<const std::byte> data;
    bool haveData = false;
    std::size_t at = 12;
    // Relies on `at` never passing the end, since the unsigned subtraction would wrap to a huge
    // number; the check at the loop's end keeps this true.
    while (bytes.size() - at >= 8) {
        std::size_t size = readU32(bytes, at + 4);
        std::size_t body = at + 8;
        std::size_t available = bytes.size() - body;
        if (tagIs(bytes, at, "fmt ")) {
            if (size < kFmtSize || size > available) return reject(name, "short format chunk");
            auto tag = readU16(bytes, body);
            channels = readU16(bytes, body + 2);
            // Capped so that a huge rate does not turn negative in the cast.
            rate = static_cast<int>(std::min<std::uint32_t>(readU32(bytes, body + 4), INT32_MAX));
            bits = readU16(bytes, body + 14);
            // An extensible format keeps its real tag at the start of the sub-format. If the chunk
            // is too short for one, the tag stays extensible and is refused below.
            if (tag == kFormatExtensible && size >= kExtensibleSize) tag = readU16(bytes, body + kSubFormatOffset);
            if (tag != kFormatPcm && tag != kFormatFloat) return reject(name, "samples are neither PCM nor float");
            isFloat = tag == kFormatFloat;
            haveFormat = true;
        } else if (tagIs(bytes, at, "data")) {
            // A writer that did not know the length leaves it too large; take what is there.
            data = bytes.subspan(body, std::min(size, available));
            haveData = true;
        }
        // A chunk cut off by the end of the file is the last one that can be read, so the walk
        // ends before stepping past it.
        if (size > available) break;
        // With a body at 20 and a size of 5, the next chunk starts at 26.
        at = body + size + (size & 1);  // chunks are padded to an even length
        if (at > bytes.size()) break;
    }
    if (!haveFormat) return reject(name, "no format chunk");
    if (!haveData) return reject(name, "no data chunk");
    if (channels < 1 || channels > kMaxChannels) return reject(name, "unsupported channel count");
    if (rate < 1) return reject(name, "no sample rate");
    // Together with the channel check this keeps frameBytes above zero for the division below.
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return reject(name, "unsupported sample size");

    std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
    // A partial frame at the end is dropped: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2
    // frames.
    std::size_t frames = data.size() / frameBytes;
    Clip clip{std::move(name), rate, {}};
    clip.samples.resize(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += sampleAt(data, f * frameBytes + c * (bits / 8), bits, isFloat);
        float mono = sum / channels;
        // Clamping would let NaN through, so a frame whose mix is not finite becomes silence; one
        // such channel is enough to silence the frame.
        clip.samples[f] = std::isfinite(mono) ? std::clamp(mono, -1.0f, 1.0f) : 0.0f;
    }
    return clip;
}

std::optional<Clip> readWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return reject(path.string(), "cannot open the file");
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The clip is named after the file without folder or extension: "sounds/hit.wav" gives "hit".
    return decodeWav(std::as_bytes(std::span(raw)), path.stem().string());
}

std::vector<std::byte> encodeWav(const Clip& clip, WavFormat format) {
    bool isFloat = format == WavFormat::Float32;
    std::uint16_t bytesPerSample = isFloat ? 4 : 2;
    auto dataSize = static_cast<std::uint32_t>(clip.samples.size() * bytesPerSample);
    auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    std::vector<std::byte> out;
    out.reserve(44 + dataSize);
    putTag(out, "RIFF");
    // This size leaves out the tag and the size field themselves, hence 36 of the 44 header bytes.
    // Samples take 2 or 4 bytes, so the data length is even and needs no padding.
    putU32(out, 36 + dataSize);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, kFmtSize);
    putU16(out, isFloat ? kFormatFloat : kFormatPcm);
    putU16(out, 1);
    putU32(out, rate);
    // With one channel a frame is one sample, so the byte rate and the frame size both follow from
    // bytesPerSample.
    putU32(out, rate * bytesPerSample);
    putU16(out, bytesPerSample);
    putU16(out, static_cast<std::uint16_t>(bytesPerSample * 8));
    putTag(out, "data");
    putU32(out, dataSize);
    for (float s : clip.samples) {
        float v = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // For 16 bits, 0.5 becomes 16384 and decodes to 0.5 again. 1.0 scales to 32768, one more
        // than fits, and is held at 32767, while -1.0 fits exactly.
        if (isFloat)
            putU32(out, std::bit_cast<std::uint32_t>(v));
        else
            putU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(
                            std::clamp<long>(std::lround(v * kPcm16Scale), INT16_MIN, INT16_MAX))));
    }
    return out;
}

bool writeWav(const std::filesystem::path& path, const Clip& clip, WavFormat format) {
    auto bytes = encodeWav(clip, format);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state and makes the write do nothing, so
    // this one test covers both.
    if (!out) {
        log::warn("cannot write sound {}", path.string());
        return false;
    }
    return true;
}

}  // namespace vesk::audio
