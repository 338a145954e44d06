#pragma once
/// How the settings store keeps lists and maps in a text value: a list as {"target":[...]}, a map as two parallel
/// lists {"keys":[...],"values":[...]}. Enumerations are written as their numbers.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace vesk {

template <class... T>
class Serialization;

/// A list, written and read as {"target":[...]}.
template <class T>
class Serialization<T> {
public:
    Serialization() = default;
    explicit Serialization(std::vector<T> target) : target(std::move(target)) {}

    const std::vector<T>& ToList() const { return target; }

    std::string toJson() const { return nlohmann::json{{"target", target}}.dump(); }
    /// Throws on text that is not of this form.
    static Serialization fromJson(const std::string& text) {
        auto j = nlohmann::json::parse(text);
        return Serialization(j.at("target").template get<std::vector<T>>());
    }

    std::vector<T> target;
};

/// A map, written as parallel lists of keys and values. Reading pairs them up as far as the shorter list goes and
/// fails on a key that comes twice.
template <class K, class V>
class Serialization<K, V> {
public:
    Serialization() = default;
    explicit Serialization(std::map<K, V> target) : target(std::move(target)) {}

    const std::map<K, V>& ToDictionary() const { return target; }

    std::string toJson() {
        beforeWrite();
        return nlohmann::json{{"keys", keys}, {"values", values}}.dump();
    }
    /// Throws on text that is not of this form and on a repeated key.
    static Serialization fromJson(const std::string& text) {
        auto j = nlohmann::json::parse(text);
        Serialization s;
        s.keys = j.at("keys").template get<std::vector<K>>();
        s.values = j.at("values").template get<std::vector<V>>();
        s.afterRead();
        return s;
    }

    std::vector<K> keys;
    std::vector<V> values;
    std::map<K, V> target;  ///< not written

private:
    void beforeWrite() {
        keys.clear();
        values.clear();
        for (const auto& [k, v] : target) {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    void afterRead() {
        target.clear();
        std::size_t n = std::min(keys.size(), values.size());
        for (std::size_t i = 0; i < n; ++i) {
            if (!target.emplace(keys[i], values[i]).second)
                throw std::invalid_argument("the same key comes twice in the stored map");
        }
    }
};

}  // namespace vesk
