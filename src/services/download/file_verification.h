#pragma once
/// The digest check of a downloaded file, its stored state per exam site, and the free space for it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/task.h"
#include "engine/host/host.h"
#include "foundation/data/city_catalogue.h"
#include "foundation/data/service_records.h"

namespace vesk::services {

struct FileVerification {
    static constexpr std::size_t kDigestSize = 16;  ///< bytes of an MD5

    /// The 16 raw bytes of the file's MD5, computed on a worker thread; none when the file cannot be read.
    static Task<std::optional<std::string>> CalculateHashAsync(std::filesystem::path path);
    /// Whether both are 16 bytes and equal; a digest written as hexadecimal text never matches.
    static bool isSame(const std::string& left, const std::string& right);
    /// Whether the file's digest is `expected`. A file that cannot be read does not match.
    static Task<bool> Do(std::filesystem::path path, std::string expected);
};

/// The stored state of each exam site's content, by site id.
struct DownloadStatusHelper {
    static DownloadStatus getDownloadStatus(const data::RealEnvItem& item);
    /// Writes the whole map back at once.
    static void setDownloadStatus(const data::RealEnvItem& item, DownloadStatus status);
};

struct DeviceInfo {
    /// Free space of the data partition, in whole MiB.
    static std::uint64_t FreeSpace(host::Host& host);
};

}  // namespace vesk::services
