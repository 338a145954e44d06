#include "engine/audio/speech.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <regex>

namespace vesk::audio {
namespace {

TEST(SpeechTextTest, WritesNumbersLettersAndUnitsInCharacters) {
    struct Case {
        const char* text;
        const char* spoken;
    } cases[] = {
        {"1.5", "一点五"},
        {"0.5x", "零点五倍"},
        {"C1", "西一"},
        {"B2驾照", "比二驾照"},
        {"c1", "西一"},
        {"车速30km/h", "车速三十公里每小时"},
        {"km/h", "公里每小时"},
        {"距离0.3m", "距离零点三米"},
        {"50cm以内", "五十厘米以内"},
        {"10%的坡", "百分之十的坡"},
        {"12.5%", "百分之十二点五"},
        {"5％", "百分之五"},
        {"扣100分", "扣一百分"},
        {"105", "一百零五"},
        {"1010", "一千零一十"},
        {"10005", "一万零五"},
        {"110000", "十一万"},
        {"17", "十七"},
        {"0", "零"},
        {"007", "零零七"},
        {"ABS", "诶比艾斯"},
        {"向右打满方向盘，", "向右打满方向盘，"},
    };
    for (const auto& c : cases) EXPECT_EQ(normalizeForSpeech(c.text), c.spoken) << c.text;
}

TEST(SpeechTest, SpeaksAShortInstructionInMandarinTrimmed) {
    auto& speech = Speech::main();
    ASSERT_TRUE(speech.available());
    auto clip = speech.clip("向右打满方向盘");
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 0.8);
    EXPECT_LT(clip->length(), 3.0);
    EXPECT_LT(clip->peak(), 1.0f);

    // Trimmed: sound begins within the first and ends within the last 10 ms.
    auto edge = static_cast<std::size_t>(0.01 * clip->sampleRate);
    auto loudest = [](auto from, auto to) {
        float p = 0;
        for (auto it = from; it != to; ++it) p = std::max(p, std::abs(*it));
        return p;
    };
    EXPECT_GT(loudest(clip->samples.begin(), clip->samples.begin() + edge), Speech::kSilenceThreshold);
    EXPECT_GT(loudest(clip->samples.end() - edge, clip->samples.end()), Speech::kSilenceThreshold);

    EXPECT_EQ(speech.clip("向右打满方向盘"), clip) << "made once, kept by its text";
}

TEST(SpeechTest, PreparedLinesAreMadeOnAWorkerAsAtOnce) {
    auto& speech = Speech::main();
    speech.clearCache();
    const std::vector<std::string> lines{"压线，扣一百分", "车身出线，扣一百分", "中途停车，扣五分"};
    speech.prepare(lines);
    // A line asked for while the worker speaks the others is made by the caller, and only once.
    auto asked = speech.clip(lines[2]);
    speech.prepare({lines[0], ""});  // again, and an empty line: nothing more to do
    speech.finishPreparing();
    for (const auto& line : lines) {
        auto kept = speech.clip(line);
        ASSERT_TRUE(kept) << line;
        EXPECT_NEAR(kept->length(), speech.synthesize(line).length(), 0.05) << line;  // the voice varies a little
    }
    EXPECT_EQ(speech.clip(lines[2]), asked);
}

TEST(SpeechTest, ReadsChineseAndLettersAsChineseWithTones) {
    auto& speech = Speech::main();
    for (const char* text : {"向右打满方向盘", "C1科目二，开启ABS，速度1.5公里"}) {
        auto phonemes = speech.phonemes(text);
        SCOPED_TRACE(text);
        // Every syllable carries a tone number ("51", "35", "214"...).
        std::regex syllable("[a-zA-Z;.@\\[']+(\\d+)");
        auto count =
            std::distance(std::sregex_iterator(phonemes.begin(), phonemes.end(), syllable), std::sregex_iterator());
        EXPECT_GE(count, 7) << phonemes;
        // English letter names would show as a marker of the switch of language, "(en)".
        EXPECT_EQ(phonemes.find("(en)"), std::string::npos) << phonemes;
    }
    EXPECT_EQ(speech.phonemes("向右"), speech.phonemes("向右"));
    EXPECT_NE(speech.phonemes("向右").find("51"), std::string::npos) << "xiang4 you4";
}

TEST(SpeechTest, MakesFiveSecondsOfSpeechQuickly) {
    // Not a budget: the time it takes is printed for the record.
    auto start = std::chrono::steady_clock::now();
    auto clip = Speech::main().synthesize("请注意，前方路口左转，减速慢行，注意观察左右来车和行人，确认安全后通过。");
    auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("speech of %.2f s took %.1f ms\n", clip.length(), took);
    EXPECT_GT(clip.length(), 3.0);
}

TEST(SpeechTest, TrimsQuietEndsAndEmptiesAQuietClip) {
    Clip c{"x", 1000, {0.0f, 0.001f, 0.5f, 0.0f, -0.4f, 0.002f, 0.0f}};
    trimSilence(c, 0.01f);
    EXPECT_EQ(c.samples, (std::vector<float>{0.5f, 0.0f, -0.4f}));
    Clip quiet{"q", 1000, {0.0f, 0.005f}};
    trimSilence(quiet, 0.01f);
    EXPECT_TRUE(quiet.samples.empty());
}

}  // namespace
}  // namespace vesk::audio
