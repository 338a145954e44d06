#pragma once
/// The user table in the cloud NoSQL service, spoken to in its JSON protocol over HTTPS. Requests are signed with
/// anonymous credentials of an identity pool, fetched on first need and again when they run out.

#include <chrono>
#include <optional>
#include <string>

#include "engine/net/http.h"
#include "services/backends/identity_pool.h"
#include "services/user_table.h"

namespace vesk::services {

struct RemoteTableSettings {
    std::string endpoint;      ///< the table service, as `net::hostUrl` takes it
    std::string identityPool;  ///< "<region>:<uuid>"
    std::string tableRegion = "cn-northwest-1";
    /// The identity service; empty: the one of the pool's region.
    std::string identityEndpoint;
    std::string tableName = kUserTableName;
};

class RemoteUserTable : public UserTable {
public:
    /// Throws `std::invalid_argument` for an endpoint or pool it cannot use.
    RemoteUserTable(net::Http& http, RemoteTableSettings settings);

    std::optional<TableItem> load(const ItemKey& key) override;
    void save(const ItemKey& key, const TableItem& attributes) override;
    void remove(const ItemKey& key) override;
    Task<std::optional<TableItem>> loadAsync(ItemKey key) override;
    Task<> saveAsync(ItemKey key, TableItem attributes) override;
    Task<> removeAsync(ItemKey key) override;

    /// A table request: the operation's name and its JSON body.
    struct Call {
        std::string operation;
        std::string body;
    };

private:
    using Clock = std::chrono::steady_clock;

    Call getItem(const ItemKey& key) const;
    Call updateItem(const ItemKey& key, const TableItem& attributes) const;
    Call deleteItem(const ItemKey& key) const;

    net::HttpOptions tableOptions(const std::string& operation, std::optional<double> timeout) const;
    /// The body of a successful answer; `TableError` otherwise. Forgets credentials the service refused.
    std::string answerOf(const net::HttpResponse& response, const std::string& what);

    std::string blocking(const Call& call);
    Task<std::string> awaiting(Call call);

    net::Http& http_;
    RemoteTableSettings settings_;
    std::string tableUrl_;
    IdentityPool pool_;
};

}  // namespace vesk::services
