#pragma once
/// The packaged assets of the program: files under one root, read by path, and an addressable catalogue that maps
/// keys (mostly lower-case) to files and loads them through a loader per kind of asset. Loads by key are counted;
/// the store keeps an asset while anyone holds a count, and `release` gives one back.
///
/// The catalogue is `data/addressables.json`: {"assets": {"<key>": "<path under the root>", ...}}.
///
///     store.registerLoader<VehicleData>([](AssetStore& s, const std::string& path) { ... });
///     auto vehicles = co_await store.loadAsync<VehicleData>("vehicledata");
///     ...
///     store.release<VehicleData>("vehicledata");

#include <nlohmann/json.hpp>

#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/asset_error.h"
#include "engine/core/task.h"

namespace pugi {
class xml_document;
}

namespace vesk::assets {

/// The asset root: `flag` when given; else `assets/` beside the executable; else the source tree's `assets/`.
/// Throws `AssetError` naming what it tried when none exists.
std::filesystem::path findAssetRoot(const std::optional<std::filesystem::path>& flag = std::nullopt);

class AssetStore {
public:
    /// Reads the catalogue at once; a store without one has no keys. A malformed catalogue throws `AssetError`.
    explicit AssetStore(std::filesystem::path root, std::string catalogue = "data/addressables.json");
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;
    ~AssetStore();

    /// The store that references without a store of their own use. Throws `std::logic_error` before `setMain`.
    static AssetStore& main();
    static void setMain(AssetStore* store);

    const std::filesystem::path& root() const { return root_; }

    // Packaged files by path, relative to the root ("ui/lobby.xml"). A missing file is an `AssetError` naming it.
    bool exists(std::string_view path) const;
    std::filesystem::path resolve(std::string_view path) const;
    std::string readText(std::string_view path) const;
    std::vector<std::byte> readBytes(std::string_view path) const;
    /// Malformed JSON is an `AssetError` naming the line and column.
    nlohmann::json readJson(std::string_view path) const;
    std::unique_ptr<pugi::xml_document> readXml(std::string_view path) const;

    // The catalogue.
    bool hasKey(std::string_view key) const { return catalogue_.contains(std::string(key)); }
    /// The file of a key; an unknown key is an `AssetError` naming the catalogue.
    const std::string& pathOf(std::string_view key) const;
    std::vector<std::string> keys() const;

    /// Makes an asset of kind `T` from the file at `path`. Runs on the main thread. JSON text, `std::string` and
    /// bytes (`std::vector<std::byte>`) have loaders from the start; a later registration replaces one.
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(AssetStore& store, const std::string& path)>;
    template <class T>
    void registerLoader(Loader<T> load) {
        loaders_[std::type_index(typeid(T))] = [load = std::move(load)](AssetStore& s, const std::string& path) {
            return std::shared_ptr<void>(load(s, path));
        };
    }

    /// A packaged file through the loader of its kind, not counted and not kept.
    template <class T>
    std::shared_ptr<T> loadPath(std::string_view path) {
        return std::static_pointer_cast<T>(runLoader(typeid(T), std::string(path)));
    }

    /// Blocking load by key; adds one count.
    template <class T>
    std::shared_ptr<T> load(std::string_view key) {
        return std::static_pointer_cast<T>(loadErased(std::string(key), typeid(T)));
    }

    /// Loads by key on the main thread in a later frame, or at once when it is already loaded; adds one count when
    /// it completes. Loads of one key at the same time share the work. An error passes to the awaiting routine.
    template <class T>
    Task<std::shared_ptr<T>> loadAsync(std::string key) {
        co_return std::static_pointer_cast<T>(co_await loadAsyncErased(std::move(key), typeid(T)));
    }

    /// Makes a new object from the template asset under `key` (a scene template, say): the template is loaded and
    /// counted once for the instance, and `release<T>(key)` gives that back when the instance is destroyed. When
    /// `make` throws, nothing stays counted.
    template <class T, class Make>
    auto instantiate(std::string_view key, Make make) {
        auto asset = load<T>(key);
        return makeCounted<T>(key, asset, make);
    }
    template <class T, class Make>
    auto instantiateAsync(std::string key, Make make) -> Task<decltype(make(std::declval<const T&>()))> {
        auto asset = co_await loadAsync<T>(key);
        co_return makeCounted<T>(key, asset, make);
    }

    /// Gives back one count of a load by key; at none the store forgets the asset (holders keep their copy).
    template <class T>
    void release(std::string_view key) {
        releaseErased(std::string(key), typeid(T));
    }

    template <class T>
    int count(std::string_view key) const {
        auto it = entries_.find({std::string(key), std::type_index(typeid(T))});
        return it == entries_.end() ? 0 : it->second.count;
    }
    template <class T>
    bool isLoaded(std::string_view key) const {
        return count<T>(key) > 0;
    }

private:
    template <class T, class Make>
    auto makeCounted(std::string_view key, const std::shared_ptr<T>& asset, Make& make) {
        try {
            return make(static_cast<const T&>(*asset));
        } catch (...) {
            release<T>(key);
            throw;
        }
    }

    using EntryKey = std::pair<std::string, std::type_index>;
    struct Entry {
        std::shared_ptr<void> asset;
        int count = 0;
    };

    std::shared_ptr<void> runLoader(std::type_index type, const std::string& path);
    std::shared_ptr<void> loadErased(const std::string& key, std::type_index type);
    Task<std::shared_ptr<void>> loadAsyncErased(std::string key, std::type_index type);
    void releaseErased(const std::string& key, std::type_index type);
    std::shared_ptr<void> keep(const EntryKey& key, std::shared_ptr<void> asset);

    std::filesystem::path root_;
    std::map<std::string, std::string> catalogue_;
    std::map<std::type_index, std::function<std::shared_ptr<void>(AssetStore&, const std::string&)>> loaders_;
    std::map<EntryKey, Entry> entries_;
    std::shared_ptr<int> alive_ = std::make_shared<int>();  ///< for loads that wait while the store closes
};

}  // namespace vesk::assets
