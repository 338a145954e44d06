/*
 * Turns single JSON values into numbers, texts and vectors, and tracks which members a record
 * asked for. `FieldCheck` objects form a per-thread stack in `reading`: the constructor pushes the
 * node's object, `asked` notes keys on it, `finish` compares them with the members present, and
 * the destructor pops the entry even when a decoder throws. Checks must nest as scopes do, because
 * `finish` looks at the innermost entry.
 */
#include "foundation/data/data_decode.h"

#include <algorithm>

namespace vesk::data {

namespace {
struct Asked {
    const nlohmann::json* object;
    std::vector<std::string> keys;
};
/// The objects being read now, innermost last.
thread_local std::vector<Asked> reading;
}  // namespace

FieldCheck::FieldCheck(const JsonReader& node) : node_(node) {
    reading.push_back({&node.value(), {}});
}

FieldCheck::~FieldCheck() {
    reading.pop_back();
}

void FieldCheck::asked(const JsonReader& node, std::string_view key) {
    // Objects are matched by address, so a base record's decoder reading the same node adds to the
    // same entry. An object not being read has no entry, and its key is dropped.
    auto it = std::find_if(reading.rbegin(), reading.rend(), [&](const Asked& a) { return a.object == &node.value(); });
    if (it != reading.rend()) it->keys.emplace_back(key);
}

void FieldCheck::finish() const {
    // Numbers, texts and lists have no named members; list elements get checks of their own.
    if (!node_.value().is_object()) return;
    const auto& keys = reading.back().keys;
    for (const auto& [key, value] : node_.value().items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            throw node_.error(fmt::format("\"{}\" is not a field of this record", key));
}

void requireObject(const JsonReader& node) {
    if (!node.value().is_object()) throw node.error("expected an object");
}

void decode(const JsonReader& node, bool& out) {
    if (!node.value().is_boolean()) throw node.error("expected true or false");
    out = node.value().get<bool>();
}

void decode(const JsonReader& node, float& out) {
    out = node.as<float>();
}

void decode(const JsonReader& node, double& out) {
    out = node.as<double>();
}

void decode(const JsonReader& node, std::string& out) {
    if (!node.value().is_string()) throw node.error("expected a text");
    out = node.value().get<std::string>();
}

namespace {
template <int N, class V>
void decodeVector(const JsonReader& node, V& out) {
    if (!node.value().is_array() || node.value().size() != N)
        throw node.error(fmt::format("expected a list of {} numbers", N));
    auto elements = node.items();
    for (int i = 0; i < N; ++i) decode(elements[static_cast<std::size_t>(i)], out[i]);
}
}  // namespace

void decode(const JsonReader& node, Vec2& out) {
    decodeVector<2>(node, out);
}

void decode(const JsonReader& node, Vec3& out) {
    decodeVector<3>(node, out);
}

void decode(const JsonReader& node, AssetRef& out) {
    decode(node, out.key);
}

void decodeInteger(const JsonReader& node, long long min, unsigned long long max, long long& signedOut,
                   unsigned long long& unsignedOut) {
    const auto& j = node.value();
    if (!j.is_number_integer()) throw node.error("expected a whole number");
    // For a `uint8_t` field, 300 arrives unsigned and exceeds 255, while -1 arrives signed and
    // falls below the minimum of 0.
    if (j.is_number_unsigned()) {
        unsignedOut = j.get<unsigned long long>();
        if (unsignedOut > max) throw node.error(fmt::format("{} is out of range", unsignedOut));
        signedOut = static_cast<long long>(unsignedOut);
    } else {
        signedOut = j.get<long long>();
        if (signedOut < min || (signedOut >= 0 && static_cast<unsigned long long>(signedOut) > max))
            throw node.error(fmt::format("{} is out of range", signedOut));
        unsignedOut = static_cast<unsigned long long>(signedOut);
    }
}

}  // namespace vesk::data
