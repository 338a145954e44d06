#pragma once
/// The learner's city from the device's position: one reading of the location service, the web API's province and
/// city for it, and the first catalogue city whose names begin those.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/task.h"
#include "engine/host/host.h"
#include "foundation/data/city_catalogue.h"
#include "services/web_host.h"

namespace vesk::services {

struct LocationInfo {
    bool isSuccess = false;  ///< a catalogue city was found
    std::string cityName;    ///< the catalogue's name
    std::int32_t adCode = -1;

    static LocationInfo Default() { return {}; }
};

struct LocationUtils {
    /// Matches an answer {"code", "province", "city"} against the catalogue: the first province the answer's
    /// province begins with, and in it the first city the answer's city begins with. The default for an empty
    /// answer, a code other than 1, no catalogue or no match; throws for an answer that is not JSON.
    static LocationInfo GetLocation(const std::string& responseStr, const data::CityData* cities);
};

class LocationByGPS {
public:
    static constexpr float kDesiredAccuracy = 500;  ///< m
    static constexpr int kWaits = 20;               ///< one-second waits for the service to start

    LocationByGPS(host::Host& host, WebHost& api) : host_(host), api_(api) {}

    /// Calls back at most once, on the main thread; not at all when the service does not start within the waits.
    /// Matches against the loaded city catalogue.
    void Get(std::function<void(LocationInfo)> callback);

private:
    Task<> lookup(std::function<void(LocationInfo)> callback);

    host::Host& host_;
    WebHost& api_;
    Routines routines_;
};

}  // namespace vesk::services
