#pragma once
/// The device-local preference store: whole numbers (64-bit, exact), floats and texts under text keys, kept in one
/// SQLite file. Reads come from memory. Nobody calls save: writes gather in memory and reach the disk together,
/// within `kFlushDelay` of the first one when `tick` is called each frame, and on `flush` or destruction at exit.
/// Each flush is one transaction, so a kill at any moment leaves the last flushed state. A damaged file is set
/// aside under "<file>.damaged-<time>", reported as an error, and the store starts empty.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace vesk::host {

class Preferences {
public:
    /// The store's file name in the data folder.
    static constexpr const char* kFileName = "preferences.db";

    /// s from the first unsaved write to its flush; with one tick a frame, writes are on disk within a second.
    static constexpr double kFlushDelay = 0.5;

    /// Opens or creates the store. Throws `std::runtime_error`, and leaves the file alone, when it cannot be opened
    /// for another reason than damage: permissions, a lock held by another process, a full disk.
    explicit Preferences(std::filesystem::path file);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    ~Preferences();

    /// The stored value, or `fallback` when the key is absent or holds another kind of value.
    std::int64_t getInt(std::string_view key, std::int64_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string fallback = {}) const;
    bool has(std::string_view key) const;

    void setInt(std::string_view key, std::int64_t value) { set(key, value); }
    void setFloat(std::string_view key, float value) { set(key, static_cast<double>(value)); }
    void setString(std::string_view key, std::string value) { set(key, std::move(value)); }
    void remove(std::string_view key);

    /// Called with the frame's time in seconds; flushes writes that have waited `kFlushDelay`. A failed flush is
    /// logged once and tried again.
    void tick(double now);
    /// Writes every unsaved change now; throws `std::runtime_error` when the disk refuses, keeping them unsaved.
    void flush();
    bool unsaved() const { return !pending_.empty(); }

    const std::filesystem::path& file() const { return file_; }
    /// Where a damaged store found at opening was moved, if one was.
    const std::optional<std::filesystem::path>& setAside() const { return setAside_; }

private:
    using Value = std::variant<std::int64_t, double, std::string>;
    void set(std::string_view key, Value value);
    enum class Opening { Opened, Damaged };
    /// Throws for failures that are not the file's fault (a lock, permissions, a full disk).
    Opening open();
    void close();
    void execute(const char* sql);

    std::filesystem::path file_;
    std::optional<std::filesystem::path> setAside_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, std::optional<Value>, std::less<>> pending_;  ///< none: removed
    std::optional<double> pendingSince_;                                ///< s, the tick that first saw them
    bool failing_ = false;
};

}  // namespace vesk::host
