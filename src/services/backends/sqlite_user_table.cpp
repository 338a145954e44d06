/*
 * Keeps items in two SQLite tables that share the key pair id and sk: `items` has one row per item
 * and decides whether it exists, `attributes` has its named values. The queries go through
 * `Statement`, which prepares, binds, steps and finalises, and turns a failed prepare or step into
 * `TableError`. `save` and `remove` change both tables inside one transaction, so a failure
 * halfway leaves neither table changed on its own.
 */
#include "services/backends/sqlite_user_table.h"

#include <sqlite3.h>

#include <string>

namespace vesk::services {

namespace {

// Longest wait for another connection's lock; after that the call fails and surfaces as
// `TableError`. The calling thread is blocked meanwhile.
constexpr int kBusyTimeoutMs = 500;

/// One prepared statement, finalised on every path out.
class Statement {
public:
    // A throw here skips the destructor, but nothing leaks: SQLite sets the handle to null when
    // preparing fails.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) throw TableError(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalise the same handle twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameter indexes count from 1. SQLITE_TRANSIENT makes SQLite copy the text at once, so the
    // argument may be a temporary.
    Statement& bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bindBytes(int index, const std::string& bytes) {
        sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, int value) {
        sqlite3_bind_int(stmt_, index, value);
        return *this;
    }
    /// True for a row, false at the end.
    bool step() {
        int code = sqlite3_step(stmt_);
        if (code == SQLITE_ROW) return true;
        if (code == SQLITE_DONE) return false;
        throw TableError(sqlite3_errmsg(db_));
    }
    // For statements that return no rows. The reset makes the statement ready for another round of
    // binds; when `step` throws, the destructor cleans up instead.
    void run() {
        step();
        sqlite3_reset(stmt_);
    }
    void reset() { sqlite3_reset(stmt_); }
    // Columns count from 0, unlike parameters. The text is fetched before its length, because
    // fetching may convert the value and change the byte count.
    std::string text(int column) const {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    std::string bytes(int column) const {
        // SQLite returns null for a blob of length zero, so an empty binary value comes back as an
        // empty string.
        auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    int integer(int column) const { return sqlite3_column_int(stmt_, column); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

SqliteUserTable::SqliteUserTable(const std::filesystem::path& file) {
    std::string name = file.empty() ? ":memory:" : file.string();
    int code = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        // A failed open usually still yields a handle that carries the message and must be closed;
        // without one, the text comes from the code alone.
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        sqlite3_close(db_);
        db_ = nullptr;
        throw TableError("cannot open the user table " + name + ": " + message);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // The destructor does not run when a constructor throws, so the connection is closed here.
    try {
        // `value` has no declared type, so SQLite keeps text as text and blobs as blobs, just as
        // they were bound.
        exec(
            "CREATE TABLE IF NOT EXISTS items (id TEXT NOT NULL, sk TEXT NOT NULL, PRIMARY KEY (id, sk));"
            "CREATE TABLE IF NOT EXISTS attributes (id TEXT NOT NULL, sk TEXT NOT NULL, name TEXT NOT NULL,"
            " kind INTEGER NOT NULL, value NOT NULL, PRIMARY KEY (id, sk, name));");
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

SqliteUserTable::~SqliteUserTable() {
    sqlite3_close(db_);
}

void SqliteUserTable::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied before it is freed.
        std::string text = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw TableError(text);
    }
}

std::optional<TableItem> SqliteUserTable::load(const ItemKey& key) {
    // Asked first so that an item without attributes is still found, while an unknown key gives
    // none.
    Statement exists(db_, "SELECT 1 FROM items WHERE id = ?1 AND sk = ?2");
    if (!exists.bind(1, key.id).bind(2, key.sk).step()) return std::nullopt;
    TableItem item{{"ID", AttributeValue::string(key.id)}};
    if (!key.sk.empty()) item["SK"] = AttributeValue::string(key.sk);
    Statement read(db_, "SELECT name, kind, value FROM attributes WHERE id = ?1 AND sk = ?2");
    read.bind(1, key.id).bind(2, key.sk);
    while (read.step()) {
        switch (static_cast<AttributeValue::Kind>(read.integer(1))) {
            case AttributeValue::Kind::Number:
                // Numbers are stored and read as text, so no digits are lost to a floating-point
                // conversion.
                item[read.text(0)] = AttributeValue{AttributeValue::Kind::Number, read.text(2)};
                break;
            case AttributeValue::Kind::Binary: item[read.text(0)] = AttributeValue::binary(read.bytes(2)); break;
            default: item[read.text(0)] = AttributeValue::string(read.text(2)); break;
        }
    }
    return item;
}

void SqliteUserTable::save(const ItemKey& key, const TableItem& attributes) {
    // Takes the write lock at once, so a busy database fails here before any change. It stands
    // outside the try because a failed BEGIN leaves nothing to roll back.
    exec("BEGIN IMMEDIATE");
    try {
        Statement(db_, "INSERT OR IGNORE INTO items (id, sk) VALUES (?1, ?2)").bind(1, key.id).bind(2, key.sk).run();
        Statement write(db_,
                        "INSERT OR REPLACE INTO attributes (id, sk, name, kind, value) VALUES (?1, ?2, ?3, ?4, ?5)");
        for (const auto& [name, value] : attributes) {
            // The keys already have their own columns, and `load` rebuilds both from the key it is
            // given.
            if (name == "ID" || name == "SK") continue;
            write.bind(1, key.id).bind(2, key.sk).bind(3, name).bind(4, static_cast<int>(value.kind));
            if (value.kind == AttributeValue::Kind::Binary)
                write.bindBytes(5, value.text);
            else
                write.bind(5, value.text);
            write.run();
        }
        exec("COMMIT");
    } catch (...) {
        // Bypasses `exec` so that a failing rollback cannot replace the exception being rethrown.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// An unknown key deletes no rows and counts as success.
void SqliteUserTable::remove(const ItemKey& key) {
    exec("BEGIN IMMEDIATE");
    try {
        Statement(db_, "DELETE FROM attributes WHERE id = ?1 AND sk = ?2").bind(1, key.id).bind(2, key.sk).run();
        Statement(db_, "DELETE FROM items WHERE id = ?1 AND sk = ?2").bind(1, key.id).bind(2, key.sk).run();
        exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace vesk::services
