#pragma once
/// How authored data files become records: a record is read field by field with `readField`, through the asset
/// store's JSON reader, so that every error names the file and the field, as in
/// "data/vehicledata.json: vehicles[2].defaultY: expected a number". A field that is absent keeps the record's
/// default; a field that is present must have the right kind. Enumerations are written as their enumerator's name
/// ("DaoChe") or number (206). A member that no field of the record asks for (a misspelt name) is an error too. Each
/// record type has a `decode` beside it, in its own namespace.

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/json_reader.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "foundation/data/asset_ref.h"

namespace vesk::data {

using assets::JsonReader;

/// Fails unless the node is an object.
void requireObject(const JsonReader& node);

void decode(const JsonReader& node, bool& out);
void decode(const JsonReader& node, float& out);
void decode(const JsonReader& node, double& out);
void decode(const JsonReader& node, std::string& out);
void decode(const JsonReader& node, Vec2& out);
void decode(const JsonReader& node, Vec3& out);
void decode(const JsonReader& node, AssetRef& out);
/// Integers of any width, range-checked.
void decodeInteger(const JsonReader& node, long long min, unsigned long long max, long long& signedOut,
                   unsigned long long& unsignedOut);

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
void decode(const JsonReader& node, T& out) {
    long long s = 0;
    unsigned long long u = 0;
    decodeInteger(node, static_cast<long long>(std::numeric_limits<T>::min()),
                  static_cast<unsigned long long>(std::numeric_limits<T>::max()), s, u);
    out = std::is_signed_v<T> ? static_cast<T>(s) : static_cast<T>(u);
}

template <class E>
    requires std::is_enum_v<E>
void decode(const JsonReader& node, E& out) {
    const auto& j = node.value();
    if (j.is_string()) {
        auto value = enumFromName<E>(j.get<std::string>());
        if (!value)
            throw node.error(fmt::format("\"{}\" is not one of the names this field takes", j.get<std::string>()));
        out = *value;
        return;
    }
    if (!j.is_number_integer()) throw node.error("expected a name or a number");
    auto number = j.get<long long>();
    if (enumName(static_cast<E>(number)).empty() ||
        static_cast<long long>(static_cast<std::underlying_type_t<E>>(number)) != number)
        throw node.error(fmt::format("{} is not one of the values this field takes", number));
    out = static_cast<E>(number);
}

template <class T>
void decode(const JsonReader& node, std::vector<T>& out);

/// Watches which members of an object its record asks for while it is read, and refuses the others once it has
/// been read. Objects read inside it have their own.
class FieldCheck {
public:
    explicit FieldCheck(const JsonReader& node);
    FieldCheck(const FieldCheck&) = delete;
    FieldCheck& operator=(const FieldCheck&) = delete;
    ~FieldCheck();
    /// Throws for a member of the object that nothing asked for.
    void finish() const;
    /// Marks `key` of `node` as a field of its record.
    static void asked(const JsonReader& node, std::string_view key);

private:
    const JsonReader& node_;
};

/// Reads the node, then refuses members of it that the record does not have.
template <class T>
void decodeChecked(const JsonReader& node, T& out) {
    FieldCheck check(node);
    decode(node, out);
    check.finish();
}

template <class T>
void decode(const JsonReader& node, std::vector<T>& out) {
    out.clear();
    for (const JsonReader& element : node.items()) {
        T value{};
        decodeChecked(element, value);
        out.push_back(std::move(value));
    }
}

/// Fills `out` from the field when it is there (and not null); keeps its default otherwise.
template <class T>
void readField(const JsonReader& node, std::string_view key, T& out) {
    FieldCheck::asked(node, key);
    if (auto field = node.find(key)) decodeChecked(*field, out);
}

/// Whether the object has the field; it counts as one of the record's.
inline bool hasField(const JsonReader& node, std::string_view key) {
    FieldCheck::asked(node, key);
    return node.has(key);
}

/// The node read as a T.
template <class T>
T decoded(const JsonReader& node) {
    T out{};
    decode(node, out);
    return out;
}

}  // namespace vesk::data
