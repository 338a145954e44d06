/*
 * Checks WAV encoding and decoding, first by round trips in memory and on disk, then with a file
 * built byte by byte. That file covers what the round trips of mono clips do not: two channels,
 * 24-bit samples and an unknown chunk. The last test cuts it short or changes single bytes, so its
 * offsets depend on the exact layout in stereo24().
 */
#include "engine/audio/clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>

namespace vesk::audio {
namespace {

// 441 samples of a sine at 22050 Hz, which is 0.02 seconds. The peak of 0.9 stays clear of full
// scale, so 16-bit encoding need not clip.
Clip ramp() {
    Clip c{"ramp", 22050, {}};
    for (int i = 0; i < 441; ++i) c.samples.push_back(std::sin(i * 0.05f) * 0.9f);
    return c;
}

TEST(ClipTest, WavRoundTripsIn16BitAndFloat) {
    auto original = ramp();
    for (auto format : {WavFormat::Pcm16, WavFormat::Float32}) {
        auto back = decodeWav(encodeWav(original, format), "ramp");
        ASSERT_TRUE(back);
        EXPECT_EQ(back->sampleRate, 22050);
        ASSERT_EQ(back->samples.size(), original.samples.size());
        // Rounding to 16 bits may move a sample by half a step of 1/32768; floats must come back
        // exactly.
        float tolerance = format == WavFormat::Pcm16 ? 0.5f / 32768 : 0.0f;
        for (std::size_t i = 0; i < original.samples.size(); ++i)
            ASSERT_NEAR(back->samples[i], original.samples[i], tolerance) << i;
        EXPECT_NEAR(back->length(), 0.02, 1e-9);
    }
}

TEST(ClipTest, ReadsAFileWrittenToDisk) {
    auto path = std::filesystem::temp_directory_path() / "vesk_clip_test.wav";
    ASSERT_TRUE(writeWav(path, ramp()));
    auto back = readWav(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(back);
    // The name comes from the file name without its extension.
    EXPECT_EQ(back->name, "vesk_clip_test");
    EXPECT_EQ(back->samples.size(), 441u);
}

/// A stereo 24-bit file with an odd-sized chunk before its format, as other tools write them.
std::vector<std::byte> stereo24() {
    // Numbers are little-endian: 0x80, 0xBB is 0xBB80, or 48000 Hz. A 24-bit sample of 0, 0, 0x40
    // is 0x400000, and divided by 0x800000 gives 0.5. The 12 data bytes are two frames of two
    // 3-byte samples. The RIFF size and the byte rate are left at 0, and the file must decode all
    // the same.
    std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'L', 'I', 'S', 'T', 3, 0, 0, 0,
                                   'x', 'y', 'z', 0,  // padded
                                   'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 2, 0, 0x80, 0xBB, 0, 0, 0, 0, 0, 0, 6, 0, 24,
                                   0, 'd', 'a', 't', 'a', 12, 0, 0, 0,
                                   // frame 1: left +0.5, right -0.5; frame 2: both +0.25
                                   0, 0, 0x40, 0, 0, 0xC0, 0, 0, 0x20, 0, 0, 0x20};
    std::vector<std::byte> out;
    for (auto v : b) out.push_back(std::byte{v});
    return out;
}

TEST(ClipTest, MixesChannelsDownAndSkipsUnknownChunks) {
    auto clip = decodeWav(stereo24());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate, 48000);
    ASSERT_EQ(clip->samples.size(), 2u);
    // The channels are averaged: (0.5 - 0.5) / 2 is 0, and (0.25 + 0.25) / 2 is 0.25.
    EXPECT_NEAR(clip->samples[0], 0.0f, 1e-6);
    EXPECT_NEAR(clip->samples[1], 0.25f, 1e-6);
}

TEST(ClipTest, RejectsWhatIsNotASoundFileWithoutReadingPastIt) {
    auto good = stereo24();
    // `n` may not exceed the 68 bytes of the file.
    auto cut = [&](std::size_t n) { return std::vector<std::byte>(good.begin(), good.begin() + n); };
    auto withByte = [&](std::size_t at, std::uint8_t v) {
        auto b = good;
        b[at] = std::byte{v};
        return b;
    };
    struct Case {
        const char* what;
        std::vector<std::byte> bytes;
    };
    // Offsets into stereo24(): the format chunk starts at 24, its sample format is at 32, the
    // channel count at 34 and the bits per sample at 46. The data chunk starts at 48, so a cut
    // there removes it whole.
    Case cases[] = {
        {"empty", {}},
        {"header only", cut(12)},
        {"cut inside the format", cut(30)},
        {"no data chunk", cut(48)},
        {"not RIFF", withByte(0, 'X')},
        {"compressed samples", withByte(32, 2)},
        {"no channels", withByte(34, 0)},
        {"odd sample size", withByte(46, 12)},
    };
    for (const auto& c : cases) EXPECT_FALSE(decodeWav(c.bytes)) << c.what;

    // A data chunk that claims more than the file holds gives what is there.
    auto longer = withByte(52, 0xFF);
    // The size at 52 now says 255, but 12 bytes follow, which still make two frames.
    auto clip = decodeWav(longer);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples.size(), 2u);
}

}  // namespace
}  // namespace vesk::audio
