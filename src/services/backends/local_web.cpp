#include "services/backends/local_web.h"

#include <fmt/format.h>

#include <random>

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

std::unique_ptr<WebHost> makeLocalWebSite() {
    return std::make_unique<LocalWebHost>([](const std::string&, const std::string& path) {
        if (path == NetUtils::kPath) return LocalWebHost::ok("ok");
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
