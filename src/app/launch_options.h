#pragma once
/// What the program is started with. Every setting is a flag with an environment variable of the same meaning;
/// a flag wins over the variable. With no service host set, nothing leaves the machine.

#include <optional>
#include <string>
#include <vector>

#include "engine/host/host.h"

namespace vesk::app {

struct LaunchOptions {
    std::string webHost;  ///< --web-host, VESK_WEB_HOST: the maker's web site (connectivity test, agreements, sites)
    std::string apiHost;  ///< --api-host, VESK_API_HOST: the app's web API (user ids, sign-in)
    std::string logHost;  ///< --log-host, VESK_LOG_HOST: the usage log
    std::string tableEndpoint;  ///< --table-endpoint, VESK_TABLE_ENDPOINT: the cloud user table
    std::string identityPool;   ///< --identity-pool, VESK_IDENTITY_POOL: anonymous credentials for that table
    /// --identity-endpoint, VESK_IDENTITY_ENDPOINT: the identity service of that pool; none: the one of its region
    std::string identityEndpoint;
    std::string dataDir;  ///< --data, VESK_DATA: where settings and downloads live
    std::string scene;    ///< --scene: a developer scene to open instead of the lobby
    /// --test-phone, VESK_TEST_PHONE: the number the developer page "test-aws" texts; none: that page sends nothing
    std::string testPhone;
    /// --function-endpoint, VESK_FUNCTION_ENDPOINT: the cloud function service of that page; none: the region's
    std::string functionEndpoint;
    /// --channel, VESK_CHANNEL: the app store the build was handed out through, 0 to 9; the store-rating prompt asks
    /// only a learner who has a store to rate the app in. None by default.
    int channel = host::kDefaultChannel;
    int width = 1920;                        ///< --size WxH; px
    int height = 1080;                       ///< px
    std::optional<unsigned long long> seed;  ///< --seed: the random seed, for runs that repeat
};

/// The outcome of reading the command line: options, or a message and the exit code to leave with (0 for --help).
struct ParsedLaunch {
    std::optional<LaunchOptions> options;
    std::string message;
    int exitCode = 0;
};

/// Reads flags, then fills what they leave unset from the environment.
ParsedLaunch parseLaunchOptions(const std::string& programName, std::vector<std::string> args, bool driveTool);

}  // namespace vesk::app
