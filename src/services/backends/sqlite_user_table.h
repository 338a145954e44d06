#pragma once
/// The user table kept on the machine, in an SQLite file of the data folder. Every attribute is a row of its own,
/// so a save changes the attributes it carries and keeps the rest.

#include <filesystem>
#include <memory>

#include "services/user_table.h"

struct sqlite3;

namespace vesk::services {

class SqliteUserTable : public UserTable {
public:
    static constexpr const char* kFileName = "users.sqlite";
    /// The table of the earlier phone-number accounts.
    static constexpr const char* kPhoneFileName = "phone_users.sqlite";

    /// Opens or creates the file; an empty path keeps the table in memory. Throws `TableError` when it cannot.
    explicit SqliteUserTable(const std::filesystem::path& file);
    ~SqliteUserTable() override;
    SqliteUserTable(const SqliteUserTable&) = delete;
    SqliteUserTable& operator=(const SqliteUserTable&) = delete;

    std::optional<TableItem> load(const ItemKey& key) override;
    void save(const ItemKey& key, const TableItem& attributes) override;
    void remove(const ItemKey& key) override;

private:
    void exec(const char* sql);
    sqlite3* db_ = nullptr;
};

}  // namespace vesk::services
