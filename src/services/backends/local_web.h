#pragma once
/// The web hosts that answer in the process while no host is set: the maker's site passes the connectivity test and
/// serves the agreement pages and sample content for the Subject 3 exam sites with its digest, and the app's web API
/// hands out new user ids. What needs a real service (the WeChat code exchange, the city of a position) is answered
/// "not found".

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "services/web_host.h"

namespace vesk::services {

/// `pages` holds the agreement pages the site serves ("aggrement.html", "privacyaggrement.html").
std::unique_ptr<WebHost> makeLocalWebSite(std::filesystem::path pages = {});
std::unique_ptr<WebHost> makeLocalWebApi();

/// The sample content of a Subject 3 exam site: bytes that are the same for the same site, as large as a small
/// site's file.
const std::string& sampleSiteContent(std::uint32_t siteId);
constexpr std::size_t kSampleSiteBytes = 24 * 1024 * 1024;

/// A new user id: 128 random bits as a UUID, "8-4-4-4-12" lower-case hexadecimal digits.
std::string newLocalUserId();

}  // namespace vesk::services
