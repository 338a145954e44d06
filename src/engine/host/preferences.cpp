/*
 * Keeps settings in a map that is loaded whole from SQLite at opening and answers the getters from
 * then on. A change goes into that map and into a second one of pending changes, which flush
 * writes as a single transaction; tick decides when, and the destructor flushes once more before
 * closing. Opening sorts failures in two: damage moves the file away and opens again, while other
 * failures reach the caller as an exception. The maps and the handle have no lock, so calls on one
 * object must not overlap.
 */
#include "engine/host/preferences.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace vesk::host {

namespace {

constexpr int kBusyTimeoutMs = 2000;

// Local time down to the second. Two calls within one second give the same text, which is why the
// constructor also tries numbered names.
std::string timeStamp() {
    auto now = std::chrono::system_clock::to_time_t(Clock::main().wallNow());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

/// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        // When this throws, the destructor does not run; nothing leaks, since SQLite leaves the
        // statement null after a failed prepare.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    if (open() == Opening::Opened) return;
    // Damaged: move the file and its journal aside and start afresh.
    auto aside = file_;
    aside += ".damaged-" + timeStamp();
    std::error_code ec;
    // Numbering starts at 2, so a second damaged store within the same second gets a name ending
    // in "-2". On an error this form of exists returns false, which ends the loop.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {  // never over an earlier one
        aside = file_;
        aside += ".damaged-" + timeStamp() + "-" + std::to_string(n);
    }
    std::filesystem::rename(file_, aside, ec);
    // SQLite finds these companions by the database's name plus the suffix. Moving them under the
    // same new name keeps the damaged set together and keeps an old journal away from the new
    // file. Either may be missing, so rename errors are not examined.
    for (const char* suffix : {"-wal", "-shm"}) {
        auto part = file_;
        part += suffix;
        auto partAside = aside;
        partAside += suffix;
        std::filesystem::rename(part, partAside, ec);
    }
    setAside_ = aside;
    log::error("The preference store {} was damaged; it was set aside as {} and the settings start afresh",
               file_.string(), aside.string());
    // The second attempt starts from an empty path. If the rename above failed, the damaged file
    // is still there, is found damaged again, and construction ends here.
    if (open() != Opening::Opened) throw std::runtime_error("cannot create the preference store " + file_.string());
}

Preferences::~Preferences() {
    // An exception must not leave a destructor, so a failed last flush ends up in the log.
    try {
        flush();
    } catch (const std::exception& e) {
        log::error("{}", e.what());
    }
    close();
}

void Preferences::execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite allocated the message; it is copied first and freed before the throw, which would
        // otherwise leak it.
        std::string text = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

namespace {
/// Failures of the surroundings, not of the file: the store is kept for a later start.
bool isDamage(int code) {
    // The low byte of an extended result code is its primary code: SQLITE_IOERR_READ is 266, and
    // 266 & 0xFF is 10, SQLITE_IOERR. Codes not listed count as damage, including SQLITE_OK and
    // SQLITE_ROW, which can be what remains after an integrity check that ran but did not say
    // "ok".
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_NOMEM: return false;
        default: return true;
    }
}
}  // namespace

Preferences::Opening Preferences::open() {
    values_.clear();
    int code = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed. The
        // message therefore comes from the code, not from the handle.
        close();
        throw std::runtime_error("cannot open the preference store " + file_.string() + ": " + sqlite3_errstr(code));
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    try {
        // A commit in write-ahead mode with full sync is on disk when it returns, and a torn one is ignored.
        execute("PRAGMA journal_mode=WAL");
        execute("PRAGMA synchronous=FULL");
        {
            // A sound database yields one row reading "ok"; other text describes a problem. The
            // block finalises the check before the table is created.
            Statement check(db_, "PRAGMA quick_check");
            if (sqlite3_step(check.get()) != SQLITE_ROW ||
                std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0))) != "ok")
                throw std::runtime_error(sqlite3_errcode(db_) == SQLITE_ROW || sqlite3_errcode(db_) == SQLITE_OK
                                             ? "integrity check failed"
                                             : sqlite3_errmsg(db_));
        }
        // The value column has no declared type, so SQLite stores each value in the kind it was
        // bound as. The load below relies on that to tell 1 from 1.0.
        execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
        Statement read(db_, "SELECT key, value FROM preferences");
        int step;
        while ((step = sqlite3_step(read.get())) == SQLITE_ROW) {
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 0)));
            switch (sqlite3_column_type(read.get(), 1)) {
                case SQLITE_INTEGER: values_[key] = sqlite3_column_int64(read.get(), 1); break;
                case SQLITE_FLOAT: values_[key] = sqlite3_column_double(read.get(), 1); break;
                case SQLITE_TEXT:
                    values_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 1)),
                                               static_cast<std::size_t>(sqlite3_column_bytes(read.get(), 1)));
                    break;
                // Nulls and blobs have no counterpart in Value; such rows stay in the table and
                // read as absent.
                default: break;
            }
        }
        // The loop also stops on an error, and a half-read table must not pass for the whole
        // store.
        if (step != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
    } catch (const std::exception& e) {
        // Read before close, which gives up the handle that holds the code.
        int failure = sqlite3_errcode(db_);
        close();
        values_.clear();
        if (!isDamage(failure))
            throw std::runtime_error("cannot open the preference store " + file_.string() + ": " + e.what());
        log::warn("preference store {}: {}", file_.string(), e.what());
        return Opening::Damaged;
    }
    return Opening::Opened;
}

