#pragma once
/// Chooses the back ends of the services from the launch settings: a host that is set is used, and otherwise the
/// local one: the in-process site and web API, the user table in the data folder, no usage log.

#include <filesystem>
#include <string>

#include "services/services.h"

namespace vesk::services {

struct ServiceSettings {
    std::string webHost;        ///< the maker's web site
    std::string apiHost;        ///< the app's web API
    std::string logHost;        ///< the usage log
    std::string tableEndpoint;  ///< the cloud user table; used together with `identityPool`
    std::string identityPool;
    std::string identityEndpoint;       ///< that pool's identity service; empty: the one of its region
    std::filesystem::path dataFolder;   ///< where the local user table lives; empty: in memory
    std::filesystem::path pagesFolder;  ///< the agreement pages the local site serves
};

/// A setting that cannot be used (a bad host, a table that cannot be opened) is logged, and its local back end
/// stands in.
ServiceBackends makeServiceBackends(const ServiceSettings& settings);

}  // namespace vesk::services
