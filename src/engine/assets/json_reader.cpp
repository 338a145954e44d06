/*
 * Steps from a JSON node to its members or elements, checking the node's kind first and extending
 * the field path so that later errors name the place. The nodes returned point into the same
 * document instead of copying it.
 */
#include "engine/assets/json_reader.h"

namespace vesk::assets {

JsonReader JsonReader::operator[](std::string_view field) const {
    std::string path = path_.empty() ? std::string(field) : path_ + "." + std::string(field);
    expect(value_->is_object(), "an object");
    auto it = value_->find(field);
    if (it == value_->end()) throw AssetError(file_, path, "missing");
    return child(*it, std::move(path));
}

JsonReader JsonReader::operator[](std::size_t index) const {
    expect(value_->is_array(), "a list");
    // At the root the path is just the index, as "[2]"; below a member it reads "vehicles[2]".
    std::string path = path_ + "[" + std::to_string(index) + "]";
    if (index >= value_->size()) throw AssetError(file_, path, "missing");
    return child((*value_)[index], std::move(path));
}

std::optional<JsonReader> JsonReader::find(std::string_view field) const {
    expect(value_->is_object(), "an object");
    auto it = value_->find(field);
    // Null counts as absent only here: operator[] returns a node for a null member, and the
    // failure comes later, when as<float>() finds no number.
    if (it == value_->end() || it->is_null()) return std::nullopt;
    return child(*it, path_.empty() ? std::string(field) : path_ + "." + std::string(field));
}

std::vector<JsonReader> JsonReader::items() const {
    expect(value_->is_array(), "a list");
    std::vector<JsonReader> out;
    out.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i)
        out.push_back(child((*value_)[i], path_ + "[" + std::to_string(i) + "]"));
    return out;
}

std::vector<std::string> JsonReader::keys() const {
    expect(value_->is_object(), "an object");
    std::vector<std::string> out;
    for (auto it = value_->begin(); it != value_->end(); ++it) out.push_back(it.key());
    return out;
}

}  // namespace vesk::assets
