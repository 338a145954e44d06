#pragma once
/// Reads authored data files. Every error names the file and the field, as in
/// "data/vehicledata.json: vehicles[2].defaultY: expected a number", so that whoever edits the data finds the fault.
///
/// A record is read field by field with `read`: a field that is absent keeps the record's default, a field that is
/// present must have the right kind, and a field that the record does not have (a misspelt name) is an error.
/// Enumerations are written as their enumerator's name ("DaoChe") or number (206).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/asset_error.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "foundation/data/asset_ref.h"

namespace vesk::data {

/// A data file that is missing, is not JSON, or holds a wrong value; an asset error like any other.
class DataError : public assets::AssetError {
public:
    using assets::AssetError::AssetError;
};

/// One value of a data file and where it stands in it.
class JsonNode {
public:
    JsonNode(const nlohmann::json& value, std::string file, std::string path)
        : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

    const nlohmann::json& json() const { return *value_; }
    /// "file: path", or "file" for the whole file.
    std::string where() const;
    [[noreturn]] void fail(std::string_view what) const;

    bool has(std::string_view key) const;
    /// A field that must be there.
    JsonNode field(std::string_view key) const;
    /// The elements of an array.
    std::vector<JsonNode> elements() const;

    /// Fills `out` from the field when it is there; keeps its default otherwise.
    template <class T>
    void read(std::string_view key, T& out) const {
        if (!has(key)) return;
        JsonNode value = field(key);
        decode(value, out);
        value.checkFieldsKnown();
    }
    /// Fails on a field of this object that nothing asked for.
    void checkFieldsKnown() const;
    template <class T>
    T as() const {
        T out{};
        decode(*this, out);
        checkFieldsKnown();
        return out;
    }

private:
    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
    mutable std::vector<std::string> asked_;
};

/// A data file read whole; its nodes refer into it, so it outlives them.
class JsonFile {
public:
    /// `shownName` is how errors call the file, for example "data/vehicledata.json".
    static JsonFile open(const std::filesystem::path& path, std::string shownName);
    static JsonFile parse(std::string_view text, std::string shownName);

    JsonNode root() const { return JsonNode(json_, name_, ""); }

private:
    nlohmann::json json_;
    std::string name_;
};

void decode(const JsonNode& node, bool& out);
void decode(const JsonNode& node, float& out);
void decode(const JsonNode& node, double& out);
void decode(const JsonNode& node, std::string& out);
void decode(const JsonNode& node, Vec2& out);
void decode(const JsonNode& node, Vec3& out);
void decode(const JsonNode& node, AssetRef& out);
/// Integers of any width, range-checked.
void decodeInteger(const JsonNode& node, long long min, unsigned long long max, long long& signedOut,
                   unsigned long long& unsignedOut);

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
void decode(const JsonNode& node, T& out) {
    long long s = 0;
    unsigned long long u = 0;
    decodeInteger(node, static_cast<long long>(std::numeric_limits<T>::min()),
                  static_cast<unsigned long long>(std::numeric_limits<T>::max()), s, u);
    out = std::is_signed_v<T> ? static_cast<T>(s) : static_cast<T>(u);
}

template <class E>
    requires std::is_enum_v<E>
void decode(const JsonNode& node, E& out) {
    const auto& j = node.json();
    if (j.is_string()) {
        auto value = enumFromName<E>(j.get<std::string>());
        if (!value) node.fail(fmt::format("\"{}\" is not one of the names this field takes", j.get<std::string>()));
        out = *value;
        return;
    }
    if (!j.is_number_integer()) node.fail("expected a name or a number");
    auto number = j.get<long long>();
    if (enumName(static_cast<E>(number)).empty() ||
        static_cast<long long>(static_cast<std::underlying_type_t<E>>(number)) != number)
        node.fail(fmt::format("{} is not one of the values this field takes", number));
    out = static_cast<E>(number);
}

template <class T>
void decode(const JsonNode& node, std::vector<T>& out) {
    out.clear();
    for (const JsonNode& element : node.elements()) {
        T value{};
        decode(element, value);
        element.checkFieldsKnown();
        out.push_back(std::move(value));
    }
}

}  // namespace vesk::data
