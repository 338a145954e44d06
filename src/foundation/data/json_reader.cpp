/*
 * Turns JSON text into typed values and reports each mismatch with the file and the path of the
 * value at fault. JsonFile::open reads the bytes and hands them to parse, which keeps the
 * document. From there field and elements step down through nodes, extending the path, and the
 * decode overloads check a value's JSON type before converting it. Nodes also remember the keys
 * asked for, which checkFieldsKnown relies on.
 */
#include "foundation/data/json_reader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vesk::data {

// Stepping to "vehicles", its element 2 and then "id" in a file shown as "vehicledata" gives
// "vehicledata: vehicles[2].id".
std::string JsonNode::where() const {
    return path_.empty() ? file_ : file_ + ": " + path_;
}

void JsonNode::fail(std::string_view what) const {
    throw DataError(file_, path_, std::string(what));
}

bool JsonNode::has(std::string_view key) const {
    if (!value_->is_object()) fail("expected an object");
    // Noted before the lookup and even when the key is absent, so asking for an optional field is
    // enough to make it known.
    asked_.emplace_back(key);
    return value_->contains(key);
}

// Call it only after the record's fields have all been asked for through has or field; a key not
// asked for yet would be refused as unknown. A value that is not an object passes unchecked.
void JsonNode::checkFieldsKnown() const {
    if (!value_->is_object()) return;
    for (const auto& [key, value] : value_->items()) {
        if (std::find(asked_.begin(), asked_.end(), key) == asked_.end())
            fail(fmt::format("\"{}\" is not a field of this record", key));
    }
}

JsonNode JsonNode::field(std::string_view key) const {
    // has also refuses a non-object and notes the key, so the find below is sure to succeed.
    if (!has(key)) fail(fmt::format("missing the field \"{}\"", key));
    return JsonNode(value_->find(key).value(), file_,
                    path_.empty() ? std::string(key) : path_ + "." + std::string(key));
}

std::vector<JsonNode> JsonNode::elements() const {
    if (!value_->is_array()) fail("expected a list");
    std::vector<JsonNode> out;
    out.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i)
        out.emplace_back((*value_)[i], file_, fmt::format("{}[{}]", path_, i));
    return out;
}

JsonFile JsonFile::open(const std::filesystem::path& path, std::string shownName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(shownName, "", "cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), std::move(shownName));
}

JsonFile JsonFile::parse(std::string_view text, std::string shownName) {
    JsonFile file;
    // Stored before parsing because shownName is moved from here on; the error below must take the
    // name from the file.
    file.name_ = std::move(shownName);
    try {
        file.json_ = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw DataError(file.name_, "", fmt::format("not JSON: {}", e.what()));
    }
    return file;
}

void decode(const JsonNode& node, bool& out) {
    if (!node.json().is_boolean()) node.fail("expected true or false");
    out = node.json().get<bool>();
}

void decode(const JsonNode& node, float& out) {
    if (!node.json().is_number()) node.fail("expected a number");
    out = node.json().get<float>();
}

void decode(const JsonNode& node, double& out) {
    if (!node.json().is_number()) node.fail("expected a number");
    out = node.json().get<double>();
}

void decode(const JsonNode& node, std::string& out) {
    if (!node.json().is_string()) node.fail("expected a text");
    out = node.json().get<std::string>();
}

namespace {
template <int N, class V>
void decodeVector(const JsonNode& node, V& out) {
    // The exact length is required, so the loop's indexing stays in bounds. Each number is decoded
    // through its own node, and a bad one is reported as, say, "position[1]".
    if (!node.json().is_array() || node.json().size() != N) node.fail(fmt::format("expected a list of {} numbers", N));
    auto elements = node.elements();
    for (int i = 0; i < N; ++i) decode(elements[static_cast<std::size_t>(i)], out[i]);
}
}  // namespace

void decode(const JsonNode& node, Vec2& out) {
    decodeVector<2>(node, out);
}

void decode(const JsonNode& node, Vec3& out) {
    decodeVector<3>(node, out);
}

void decode(const JsonNode& node, AssetRef& out) {
    decode(node, out.key);
}

// Checks a whole number against min and max and hands it back in both signednesses, for the caller
// to take the one that fits its type. With limits -128 and 127, 200 fails in the unsigned branch
// and -129 in the signed one.
void decodeInteger(const JsonNode& node, long long min, unsigned long long max, long long& signedOut,
                   unsigned long long& unsignedOut) {
    const auto& j = node.json();
    // A number written with a fraction or exponent is refused, even 1.0.
    if (!j.is_number_integer()) node.fail("expected a whole number");
    if (j.is_number_unsigned()) {
        unsignedOut = j.get<unsigned long long>();
        if (unsignedOut > max) node.fail(fmt::format("{} is out of range", unsignedOut));
        signedOut = static_cast<long long>(unsignedOut);
    } else {
        signedOut = j.get<long long>();
        // The sign is tested before the cast, since -1 as unsigned would become the largest value
        // and wrongly exceed max.
        if (signedOut < min || (signedOut >= 0 && static_cast<unsigned long long>(signedOut) > max))
            node.fail(fmt::format("{} is out of range", signedOut));
        unsignedOut = static_cast<unsigned long long>(signedOut);
    }
}

}  // namespace vesk::data
