#pragma once
/// Web addresses from settings and fields.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk::net {

/// The base address of a host setting: "example.com" and "example.com:8443" mean https; "http://localhost:8080"
/// keeps its scheme and port. A trailing "/" is dropped. Any scheme but http and https throws
/// `std::invalid_argument`, as does an empty setting.
std::string hostUrl(std::string_view setting);

/// Percent-encodes everything but the unreserved characters (letters, digits, "-", ".", "_", "~"), as UTF-8.
std::string urlEscape(std::string_view text);

/// "a=1&b=x%20y", each name and value escaped.
std::string queryString(const std::vector<std::pair<std::string, std::string>>& fields);

/// The last segment of an address's path, without its query: "https://h/AA/K3RealEnv/1/2.bytes?x" gives "2.bytes".
std::string lastPathSegment(std::string_view url);

}  // namespace vesk::net
