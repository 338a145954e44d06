#include "services/backends/service_backends.h"

#include <functional>

#include "engine/core/log.h"
#include "services/backends/local_web.h"
#include "services/backends/remote_user_table.h"
#include "services/backends/sqlite_user_table.h"

namespace vesk::services {

namespace {

std::unique_ptr<WebHost> remoteOr(net::Http& http, const std::string& setting, const char* what,
                                  std::function<std::unique_ptr<WebHost>()> local, bool& remote) {
    if (!setting.empty()) {
        try {
            auto host = std::make_unique<RemoteWebHost>(http, setting);
            remote = true;
            return host;
        } catch (const std::exception& e) {
            log::error("{} host \"{}\" is not usable ({}); answering locally", what, setting, e.what());
        }
    }
    return local ? local() : nullptr;
}

std::unique_ptr<UserTable> localTable(const std::filesystem::path& folder, const char* fileName) {
    if (!folder.empty()) {
        try {
            return std::make_unique<SqliteUserTable>(folder / fileName);
        } catch (const std::exception& e) {
            log::error("{}; the user records last only as long as the process", e.what());
        }
    }
    return std::make_unique<SqliteUserTable>(std::filesystem::path());
}

}  // namespace

ServiceBackends makeServiceBackends(const ServiceSettings& settings) {
    ServiceBackends b;
    b.http = std::make_unique<net::Http>();
    b.web =
        remoteOr(*b.http, settings.webHost, "web", [&] { return makeLocalWebSite(settings.pagesFolder); }, b.remote);
    b.api = remoteOr(*b.http, settings.apiHost, "API", &makeLocalWebApi, b.remote);
    b.log = remoteOr(*b.http, settings.logHost, "log", nullptr, b.remote);
    if (!settings.tableEndpoint.empty() && !settings.identityPool.empty()) {
        try {
            RemoteTableSettings remote;
            remote.endpoint = settings.tableEndpoint;
            remote.identityPool = settings.identityPool;
            remote.identityEndpoint = settings.identityEndpoint;
            b.table = std::make_unique<RemoteUserTable>(*b.http, remote);
            remote.tableName = kPhoneTableName;
            b.phoneTable = std::make_unique<RemoteUserTable>(*b.http, remote);
            b.remote = true;
        } catch (const std::exception& e) {
            log::error("the user table \"{}\" is not usable ({}); keeping it locally", settings.tableEndpoint,
                       e.what());
        }
    } else if (!settings.tableEndpoint.empty() || !settings.identityPool.empty()) {
        log::warn("the cloud user table needs both its endpoint and its identity pool; keeping it locally");
    }
    if (!b.table) b.table = localTable(settings.dataFolder, SqliteUserTable::kFileName);
    if (!b.phoneTable) b.phoneTable = localTable(settings.dataFolder, SqliteUserTable::kPhoneFileName);
    return b;
}

}  // namespace vesk::services
