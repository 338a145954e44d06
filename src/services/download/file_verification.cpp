/*
 * Compares a file's MD5 with an expected digest, keeps each site's download state in `LocalData`,
 * and converts free space to MiB. The hashing runs on a worker, and `Do` resumes with raw bytes to
 * compare.
 */
#include "services/download/file_verification.h"

#include "engine/core/log.h"
#include "engine/net/http.h"
#include "foundation/settings/local_data.h"

namespace vesk::services {

namespace {
constexpr std::uint64_t kBytesPerMiB = 1024 * 1024;
constexpr int kHexBase = 16;
}  // namespace

Task<std::optional<std::string>> FileVerification::CalculateHashAsync(std::filesystem::path path) {
    co_return co_await onWorker<std::optional<std::string>>([path]() -> std::optional<std::string> {
        auto hex = net::md5Hex(path);
        if (!hex) return std::nullopt;
        std::string bytes;
        // Turns each pair of hex digits into one byte: "1f" becomes 31, and 32 digits become 16
        // bytes.
        for (std::size_t i = 0; i + 1 < hex->size(); i += 2)
            bytes += static_cast<char>(std::stoi(hex->substr(i, 2), nullptr, kHexBase));
        return bytes;
    });
}

bool FileVerification::isSame(const std::string& left, const std::string& right) {
    return left.size() == kDigestSize && right.size() == kDigestSize && left == right;
}

Task<bool> FileVerification::Do(std::filesystem::path path, std::string expected) {
    log::info("Hash Start");
    auto digest = co_await CalculateHashAsync(path);
    log::info("Hash end");
    if (!digest) {
        log::error("Cannot compute the digest of {}", path.string());
        co_return false;
    }
    co_return isSame(*digest, expected);
}

DownloadStatus DownloadStatusHelper::getDownloadStatus(const data::RealEnvItem& item) {
    auto map = LocalData::Instance().GetDownloadStatus();
    if (!map) return DownloadStatus::NotStarted;
    // `find` keeps a read from adding an entry; a site without one counts as not started.
    auto it = map->find(item.id);
    return it == map->end() ? DownloadStatus::NotStarted : it->second;
}

void DownloadStatusHelper::setDownloadStatus(const data::RealEnvItem& item, DownloadStatus status) {
    auto& settings = LocalData::Instance();
    auto stored = settings.GetDownloadStatus();
    // Changes a copy and then swaps it in, so whoever still holds the earlier map sees it
    // unchanged.
    auto map = std::make_shared<LocalData::DownloadStatusMap>(stored ? *stored : LocalData::DownloadStatusMap{});
    (*map)[item.id] = status;
    settings.SetDownloadStatus(map);
}

std::uint64_t DeviceInfo::FreeSpace(host::Host& host) {
    // Integer division rounds down: 1.9 MiB is reported as 1.
    return host.freeSpaceBytes() / kBytesPerMiB;
}

}  // namespace vesk::services
