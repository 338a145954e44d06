#pragma once
// Damaged copies of a good JSON text, as a full disk, a cut download or a careless hand may leave one: nothing at
// all, the text cut short, broken UTF-8 in a text, numbers beyond any field, and values of the wrong type. Readers of
// outside bytes are tested with every copy of their real files: each must be refused with an error.

#include <gtest/gtest.h>

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace vesk::testing {

struct DamagedJson {
    std::string what;  ///< as "number 3 of 40 → 1e999"
    std::string text;
    /// Which fields could hold the damaged value, when it is a number of range that some field may hold; for every
    /// other copy no reader may take it.
    enum class Holds { NoField, DoubleField, FloatField } holds = Holds::NoField;
};

namespace detail {

struct Span {
    std::size_t begin, end;  ///< [begin, end) in the text
};

/// The numbers, the texts (values and names) and the lists of a JSON text, by where they are.
struct Tokens {
    std::vector<Span> numbers, texts, lists;
};

inline Tokens tokens(std::string_view s) {
    Tokens out;
    std::vector<std::size_t> open;  // the lists begun and not yet ended
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            std::size_t j = i + 1;
            while (j < s.size() && s[j] != '"') j += s[j] == '\\' ? 2 : 1;
            out.texts.push_back({i, j + 1});
            i = j;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t j = i;
            while (j < s.size() && std::string_view("+-.eE0123456789").find(s[j]) != std::string_view::npos) ++j;
            out.numbers.push_back({i, j});
            i = j - 1;
        } else if (c == '[') {
            open.push_back(i);
        } else if (c == ']' && !open.empty()) {
            out.lists.push_back({open.back(), i + 1});
            open.pop_back();
        }
    }
    return out;
}

inline std::string replaced(std::string_view s, Span at, std::string_view with) {
    return std::string(s.substr(0, at.begin)) + std::string(with) + std::string(s.substr(at.end));
}

/// Up to `most` of `all`, spread evenly over the file.
inline std::vector<std::size_t> spread(std::size_t count, std::size_t most) {
    std::vector<std::size_t> out;
    if (count == 0) return out;
    const std::size_t n = count < most ? count : most;
    for (std::size_t k = 0; k < n; ++k) out.push_back(k * count / n);
    return out;
}

}  // namespace detail

/// Every damaged copy of `good`; `perKind` places of each kind of token are damaged, spread over the file.
inline std::vector<DamagedJson> damagedCopies(std::string_view good, std::size_t perKind = 6) {
    using detail::replaced;
    std::vector<DamagedJson> out;
    out.push_back({"empty", ""});
    out.push_back({"blank", " \n\t"});
    for (int tenths : {1, 5, 9})
        out.push_back(
            {"cut at " + std::to_string(tenths * 10) + "%", std::string(good.substr(0, good.size() * tenths / 10))});
    out.push_back({"a zero byte inside", replaced(good, {good.size() / 2, good.size() / 2}, std::string(1, '\0'))});

    const auto t = detail::tokens(good);
    auto name = [](const char* kind, std::size_t k, std::size_t of, std::string_view to) {
        return std::string(kind) + " " + std::to_string(k) + " of " + std::to_string(of) + " → " + std::string(to);
    };
    for (std::size_t k : detail::spread(t.numbers.size(), perKind)) {
        for (std::string_view to : {"1e999", "\"x\"", "[]", "true"})
            out.push_back({name("number", k, t.numbers.size(), to), replaced(good, t.numbers[k], to)});
        // Beyond a float's range, though not a double's.
        for (std::string_view to : {"1e300", "-1e300"})
            out.push_back({name("number", k, t.numbers.size(), to), replaced(good, t.numbers[k], to),
                           DamagedJson::Holds::DoubleField});
        // Beyond every whole number's range, though not a float's.
        for (std::string_view to : {"99999999999999999999", "-9223372036854775809"})
            out.push_back({name("number", k, t.numbers.size(), to), replaced(good, t.numbers[k], to),
                           DamagedJson::Holds::FloatField});
    }
    for (std::size_t k : detail::spread(t.texts.size(), perKind)) {
        const auto at = t.texts[k];
        // Inside the quotes: a lone continuation byte, a cut two-byte sequence, and a byte no UTF-8 has.
        for (std::string_view bad : {"\x80", "\xC3(", "\xFF"})
            out.push_back(
                {name("text", k, t.texts.size(), "bad UTF-8"), replaced(good, {at.begin + 1, at.begin + 1}, bad)});
        out.push_back({name("text", k, t.texts.size(), "{}"), replaced(good, at, "{}")});
    }
    for (std::size_t k : detail::spread(t.lists.size(), perKind))
        out.push_back({name("list", k, t.lists.size(), "\"x\""), replaced(good, t.lists[k], "\"x\"")});
    return out;
}

/// Reads every damaged copy of `good` with `read`, which refuses a copy by throwing an `Error` or, where its
/// callers expect a log rather than an exception, by logging an error line. A copy taken silently that no field of
/// the reader can hold fails the test (`doubles`: some of its numbers are doubles), and so does any other exception.
/// Returns how many copies were refused.
template <class Error = std::exception, class Read>
int expectDamageRefused(const std::string& name, std::string_view good, Read read, bool doubles = false) {
    std::vector<std::string> logged;
    const int sink = log::addErrorSink([&](std::string_view line) { logged.emplace_back(line); });
    int refused = 0;
    try {
        read(good);
    } catch (const std::exception& e) {
        ADD_FAILURE() << name << " as it is: " << e.what();
    }
    EXPECT_TRUE(logged.empty()) << name << " as it is: " << (logged.empty() ? "" : logged.front());
    for (const auto& damaged : damagedCopies(good)) {
        logged.clear();
        try {
            read(damaged.text);
            if (!logged.empty())
                ++refused;
            else
                EXPECT_TRUE(damaged.holds == DamagedJson::Holds::FloatField ||
                            (doubles && damaged.holds == DamagedJson::Holds::DoubleField))
                    << name << ", " << damaged.what << ": taken";
        } catch (const std::exception& e) {
            if (dynamic_cast<const Error*>(&e))
                ++refused;
            else
                ADD_FAILURE() << name << ", " << damaged.what << ": " << e.what();
        }
    }
    log::removeErrorSink(sink);
    EXPECT_GT(refused, 20) << name << ": the damage reached it";
    return refused;
}

}  // namespace vesk::testing
