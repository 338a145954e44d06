#pragma once
/// The online services of the program, built once from the launch settings: the user table, the web hosts and
/// everything that uses them. Each back end is local (in the process, on the machine) unless its setting names a
/// host, so that with no setting nothing leaves the machine and everything works.
///
///     auto& services = *Services::main();
///     co_await services.userData.InitAsync(LocalData::Instance().UserId());

#include <memory>
#include <string>

#include "engine/host/host.h"
#include "engine/net/http.h"
#include "services/download/large_file_downloader.h"
#include "services/location.h"
#include "services/net_logger.h"
#include "services/net_utils.h"
#include "services/phone_registration.h"
#include "services/rating.h"
#include "services/sign_in.h"
#include "services/user_data.h"
#include "services/user_table.h"
#include "services/web_host.h"

namespace vesk::services {

/// The back ends the services run on, chosen by the settings.
struct ServiceBackends {
    std::unique_ptr<net::Http> http;  ///< for the remote ones; outlives them
    std::unique_ptr<UserTable> table;
    std::unique_ptr<UserTable> phoneTable;  ///< the earlier phone-number accounts
    std::unique_ptr<WebHost> web;           ///< the maker's web site
    std::unique_ptr<WebHost> api;           ///< the app's web API
    std::unique_ptr<WebHost> log;           ///< the usage log; none drops every record
    AppleSignIn* appleSignIn = nullptr;
    bool remote = false;  ///< some service speaks to a host of the settings
};

class Services {
public:
    static constexpr const char* kVersion = "1.0.0";

    /// `backends` must have both tables, a web site and a web API.
    Services(ServiceBackends backends, host::Host& host, std::string deviceModel = {}, std::string version = kVersion);
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    ~Services();

    /// The program's services; null before the program has made them.
    static Services* main() { return main_; }
    static void setMain(Services* services) { main_ = services; }

    /// How messages reach the learner (the lobby's toast); until set, they are only logged.
    void setToast(Toast toast) { toast_ = std::move(toast); }

    UserTable& table() { return *backends_.table; }
    WebHost& web() { return *backends_.web; }
    WebHost& api() { return *backends_.api; }
    host::Host& host() { return host_; }
    net::Http& http() { return *backends_.http; }
    /// Whether anything can leave the machine: some service speaks to a host of the settings.
    bool remote() const { return backends_.remote; }
    /// The rating prompt, made on first use: it asks the host for the channel then.
    Rating& rating();

private:
    void showToast(const std::string& text);

    ServiceBackends backends_;
    host::Host& host_;
    Toast toast_;
    std::unique_ptr<Rating> rating_;
    static inline Services* main_ = nullptr;

public:
    UserData userData;
    NetUtils netUtils;
    NetLogger netLogger;
    Pay pay;
    LoginWithApple loginWithApple;
    LocationByGPS location;
    ServerUserData serverUserData;
    /// Exam-site content from the maker's web site into the data folder, one file at a time.
    LargeFileDownloader downloader;
    /// Digest checks of downloaded files, which outlive the popup that started them.
    Routines downloadChecks;
};

}  // namespace vesk::services
