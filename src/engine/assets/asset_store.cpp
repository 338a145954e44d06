/*
 * Finds the asset folder, reads files under it as text, bytes, JSON or XML, and keeps counted
 * assets that are loaded by key. Such a load takes the file path from the catalogue, runs the
 * loader registered for the wanted type and stores the result under key and type together, so one
 * key loaded as two types makes two entries. The asynchronous load waits a frame and then takes
 * the same blocking path. The main store is a plain pointer that setMain must fill before main is
 * called.
 */
#include "engine/assets/asset_store.h"

#include <unistd.h>
#include <pugixml.hpp>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "engine/assets/json_reader.h"
#include "engine/core/log.h"
#include "source_assets.h"

namespace vesk::assets {

namespace {

// Not owned: whoever calls setMain keeps the store alive, and the store's destructor clears the
// pointer.
AssetStore* mainStore = nullptr;

// Empty when the link cannot be read, which makes findAssetRoot skip the candidate beside the
// executable.
std::filesystem::path executableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

std::filesystem::path findAssetRoot(const std::optional<std::filesystem::path>& flag) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A folder given explicitly has no fallback: if it is not a directory the search ends here, so
    // a mistyped path does not quietly load other assets.
    if (flag) {
        if (fs::is_directory(*flag, ec)) return fs::absolute(*flag);
        throw AssetError(flag->string(), "", "the asset folder given does not exist");
    }
    std::vector<fs::path> tried;
    if (auto beside = executableFolder(); !beside.empty()) tried.push_back(beside / "assets");
    tried.emplace_back(VESK_SOURCE_ASSETS);
    std::string names;
    // Order decides: the first candidate that is a directory wins, and the names gathered on the
    // way serve only the error text.
    for (const auto& candidate : tried) {
        if (fs::is_directory(candidate, ec)) return candidate;
        names += (names.empty() ? "" : ", ") + candidate.string();
    }
    throw AssetError("assets", "", "no asset folder found (tried " + names + ")");
}

AssetStore::AssetStore(std::filesystem::path root, std::string catalogue) : root_(std::move(root)) {
    registerLoader<nlohmann::json>(
        [](AssetStore& s, const std::string& path) { return std::make_shared<nlohmann::json>(s.readJson(path)); });
    registerLoader<std::string>(
        [](AssetStore& s, const std::string& path) { return std::make_shared<std::string>(s.readText(path)); });
    registerLoader<std::vector<std::byte>>([](AssetStore& s, const std::string& path) {
        return std::make_shared<std::vector<std::byte>>(s.readBytes(path));
    });
    // The built-in loaders are registered before this return, so a store without a catalogue can
    // still load by path.
    if (!exists(catalogue)) return;
    auto json = readJson(catalogue);
    JsonReader index(json, catalogue);
    auto assets = index["assets"];
    // A value that is not text stops construction: {"assets": {"a": 5}} fails at field assets.a
    // with "expected text".
    for (const auto& key : assets.keys()) catalogue_[key] = require<std::string>(assets, key);
}

AssetStore::~AssetStore() {
    // Only the current main store clears the pointer; destroying a second store leaves the main
    // one in place.
    if (mainStore == this) mainStore = nullptr;
}

AssetStore& AssetStore::main() {
    if (!mainStore) throw std::logic_error("no asset store has been set up");
    return *mainStore;
}

void AssetStore::setMain(AssetStore* store) {
    mainStore = store;
}

bool AssetStore::exists(std::string_view path) const {
    std::error_code ec;
    // With the error code overload, a failing file system query counts as "not there" instead of
    // throwing.
    return std::filesystem::is_regular_file(root_ / path, ec);
}

std::filesystem::path AssetStore::resolve(std::string_view path) const {
    auto full = root_ / path;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) throw AssetError(std::string(path), "", "no such file");
    return full;
}

std::string AssetStore::readText(std::string_view path) const {
    std::ifstream in(resolve(path), std::ios::binary);
    std::ostringstream text;
    // For an empty file this insertion sets the fail bit on `text`, not on `in`, so the result is
    // an empty string and no error.
    text << in.rdbuf();
    if (in.bad()) throw AssetError(std::string(path), "", "could not be read");
    return std::move(text).str();
}

std::vector<std::byte> AssetStore::readBytes(std::string_view path) const {
    auto text = readText(path);
    std::vector<std::byte> bytes(text.size());
    std::memcpy(bytes.data(), text.data(), text.size());
    return bytes;
}

