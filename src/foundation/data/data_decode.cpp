#include "foundation/data/data_decode.h"

namespace vesk::data {

void requireObject(const JsonReader& node) {
    if (!node.value().is_object()) throw node.error("expected an object");
}

void decode(const JsonReader& node, bool& out) {
    if (!node.value().is_boolean()) throw node.error("expected true or false");
    out = node.value().get<bool>();
}

void decode(const JsonReader& node, float& out) {
    if (!node.value().is_number()) throw node.error("expected a number");
    out = node.value().get<float>();
}

void decode(const JsonReader& node, double& out) {
    if (!node.value().is_number()) throw node.error("expected a number");
    out = node.value().get<double>();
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
