/*
 * Builds and takes apart web addresses as plain text, without parsing them in full. No state is
 * kept; queryString relies on urlEscape, and the other two functions stand alone.
 */
#include "engine/net/url.h"

#include <stdexcept>

namespace vesk::net {

std::string hostUrl(std::string_view setting) {
    auto scheme = setting.find("://");
    auto nameStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    while (setting.size() > nameStart && setting.back() == '/') setting.remove_suffix(1);
    if (setting.size() == nameStart) throw std::invalid_argument("a host without a name: " + std::string(setting));
    if (scheme == std::string_view::npos) return "https://" + std::string(setting);
    auto name = setting.substr(0, scheme);
    std::string lower;
    for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower != "http" && lower != "https")
        throw std::invalid_argument("only http and https hosts are allowed, not " + std::string(setting));
    return lower + std::string(setting.substr(scheme));
}

std::string urlEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that a byte above 0x7F still gives table indices from 0 to 15: 0xC3 becomes
    // "%C3".
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string queryString(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Even an empty field leaves a "=" behind, so out is empty only before the first one.
        if (!out.empty()) out += '&';
        out += urlEscape(name) + "=" + urlEscape(value);
    }
    return out;
}

std::string lastPathSegment(std::string_view url) {
    // Cut first, because a query may hold slashes of its own. A path ending in "/" gives an empty
    // string.
    auto end = url.find_first_of("?#");
    if (end != std::string_view::npos) url = url.substr(0, end);
    auto slash = url.rfind('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

}  // namespace vesk::net
