/*
 * Decodes small pictures held in memory, writes and reads PNG files, and feeds the decoder damaged
 * input. A result carries an image of four bytes per pixel or an error text, and ok() tells which.
 * The tests that touch the disk share a fixture with a temporary folder per test. The last one
 * follows the cache through hits, eviction and a failed read, comparing pointers to tell a kept
 * picture from a newly decoded one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ui/image/image_loader.h"

namespace vesk::image {
namespace {

// A gauge face: a radial gradient disc on a transparent square, with a needle path.
constexpr std::string_view kGaugeSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
  <defs><radialGradient id="face"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#2A82E4"/></radialGradient></defs>
  <circle cx="10" cy="10" r="9" fill="url(#face)"/>
  <path d="M22 18 L38 2 L36 1 Z" fill="#E5484D"/>
</svg>)svg";

// An 8 by 4 JPEG of the theme's red.
constexpr std::uint8_t kRedJpeg[] = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01,
    0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x03, 0x02, 0x02, 0x03, 0x02, 0x02, 0x03, 0x03, 0x03, 0x03, 0x04,
    0x03, 0x03, 0x04, 0x05, 0x08, 0x05, 0x05, 0x04, 0x04, 0x05, 0x0a, 0x07, 0x07, 0x06, 0x08, 0x0c, 0x0a, 0x0c,
    0x0c, 0x0b, 0x0a, 0x0b, 0x0b, 0x0d, 0x0e, 0x12, 0x10, 0x0d, 0x0e, 0x11, 0x0e, 0x0b, 0x0b, 0x10, 0x16, 0x10,
    0x11, 0x13, 0x14, 0x15, 0x15, 0x15, 0x0c, 0x0f, 0x17, 0x18, 0x16, 0x14, 0x18, 0x12, 0x14, 0x15, 0x14, 0xff,
    0xdb, 0x00, 0x43, 0x01, 0x03, 0x04, 0x04, 0x05, 0x04, 0x05, 0x09, 0x05, 0x05, 0x09, 0x14, 0x0d, 0x0b, 0x0d,
    0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
    0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
    0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0xff, 0xc0, 0x00, 0x11,
    0x08, 0x00, 0x04, 0x00, 0x08, 0x03, 0x01, 0x11, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xff, 0xc4, 0x00,
    0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x05, 0xff, 0xc4, 0x00, 0x14, 0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xc4, 0x00, 0x15, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x08, 0xff, 0xc4, 0x00, 0x14, 0x11, 0x01, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xda, 0x00, 0x0c,
    0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0x28, 0x7e, 0xb4, 0x1f, 0xff, 0xd9};

// A view, not a copy: the text must outlive the span.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Counts pixels whose alpha, the fourth byte of each, is above zero, so partly covered edge pixels
// count as well.
int opaquePixels(const render::Image& image) {
    int count = 0;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) count += image.pixels[i] > 0;
    return count;
}

class ImageFiles : public ::testing::Test {
protected:
    std::filesystem::path folder;
    void SetUp() override {
        // The running test's name keeps tests apart when they run at the same time.
        folder = std::filesystem::temp_directory_path() /
                 ("vesk-images-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path write(const std::string& name, std::string_view bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the path is returned. Binary mode keeps newline bytes from being translated on
        // Windows.
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    }
};

TEST(ImageLoader, DrawsAnSvgAtTheSizeAsked) {
    // Pairs of size asked and size made, for a picture of 40 by 20. For {200, 0} the scale is 200
    // / 40 = 5, giving a height of 100; for {80, 80} the smaller of 2 and 4 wins, giving 80 by 40.
    const std::pair<PictureSize, PictureSize> cases[] = {
        {{80, 40}, {80, 40}},   {{400, 200}, {400, 200}},
        {{200, 0}, {200, 100}},  // one side given: the picture keeps its proportions
        {{0, 0}, {40, 20}},      // none: its own size
        {{80, 80}, {80, 40}},    // fitted inside, never stretched
    };
    for (auto [asked, made] : cases) {
        const auto loaded = decodeImage(bytesOf(kGaugeSvg), "gauge.svg", asked);
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        EXPECT_EQ(loaded.image.width, made.width);
        EXPECT_EQ(loaded.image.height, made.height);
        // The disc covers about 254 of the picture's 800 square units and the needle 24, some 35%.
        // Bounds of 20% and 75% suit every scale and catch a blank or a filled picture.
        const int total = made.width * made.height;
        // Disc and needle cover about a third; the corners stay clear.
        EXPECT_GT(opaquePixels(loaded.image), total / 5) << made.width;
        EXPECT_LT(opaquePixels(loaded.image), total * 3 / 4) << made.width;
        // Alpha of the top left pixel, which lies outside the disc.
        EXPECT_EQ(loaded.image.pixels[3], 0);
    }
    // The gradient: white in the middle of the disc, blue at its rim.
    const auto big = decodeImage(bytesOf(kGaugeSvg), "gauge.svg", {400, 200}).image;
    // Points at the four bytes of one pixel. At 400 by 200 the scale is 10, so the disc's centre
    // is (100, 100) and its radius 90; (100, 186) lies 86 px out, just inside the rim.
    auto at = [&](int x, int y) { return &big.pixels[static_cast<std::size_t>((y * big.width + x) * 4)]; };
    EXPECT_GT(at(100, 100)[0], 240);
    // White is high in blue too, so it takes low red together with high blue to show the rim
    // colour.
    EXPECT_LT(at(100, 186)[0], 120);
    EXPECT_GT(at(100, 186)[2], 180);
}

TEST(ImageLoader, ReadsJpeg) {
    const auto loaded = decodeImage(kRedJpeg, "red.jpg");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_EQ(loaded.image.width, 8);
    EXPECT_EQ(loaded.image.height, 4);
    // JPEG is lossy, so colours may be off by a few steps. It stores no alpha here, which must
    // come out as 255.
    EXPECT_NEAR(loaded.image.pixels[0], 0xE5, 6);
    EXPECT_NEAR(loaded.image.pixels[1], 0x48, 6);
    EXPECT_NEAR(loaded.image.pixels[2], 0x4D, 6);
    EXPECT_EQ(loaded.image.pixels[3], 255);
}

TEST_F(ImageFiles, PngRoundTripKeepsEveryPixel) {
    render::Image picture{5, 3, {}};
    for (int i = 0; i < picture.width * picture.height; ++i) {
        const auto v = static_cast<std::uint8_t>(i * 17);
        // Pixel 3, for example, is 51, 204, 7, 48. Pixel 0 is fully transparent yet has green 255,
        // so the exact comparison also fails if colour is lost by multiplying it with alpha.
        picture.pixels.insert(picture.pixels.end(),
                              {v, static_cast<std::uint8_t>(255 - v), 7, static_cast<std::uint8_t>(i * 16)});
    }
    const auto file = folder / "round.png";
    ASSERT_EQ(savePng(picture, file), "");
    const auto loaded = loadImage(file);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_EQ(loaded.image.width, 5);
    EXPECT_EQ(loaded.image.height, 3);
    EXPECT_EQ(loaded.image.pixels, picture.pixels);
}

TEST_F(ImageFiles, ErrorsNameTheFile) {
    const auto missing = loadImage(folder / "absent.png");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("absent.png"), std::string::npos) << missing.error;
    const auto broken = loadImage(write("broken.png", "not a picture at all"));
    EXPECT_FALSE(broken.ok());
    EXPECT_NE(broken.error.find("broken.png"), std::string::npos) << broken.error;
    // The asked size itself is refused: fitted inside it, this picture would be just 20 by 10.
    EXPECT_FALSE(decodeImage(bytesOf(kGaugeSvg), "huge.svg", {100000, 10}).ok());
    EXPECT_NE(savePng(render::Image{}, folder / "empty.png"), "");
    // Two by two needs 16 bytes and there are 3, so the length has to be checked against the size.
    EXPECT_NE(savePng(render::Image{2, 2, {1, 2, 3}}, folder / "short.png"), "");
    EXPECT_NE(savePng(render::Image{1, 1, {1, 2, 3, 4}}, folder / "no-such-folder" / "x.png").find("x.png"),
              std::string::npos);
}

/// A PNG's bytes with its size rewritten in the header, the header's check sum made to match.
std::string withSize(std::string png, std::uint32_t width, std::uint32_t height) {
    auto put = [&](std::size_t at, std::uint32_t v) {
        // Big-endian, as PNG stores numbers: 60000 becomes 00 00 EA 60.
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>(v >> (24 - 8 * i));
    };
    // Eight signature bytes, a four-byte length and the four-byte chunk type come before the
    // width.
    put(16, width);
    put(20, height);
    std::uint32_t crc = 0xFFFFFFFFu;  // over the chunk's type and data, bytes 12 to 28
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= static_cast<std::uint8_t>(png[i]);
        // One bit of PNG's CRC-32: 0 - 1 is all ones, so the polynomial is applied when the low
        // bit is set and masked out when it is clear.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // With a sum that does not match, a decoder could reject the header for that alone, and the
    // claimed size would go untested.
    put(29, ~crc);
    return png;
}

TEST_F(ImageFiles, MalformedPicturesAreErrorsNotCrashes) {
    render::Image picture{4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 90)};
    ASSERT_EQ(savePng(picture, folder / "good.png"), "");
    std::ifstream in(folder / "good.png", std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length is passed because the data holds zero bytes, where a plain C string would end.
    std::string jpeg(reinterpret_cast<const char*>(kRedJpeg), sizeof kRedJpeg);
    // The name's extension need not match the bytes. The cut at 40 keeps the 33 bytes of signature
    // and header chunk and 7 more.
    struct Case {
        const char* what;
        std::string bytes;
        const char* name;
    } cases[] = {
        {"empty", "", "a.png"},
        {"a PNG cut after its header", png.substr(0, 40), "a.png"},
        {"a PNG cut in its pixels", png.substr(0, png.size() - 20), "a.png"},
        {"a PNG that claims 60000 by 60000", withSize(png, 60000, 60000), "a.png"},
        {"a PNG that claims no pixels", withSize(png, 0, 0), "a.png"},
        {"a JPEG cut in half", jpeg.substr(0, jpeg.size() / 2), "a.jpg"},
        {"a JPEG under a PNG's name", jpeg, "a.png"},
        {"an SVG cut short", std::string(kGaugeSvg.substr(0, 60)), "a.svg"},
        {"an SVG of no size", R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="0"/>)", "a.svg"},
        {"bad UTF-8 in an SVG", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">\xFF\xFE</svg>",
         "a.svg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto loaded = decodeImage(bytesOf(c.bytes), c.name);
        // Either outcome passes, since a decoder may recover a cut file or recognise a JPEG by its
        // content; what must not come back is a half-filled image or a failure without a message.
        if (loaded.ok()) {
            // Taken only as a whole picture of a sane size.
            EXPECT_GT(loaded.image.width, 0);
            EXPECT_LE(loaded.image.width, 8);
            EXPECT_EQ(loaded.image.pixels.size(),
                      static_cast<std::size_t>(loaded.image.width) * static_cast<std::size_t>(loaded.image.height) * 4);
        } else {
            EXPECT_FALSE(loaded.error.empty());
        }
    }
    // A claimed size is refused before any pixel is decoded, so that it costs no memory.
    const auto huge = withSize(png, 60000, 60000);
    const auto refused = decodeImage(bytesOf(huge), "huge.png");
    EXPECT_NE(refused.error.find("60000x60000"), std::string::npos) << refused.error;
}

TEST_F(ImageFiles, TheCacheReadsAPictureOnceASize) {
    const auto svg = write("gauge.svg", kGaugeSvg);
    // Room for two pictures; the same file at another size counts as another picture.
    ImageCache cache(2);
    const auto small = cache.get(svg, {80, 40});
    ASSERT_TRUE(small);
    EXPECT_EQ(cache.get(svg, {80, 40}), small);
    const auto large = cache.get(svg, {160, 80});
    ASSERT_TRUE(large);
    EXPECT_EQ(large->width, 160);
    EXPECT_NE(large, small);
    cache.get(svg, {80, 40});  // now the most recent
    cache.get(svg, {40, 20});  // pushes out the least recent, the large one
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.get(svg, {80, 40}), small);
    // Decoded anew after its eviction. Holding large keeps its address in use, so the new picture
    // cannot land there and pass for the old one.
    EXPECT_NE(cache.get(svg, {160, 80}), large);
    EXPECT_EQ(large->width, 160);  // still valid while held

    std::string error;
    // A failed read must not be remembered: the same path is asked for again below, once the file
    // exists.
    EXPECT_EQ(cache.get(folder / "later.png", {}, &error), nullptr);
    EXPECT_NE(error.find("later.png"), std::string::npos);
    ASSERT_EQ(savePng(render::Image{1, 1, {1, 2, 3, 4}}, folder / "later.png"), "");
    EXPECT_NE(cache.get(folder / "later.png"), nullptr);
}

}  // namespace
}  // namespace vesk::image