void Preferences::close() {
    // Clearing the pointer makes a second close do nothing and lets flush see that no store is
    // open.
    if (db_) sqlite3_close_v2(std::exchange(db_, nullptr));
}

std::int64_t Preferences::getInt(std::string_view key, std::int64_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Kinds are not converted: a key written by setFloat gives the fallback here, even if it holds
    // 3.0.
    auto v = std::get_if<std::int64_t>(&it->second);
    return v ? *v : fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    auto v = std::get_if<double>(&it->second);
    return v ? static_cast<float>(*v) : fallback;
}

std::string Preferences::getString(std::string_view key, std::string fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    auto v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

bool Preferences::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    // Variants compare by kind as well as value, so replacing the whole number 1 with the float
    // 1.0 is still a change. Writing an equal value leaves nothing to flush.
    if (it != values_.end() && it->second == value) return;
    values_.insert_or_assign(std::string(key), value);
    pending_.insert_or_assign(std::string(key), std::move(value));
}

void Preferences::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // The empty optional tells flush to delete the row. It replaces a pending write of the same
    // key, so the last call wins.
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void Preferences::tick(double now) {
    if (pending_.empty()) {
        pendingSince_.reset();
        return;
    }
    // The wait runs from the first tick that sees a change, and later changes do not extend it:
    // first seen at 10.0, they are flushed by the first tick at 10.5 or later.
    if (!pendingSince_) pendingSince_ = now;
    if (now - *pendingSince_ < kFlushDelay) return;
    try {
        flush();
        failing_ = false;
    } catch (const std::exception& e) {
        // The failed flush has already cleared pendingSince_, so the next tick begins a new full
        // delay before the retry. failing_ keeps repeats out of the log until a flush from tick
        // succeeds.
        if (!std::exchange(failing_, true)) log::error("{}", e.what());  // kept, and tried again later
    }
}

void Preferences::flush() {
    pendingSince_.reset();
    if (pending_.empty() || !db_) return;
    // Takes the write lock at once, so a competing writer shows up here and not halfway through.
    // It stands outside the try because a failed BEGIN leaves nothing to roll back.
    execute("BEGIN IMMEDIATE");
    try {
        Statement put(db_, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)");
        Statement drop(db_, "DELETE FROM preferences WHERE key = ?1");
        for (const auto& [key, value] : pending_) {
            sqlite3_stmt* s = value ? put.get() : drop.get();
            // A statement that has been stepped must be reset before it accepts new bindings; on
            // its first use this does nothing.
            sqlite3_reset(s);
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (value) {
                // The variant holds one kind, so exactly one of these three binds the second
                // parameter.
                if (auto i = std::get_if<std::int64_t>(&*value)) sqlite3_bind_int64(s, 2, *i);
                if (auto d = std::get_if<double>(&*value)) sqlite3_bind_double(s, 2, *d);
                if (auto t = std::get_if<std::string>(&*value))
                    sqlite3_bind_text(s, 2, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
            }
            if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
        }
        execute("COMMIT");
        // Cleared after the commit succeeded; on an earlier throw the whole batch stays pending
        // for the next attempt.
        pending_.clear();
    } catch (const std::exception& e) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw std::runtime_error("cannot save the preferences in " + file_.string() + ": " + e.what());
    }
}

}  // namespace vesk::host