nlohmann::json AssetStore::readJson(std::string_view path) const {
    auto text = readText(path);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Name the line and column rather than nlohmann's byte offset.
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw AssetError(std::string(path), "", fmt::format("malformed JSON at line {}, column {}", line, column));
    } catch (const nlohmann::json::exception& e) {
        throw AssetError(std::string(path), "", std::string("not JSON: ") + e.what());  // as a number beyond range
    }
}

std::unique_ptr<pugi::xml_document> AssetStore::readXml(std::string_view path) const {
    auto text = readText(path);
    auto doc = std::make_unique<pugi::xml_document>();
    // load_buffer works on its own copy, so the document stays valid after `text` is gone.
    auto result = doc->load_buffer(text.data(), text.size());
    if (!result) {
        std::size_t line = 1;
        for (std::ptrdiff_t i = 0; i < result.offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i)
            if (text[static_cast<std::size_t>(i)] == '\n') ++line;
        throw AssetError(std::string(path), "",
                         fmt::format("malformed XML at line {}: {}", line, result.description()));
    }
    return doc;
}

// The returned reference stays valid as long as the store, since the catalogue is filled only in
// the constructor.
const std::string& AssetStore::pathOf(std::string_view key) const {
    auto it = catalogue_.find(std::string(key));
    if (it == catalogue_.end()) throw AssetError("data/addressables.json", std::string(key), "no such asset key");
    return it->second;
}

std::vector<std::string> AssetStore::keys() const {
    std::vector<std::string> out;
    for (const auto& [key, path] : catalogue_) out.push_back(key);
    return out;
}

// Runs the loader and settles which errors count as asset errors. An AssetError passes unchanged
// because it already names its file, perhaps a nested one. A logic_error, such as a missing loader
// met in a nested load, also passes as it is, and other standard exceptions are rewrapped with
// this path. The handler order matters: the general std::exception handler would swallow the
// others if it came first.
std::shared_ptr<void> AssetStore::runLoader(std::type_index type, const std::string& path) {
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) throw std::logic_error(std::string("no loader for the asset kind ") + type.name());
    try {
        auto asset = loader->second(*this, path);
        if (!asset) throw AssetError(path, "", "the loader made nothing of it");
        return asset;
    } catch (const AssetError&) {
        throw;
    } catch (const nlohmann::json::exception& e) {
        throw AssetError(path, "", e.what());
    } catch (const std::logic_error&) {
        throw;
    } catch (const std::exception& e) {
        throw AssetError(path, "", e.what());
    }
}

// Adds one count and returns the stored asset. An asset already in the entry wins over the one
// passed in, so holders share one object; null may be passed only when the entry is already
// filled.
std::shared_ptr<void> AssetStore::keep(const EntryKey& key, std::shared_ptr<void> asset) {
    auto& entry = entries_[key];
    if (!entry.asset) entry.asset = std::move(asset);
    ++entry.count;
    return entry.asset;
}

std::shared_ptr<void> AssetStore::loadErased(const std::string& key, std::type_index type) {
    EntryKey id{key, type};
    if (auto it = entries_.find(id); it != entries_.end() && it->second.asset) return keep(id, nullptr);
    // The lookup and the loader finish before keep touches the entries, so a throw from either
    // leaves no entry and no count behind.
    return keep(id, runLoader(type, pathOf(key)));
}

// Loads that wait for the same frame share the work: the first to resume loads, the others find it loaded.
Task<std::shared_ptr<void>> AssetStore::loadAsyncErased(std::string key, std::type_index type) {
    EntryKey id{key, type};
    if (auto it = entries_.find(id); it != entries_.end() && it->second.asset) co_return keep(id, nullptr);
    // The store may be destroyed during the wait. The weak pointer and the by-value key live in
    // the coroutine, so they can be used afterwards without touching the store; this check must
    // stay ahead of any member access.
    std::weak_ptr<int> open = alive_;
    co_await NextFrame();
    if (open.expired()) throw std::logic_error("the asset store closed before " + key + " was loaded");
    co_return loadErased(key, type);
}

void AssetStore::releaseErased(const std::string& key, std::type_index type) {
    auto it = entries_.find({key, type});
    if (it == entries_.end() || it->second.count == 0) {
        log::warn("released the asset {} more often than it was loaded", key);
        return;
    }
    // At zero only the store's own pointer goes. Holders keep their object, and the next load runs
    // the loader again and makes a separate one.
    if (--it->second.count == 0) entries_.erase(it);
}

}  // namespace vesk::assets
