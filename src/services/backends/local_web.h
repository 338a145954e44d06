#pragma once
/// The web hosts that answer in the process while no host is set: the maker's site passes the connectivity test,
/// and the app's web API hands out new user ids. What needs a real service (the WeChat code exchange, the city of
/// a position) is answered "not found".

#include <memory>

#include "services/web_host.h"

namespace vesk::services {

std::unique_ptr<WebHost> makeLocalWebSite();
std::unique_ptr<WebHost> makeLocalWebApi();

/// A new user id: 128 random bits as a UUID, "8-4-4-4-12" lower-case hexadecimal digits.
std::string newLocalUserId();

}  // namespace vesk::services
