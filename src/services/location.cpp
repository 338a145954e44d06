/*
 * Turns one reading of the device's position into a city of the catalogue. Get starts a routine
 * that waits for the location service, sends the coordinates to the web API and hands the answer
 * text to GetLocation, which matches it by name. A failed request travels on as an empty text, so
 * it ends in the same default result as an answer without a match.
 */
#include "services/location.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "foundation/data/pdata.h"

namespace vesk::services {

namespace {
constexpr int kSuccessCode = 1;
constexpr std::size_t kLoggedAnswerBytes = 200;  // of an unreadable answer, for the log

// Gives an empty string for a missing key or a value of another type, where a plain get would
// throw.
std::string textField(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

LocationInfo LocationUtils::GetLocation(const std::string& responseStr, const data::CityData* cities) {
    auto info = LocationInfo::Default();
    if (responseStr.empty()) return info;
    // With exceptions switched off by the last argument, bad input gives a discarded value that
    // has to be tested before use.
    auto json = nlohmann::json::parse(responseStr, nullptr, false);
    if (json.is_discarded()) {
        log::error("Location answer is not JSON: {}", responseStr.substr(0, kLoggedAnswerBytes));
        return info;
    }
    if (!json.is_object() || !cities) return info;
    auto code = json.find("code");
    // The type is tested before the value is read, since reading a string such as "1" as a number
    // would throw.
    if (code == json.end() || !code->is_number_integer() || code->get<std::int64_t>() != kSuccessCode) return info;
    auto province = textField(json, "province");
    auto city = textField(json, "city");
    for (const auto& p : cities->provinces) {
        // The catalogue name is the prefix, so an answer of "广东省" matches a catalogue entry "广东",
        // but not the other way round.
        if (!province.starts_with(p.provinceName)) continue;
        for (const auto& c : p.cityList) {
            if (city.starts_with(c.cityName)) return {true, c.cityName, c.cityCode};
        }
        // The first matching province decides: without a matching city in it, later provinces are
        // not tried.
        return info;
    }
    return info;
}

void LocationByGPS::Get(std::function<void(LocationInfo)> callback) {
    routines_.start(lookup(std::move(callback)));
}

Task<> LocationByGPS::lookup(std::function<void(LocationInfo)> callback) {
    co_await EndOfFrame();
    co_await EndOfFrame();
    host_.startLocation(kDesiredAccuracy);
    int waits = kWaits;
    std::string answer;
    while (true) {
        auto status = host_.locationStatus();
        if (status == host::LocationStatus::Initializing && waits > 0) {
            co_await Seconds(1);
            --waits;
            log::info("Location wait {}", waits);
            continue;
        }
        if (waits <= 0) {
            log::info("Location Time out");
            co_return;
        }
        if (status == host::LocationStatus::Running) {
            auto position = host_.lastLocation().value_or(host::GeoPosition{});
            auto longitude = static_cast<float>(position.longitude);
            auto latitude = static_cast<float>(position.latitude);
            log::info("Location get {}, {}", longitude, latitude);
            auto response = co_await api_.get(fmt::format("/api/locationbygps/{}/{}", longitude, latitude));
            if (response.ok()) {
                log::info("Location WebRequest Received: {}", response.body);
                answer = response.body;
            } else if (response.outcome == net::HttpOutcome::ProtocolError) {
                log::error("WebRequest HTTP Error: {}", response.error);
            } else {
                log::error("WebRequest Error: {}", response.error);
            }
        } else {
            log::warn("GPS Location stopped, use IP location");
        }
        break;
    }
    host_.stopLocation();
    log::info("Location get {}", answer);
    auto info = LocationUtils::GetLocation(answer, PData::cityData());
    if (callback) callback(info);
}

}  // namespace vesk::services
