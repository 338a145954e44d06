#pragma once
/// Enumerator names as data (scene paths, logs, data files), read from the enumeration itself so that each is
/// declared once. Values are looked for in `EnumRange<E>`, by default -1 to 63; widen it for enumerations with
/// larger values:
///
///     template <> struct vesk::EnumRange<LessonType> { static constexpr int min = 100, max = 999; };

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace vesk {

template <class E>
struct EnumRange {
    static constexpr int min = -1;
    static constexpr int max = 63;
};

namespace detail {
template <auto V>
constexpr std::string_view enumeratorName() {
    // clang spells this "std::string_view vesk::detail::enumeratorName() [V = ns::Kind::Value]",
    // or "[V = (ns::Kind)7]" for a value with no enumerator.
    std::string_view s = __PRETTY_FUNCTION__;
    auto start = s.rfind("V = ") + 4;
    auto end = s.rfind(']');
    auto name = s.substr(start, end - start);
    if (name.empty() || name.front() == '(') return {};
    auto colon = name.rfind("::");
    return colon == std::string_view::npos ? name : name.substr(colon + 2);
}

template <class E, int Min, int... I>
constexpr auto enumNameTable(std::integer_sequence<int, I...>) {
    return std::array<std::string_view, sizeof...(I)>{enumeratorName<static_cast<E>(Min + I)>()...};
}

template <class E>
inline constexpr auto kEnumNames =
    enumNameTable<E, EnumRange<E>::min>(std::make_integer_sequence<int, EnumRange<E>::max - EnumRange<E>::min + 1>());
}  // namespace detail

/// The enumerator's own name, or empty for a value that has none.
template <class E>
    requires std::is_enum_v<E>
constexpr std::string_view enumName(E value) {
    auto i = static_cast<long long>(value) - EnumRange<E>::min;
    if (i < 0 || i >= static_cast<long long>(detail::kEnumNames<E>.size())) return {};
    return detail::kEnumNames<E>[static_cast<std::size_t>(i)];
}

/// The enumerator with this name. Where two share a value (`Count` and `Invalid`), the first declared is named.
template <class E>
    requires std::is_enum_v<E>
constexpr std::optional<E> enumFromName(std::string_view name) {
    for (std::size_t i = 0; i < detail::kEnumNames<E>.size(); ++i) {
        if (!detail::kEnumNames<E>[i].empty() && detail::kEnumNames<E>[i] == name)
            return static_cast<E>(static_cast<int>(i) + EnumRange<E>::min);
    }
    return std::nullopt;
}

/// Every value that has a name, in ascending order.
template <class E>
    requires std::is_enum_v<E>
constexpr auto enumValues() {
    constexpr auto& names = detail::kEnumNames<E>;
    constexpr std::size_t count = [] {
        std::size_t n = 0;
        for (auto name : detail::kEnumNames<E>) n += !name.empty();
        return n;
    }();
    std::array<E, count> values{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty()) values[n++] = static_cast<E>(static_cast<int>(i) + EnumRange<E>::min);
    return values;
}

}  // namespace vesk
