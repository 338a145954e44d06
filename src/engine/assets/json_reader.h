#pragma once
/// Reads authored JSON with errors that say where: every node knows its file and its field path, so a bad value reads
/// "data/vehicledata.json: vehicles[2].defaultY: expected a number".
///
///     JsonReader root(json, "data/vehicledata.json");
///     for (const JsonReader& v : root["vehicles"].items()) speeds.push_back(require<float>(v, "maxSpeed"));

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/asset_error.h"
#include "engine/core/enum_names.h"

namespace vesk::assets {

class JsonReader {
public:
    /// `value` must outlive the reader and every node taken from it.
    JsonReader(const nlohmann::json& value, std::string file, std::string path = {})
        : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

    const nlohmann::json& value() const { return *value_; }
    const std::string& file() const { return file_; }
    /// Where this node lies, as "vehicles[2].defaultY"; empty for the root.
    const std::string& path() const { return path_; }

    bool has(std::string_view field) const { return value_->is_object() && value_->contains(field); }
    /// A member that must be there.
    JsonReader operator[](std::string_view field) const;
    /// A list element that must be there.
    JsonReader operator[](std::size_t index) const;
    /// A member that may be absent (or null).
    std::optional<JsonReader> find(std::string_view field) const;

    /// The elements of a list.
    std::vector<JsonReader> items() const;
    /// The names of an object's members, in file order of the parser (sorted).
    std::vector<std::string> keys() const;

    /// This node's value as `T`: bool, an integer, a floating-point number, text, an enumeration (by its number or
    /// its enumerator's name), or a list of them.
    template <class T>
    T as() const;

    /// An error at this node.
    AssetError error(std::string problem) const { return AssetError(file_, path_, std::move(problem)); }

private:
    JsonReader child(const nlohmann::json& value, std::string path) const { return {value, file_, std::move(path)}; }
    void expect(bool ok, const char* what) const {
        if (!ok) throw error(std::string("expected ") + what);
    }

    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
T JsonReader::as() const {
    if constexpr (std::is_same_v<T, bool>) {
        expect(value_->is_boolean(), "true or false");
        return value_->get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        expect(value_->is_number_integer(), "a whole number");
        if (value_->is_number_unsigned()) {
            auto v = value_->get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) throw error("number out of range");
            return static_cast<T>(v);
        }
        auto v = value_->get<std::int64_t>();
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
            throw error("number out of range");
        return static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        expect(value_->is_number(), "a number");
        // Beyond the field's range it would read as infinity.
        const auto v = value_->get<double>();
        if (!(std::abs(v) <= static_cast<double>(std::numeric_limits<T>::max()))) throw error("number out of range");
        return static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        expect(value_->is_string(), "text");
        return value_->get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        if (value_->is_string()) {
            auto named = enumFromName<T>(value_->get<std::string>());
            if (!named) throw error("no such name: " + value_->get<std::string>());
            return *named;
        }
        auto value = static_cast<T>(as<std::underlying_type_t<T>>());
        if (enumName(value).empty()) throw error("no such value: " + value_->dump());
        return value;
    } else if constexpr (IsVector<T>::value) {
        T out;
        for (const JsonReader& item : items()) out.push_back(item.as<typename T::value_type>());
        return out;
    } else {
        static_assert(sizeof(T) == 0, "JsonReader::as: unsupported type");
    }
}

/// A member that must be there and have the right type.
template <class T>
T require(const JsonReader& node, std::string_view field) {
    return node[field].as<T>();
}

/// A member that may be absent or null; present, it must have the right type.
template <class T>
T readOr(const JsonReader& node, std::string_view field, T fallback) {
    auto member = node.find(field);
    return member ? member->as<T>() : std::move(fallback);
}

}  // namespace vesk::assets
