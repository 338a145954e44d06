#pragma once
/// Whether this device runs the photo-realistic Subject 3 sites. It measures nothing: the verdict is fixed, a
/// device that runs them with some stutter.

#include <cstdint>
#include <string>
#include <vector>

namespace vesk::services {

/// One capability row of the verdict: 0 good, 1 passable, 2 failing.
struct DeviceInfoItem {
    std::string describe;
    std::int32_t status = 0;
};

struct PhotoEnvDeviceStatus {
    std::int32_t status = 2;  ///< 0 runs them, 1 runs them with stutter, 2 cannot run them
    std::vector<DeviceInfoItem> infos;
};

struct PhotoEnvDeviceChecker {
    static PhotoEnvDeviceStatus Get() {
        return {1, {{"CPU性能", 0}, {"GPU性能", 1}, {"内存大小", 0}, {"存储空间", 2}}};
    }
};

}  // namespace vesk::services
