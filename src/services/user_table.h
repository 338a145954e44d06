#pragma once
/// The cloud user table as the services see it: items under a hash key `ID` and a range key `SK`, each a set of
/// named attributes. A back end keeps it in a local database or speaks to the cloud service.
///
/// Saving writes the attributes that the item carries and leaves the others as they are, so that what the server
/// wrote survives; an item that does not exist is created. Absent and empty differ: an attribute holding "" is there.

#include <chrono>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/task.h"

namespace vesk::services {

/// The one table that holds every user's records.
constexpr const char* kUserTableName = "VeskCar";
/// The table of the earlier phone-number accounts, with a hash key only.
constexpr const char* kPhoneTableName = "Car";

/// One stored value: a string, a number (kept as its decimal text, as the cloud service does) or bytes.
struct AttributeValue {
    enum class Kind { String, Number, Binary };
    Kind kind = Kind::String;
    std::string text;

    static AttributeValue string(std::string s) { return {Kind::String, std::move(s)}; }
    static AttributeValue number(long long n) { return {Kind::Number, std::to_string(n)}; }
    static AttributeValue binary(std::string bytes) { return {Kind::Binary, std::move(bytes)}; }
    friend bool operator==(const AttributeValue&, const AttributeValue&) = default;
};

/// The attributes of one item by name, keys included.
using TableItem = std::map<std::string, AttributeValue>;

struct ItemKey {
    std::string id;  ///< hash key `ID`
    std::string sk;  ///< range key `SK`; empty in a table that has none
    friend bool operator==(const ItemKey&, const ItemKey&) = default;
};

/// A load, save or delete that did not happen: no network, credentials refused, a refused request, a broken store.
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UserTable {
public:
    /// The longest a blocking call may hold the frame.
    static constexpr std::chrono::milliseconds kBlockingTimeout{2000};

    virtual ~UserTable() = default;

    /// Waits on the calling thread, at most `kBlockingTimeout`. None when the item does not exist; `TableError`
    /// when the call fails.
    virtual std::optional<TableItem> load(const ItemKey& key) = 0;
    virtual void save(const ItemKey& key, const TableItem& attributes) = 0;
    virtual void remove(const ItemKey& key) = 0;

    /// The same without holding the frame; by default they run the blocking form.
    virtual Task<std::optional<TableItem>> loadAsync(ItemKey key);
    virtual Task<> saveAsync(ItemKey key, TableItem attributes);
    virtual Task<> removeAsync(ItemKey key);
};

}  // namespace vesk::services
