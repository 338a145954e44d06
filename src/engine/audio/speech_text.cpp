// How numbers, Latin letters and units are written out for the voice, which reads only characters reliably.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/speech.h"

namespace vesk::audio {

namespace {

constexpr std::array<std::string_view, 10> kDigits = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
// Indexed by the power of ten within a section of four digits.
constexpr std::array<std::string_view, 4> kPlaces = {"", "十", "百", "千"};
constexpr std::array<std::string_view, 3> kSections = {"", "万", "亿"};  ///< every 4 digits
// Twelve digits just fill the three sections named in `kSections`; a thirteenth would need a
// fourth name.
constexpr std::size_t kLongestNumber = 12;  ///< digits read as a number; longer runs are read digit by digit

/// Letters as a Chinese speaker spells them.
constexpr std::array<std::string_view, 26> kLetters = {
    "诶", "比", "西", "迪", "伊", "艾弗", "吉", "艾尺", "艾", "杰",     "开",     "艾勒", "艾姆",
    "恩", "欧", "披", "丘", "阿", "艾斯", "提", "优",   "维", "达布留", "艾克斯", "歪",   "贼"};

/// Units written after a number; the longest spelling first.
struct Unit {
    std::string_view latin;
    std::string_view spoken;
};
// The order matters: "km" would also match the start of "km/h", because '/' is not a letter.
// `normalizeForSpeech` also uses the first entry by its index, so "km/h" has to stay there.
constexpr std::array<Unit, 5> kUnits = {{
    {"km/h", "公里每小时"},
    {"m/s", "米每秒"},
    {"km", "公里"},
    {"cm", "厘米"},
    {"m", "米"},
}};
constexpr std::string_view kTimes = "倍";
constexpr std::string_view kPoint = "点";
constexpr std::string_view kPercent = "百分之";
// The two signs differ in length in UTF-8, so the caller moves on by the size of the one that
// matched.
constexpr std::array<std::string_view, 2> kPercentSigns = {"%", "％"};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Takes ASCII digits only, as each character is used as an index: "105" gives "一零五".
std::string digitByDigit(std::string_view digits) {
    std::string out;
    for (char c : digits) out += kDigits[static_cast<std::size_t>(c - '0')];
    return out;
}

/// 0..9999 within a larger number; `leadingZero` when a higher section came before and this one is short.
std::string sectionInWords(int value, bool leadingZero) {
    std::string out;
    // A zero still to be spoken. A run of zeros is said once, before the next digit that is not
    // zero, and trailing zeros are dropped: 1005 gives "一千零五", 1200 gives "一千二百".
    bool zero = leadingZero;
    for (int place = 3; place >= 0; --place) {
        int scale = place == 3 ? 1000 : place == 2 ? 100 : place == 1 ? 10 : 1;
        int digit = value / scale % 10;
        if (digit == 0) {
            // Zeros before the first digit written stay silent unless `leadingZero` asked for one.
            zero = zero || !out.empty();
            continue;
        }
        if (zero && (!out.empty() || leadingZero)) out += kDigits[0];
        zero = false;
        out += kDigits[static_cast<std::size_t>(digit)];
        out += kPlaces[static_cast<std::size_t>(place)];
    }
    return out;
}

std::string integerInWords(std::string_view digits) {
    // A leading zero marks a code rather than an amount, so "007" gives "零零七"; a lone "0" still
    // goes on as a number.
    if (digits.size() > kLongestNumber || (digits.size() > 1 && digits.front() == '0')) return digitByDigit(digits);
    std::uint64_t value = 0;
    for (char c : digits) value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value == 0) return std::string(kDigits[0]);
    std::string out;
    bool higher = false;
    int leading = 0;
    for (int section = 2; section >= 0; --section) {
        std::uint64_t scale = section == 2 ? 100000000ull : section == 1 ? 10000ull : 1ull;
        // Cuts out four digits at a time: 10005 has the parts 0, 1 and 5. The 5 is below 1000 and
        // follows a higher section, so it gets a zero in front: "一万零五".
        int part = static_cast<int>(value / scale % 10000);
        if (part == 0) continue;
        if (!higher) leading = part;
        out += sectionInWords(part, higher && part < 1000);
        out += kSections[static_cast<std::size_t>(section)];
        higher = true;
    }
    // "一十二" and "一十二万" are said "十二" and "十二万".
    if (leading >= 10 && leading < 20) out.erase(0, kDigits[1].size());
    return out;
}

/// Whether `text` at `at` starts with `word` and no letter follows it.
bool wordAt(std::string_view text, std::size_t at, std::string_view word) {
    // `at` may equal the text's size, as after a number that ends the text; the view is then empty
    // and matches no word.
    if (text.substr(at, word.size()) != word) return false;
    std::size_t end = at + word.size();
    return end >= text.size() || !isLetter(text[end]);
}

}  // namespace

// Walks the bytes once, with `i` as the only cursor. A number is held back until what follows it
// is known, because a percentage is spoken in front: "50%" becomes "百分之五十", while "60km/h" becomes
// "六十公里每小时".
std::string normalizeForSpeech(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (isDigit(c)) {
            std::size_t start = i;
            while (i < text.size() && isDigit(text[i])) ++i;
            std::string_view whole = text.substr(start, i - start);
            // Digits after a letter name something ("C1", "K2"): read one by one.
            if (start > 0 && isLetter(text[start - 1])) {
                out += digitByDigit(whole);
                continue;
            }
            std::string number = integerInWords(whole);
            // The dot is a decimal point only when a digit follows, so a full stop after a number
            // is left alone. The fraction is read digit by digit: "1.50" gives "一点五零".
            if (i + 1 < text.size() && text[i] == '.' && isDigit(text[i + 1])) {
                std::size_t fraction = ++i;
                while (i < text.size() && isDigit(text[i])) ++i;
                number += kPoint;
                number += digitByDigit(text.substr(fraction, i - fraction));
            }
            auto percent = std::find_if(kPercentSigns.begin(), kPercentSigns.end(),
                                        [&](std::string_view sign) { return text.substr(i, sign.size()) == sign; });
            if (percent != kPercentSigns.end()) {
                out += kPercent;
                out += number;
                i += percent->size();
                continue;
            }
            out += number;
            // An x means a multiple only when no letter follows: "2x" gives "二倍", but in "2xl" the
            // x is spelled out.
            if (i < text.size() && (text[i] == 'x' || text[i] == 'X') && wordAt(text, i, text.substr(i, 1))) {
                out += kTimes;
                ++i;
                continue;
            }
            // If no unit matches, `i` stays just after the number and the letters are spelled by
            // the next rounds: "3kg" gives "三开吉".
            for (const auto& unit : kUnits) {
                if (wordAt(text, i, unit.latin)) {
                    out += unit.spoken;
                    i += unit.latin.size();
                    break;
                }
            }
            continue;
        }
        if (isLetter(c)) {
            // Catches the speed unit away from a digit, as in "60 km/h", where the space ends the
            // number's own handling. The other units are matched only directly after a number.
            if (wordAt(text, i, kUnits[0].latin)) {
                out += kUnits[0].spoken;
                i += kUnits[0].latin.size();
                continue;
            }
            out += kLetters[static_cast<std::size_t>(std::toupper(static_cast<unsigned char>(c)) - 'A')];
            ++i;
            continue;
        }
        // The bytes of a multi-byte UTF-8 character all lie above the ASCII range, so none is
        // taken for a digit or letter, and Chinese text passes through whole.
        out += c;
        ++i;
    }
    return out;
}

}  // namespace vesk::audio
