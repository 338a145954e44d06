#include "services/backends/local_web.h"

#include <fmt/format.h>

#include <charconv>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <random>

#include "engine/net/http.h"
#include "services/net_utils.h"

namespace vesk::services {

namespace {
constexpr long kNotFound = 404;
constexpr int kWordBits = 32;
}  // namespace

std::string newLocalUserId() {
    static std::random_device device;
    std::uint64_t a = (static_cast<std::uint64_t>(device()) << kWordBits) | device();
    std::uint64_t b = (static_cast<std::uint64_t>(device()) << kWordBits) | device();
    // The version and variant bits of a random UUID.
    a = (a & ~0xF000ull) | 0x4000ull;
    b = (b & ~(0x3ull << 62)) | (0x2ull << 62);
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", a >> 32, (a >> 16) & 0xFFFF, a & 0xFFFF, b >> 48,
                       b & 0xFFFFFFFFFFFFull);
}

const std::string& sampleSiteContent(std::uint32_t siteId) {
    static std::map<std::uint32_t, std::string> made;
    auto& bytes = made[siteId];
    if (bytes.empty()) {
        std::mt19937_64 random(siteId);
        bytes.resize(kSampleSiteBytes);
        for (std::size_t i = 0; i + sizeof(std::uint64_t) <= bytes.size(); i += sizeof(std::uint64_t)) {
            auto word = random();
            std::memcpy(bytes.data() + i, &word, sizeof word);
        }
    }
    return bytes;
}

namespace {
/// The site id of "/AA/K3RealEnv/<city>/<id><suffix>", or none.
std::optional<std::uint32_t> siteIdOf(const std::string& path, std::string_view suffix) {
    constexpr std::string_view kPrefix = "/AA/K3RealEnv/";
    if (!path.starts_with(kPrefix) || !path.ends_with(suffix)) return std::nullopt;
    auto slash = path.rfind('/');
    if (slash < kPrefix.size()) return std::nullopt;
    auto idText = std::string_view(path).substr(slash + 1, path.size() - slash - 1 - suffix.size());
    std::uint32_t id = 0;
    auto [end, error] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
    if (error != std::errc() || end != idText.data() + idText.size() || id == 0) return std::nullopt;
    return id;
}
}  // namespace

std::unique_ptr<WebHost> makeLocalWebSite(std::filesystem::path pages) {
    return std::make_unique<LocalWebHost>([pages](const std::string&, const std::string& path) {
        if (path == NetUtils::kPath) return LocalWebHost::ok("ok");
        for (auto [address, file] : {std::pair{kUserAgreementPath, "aggrement.html"},
                                     std::pair{kPrivacyAgreementPath, "privacyaggrement.html"}}) {
            if (path != address) continue;
            std::ifstream in(pages / file, std::ios::binary);
            if (!in) break;
            return LocalWebHost::ok(std::string(std::istreambuf_iterator<char>(in), {}));
        }
        if (auto id = siteIdOf(path, ".bytes")) return LocalWebHost::ok(sampleSiteContent(*id));
        if (auto id = siteIdOf(path, ".md5")) return LocalWebHost::ok(net::md5Bytes(sampleSiteContent(*id)));
        return LocalWebHost::status(kNotFound);
    });
}

std::unique_ptr<WebHost> makeLocalWebApi() {
    return std::make_unique<LocalWebHost>([](const std::string& method, const std::string& path) {
        if (method == "GET" && path == "/api/new_uid") return LocalWebHost::ok(newLocalUserId());
        return LocalWebHost::status(kNotFound);
    });
}

}  // namespace vesk::services
