#pragma once
/// Reads the authored data assets, each by its key through the asset store (the catalogue names its file under
/// `assets/data/`, as "vehicledata" -> "data/vehicledata.json"). Each file holds one object whose fields are named as
/// the record's fields; a field left out keeps the record's default. Enumerations are written by name or number,
/// vectors as [x, y, z], references to assets as their keys, and a spoken line by its own text. The files:
///
/// - "lessondata": {"basicPractice", "k2", "k3", "advanced", "B2_K2", "B2_K3": [lesson entries], "k2RealEnvImage",
///   "k3RealEnvImage", "toBeContinuedImage"}; an entry is {"lesson": "DaoChe", "image", "title", "description",
///   "scene", "spawnPoint": {"position", "rotation"}, "timeline": [...], "city", "cityData"}.
/// - "vehicledata": {"vehicles": [{"id", "name", "icon", "image", "vehicle", "defaultY", "manualGearType": "H"}],
///   "c1Ids", "c2Ids", "b2Ids": [ids]}. Every id of the three lists must name a vehicle.
/// - "citydata": {"provinces": [{"provinceCode", "provinceName", "cityList": [{"cityCode", "cityName"}]}]}. City
///   codes are unique and not 0.
/// - "GlobalCityData": {"infos": [{"cityCode", "cityName", "k2EnvData", "k3EnvData"}]}; a city's site list is
///   {"realEnvList": [{"name", "id", "image", "scene", "additionalData"}]}.
/// - A yard deduction table: {"tipData": [{"type", "text", "audio"}], "koufenData": [{"type", "text", "audio",
///   "points"}], "goData": [{"lesson", "goText", "goAudio", "startText", "startAudio", "finishText",
///   "finishAudio"}], "c2PodaoPassDirectly": {"text", "audio"}}; a road one: {"koufenData": [...], "goData":
///   [{"lesson", "startText", "startAudio", "finishText", "finishAudio"}]}.
/// - Area records: {"pivot": {"position", "rotation", "scale"}, "spawnPoint", "spawnPointOffset", then the
///   record's own fields}. A yard scene's areas: one list per field of `K2EnvData`; a road scene's: one record per
///   field of `K3EnvData`; the basic parking scene's: one record per field of `BasicPracticeEnvData`.
/// - A vehicle configuration: the fields of `VehicleConfig`.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_error.h"
#include "foundation/data/city_catalogue.h"
#include "foundation/data/data_decode.h"
#include "foundation/data/kou_fen_tables.h"
#include "foundation/data/lesson_catalogue.h"
#include "foundation/data/road_env_data.h"
#include "foundation/data/vehicle_catalogue.h"
#include "foundation/data/vehicle_config.h"
#include "foundation/data/yard_area_asset.h"
#include "foundation/data/yard_indicator_data.h"

namespace vesk::ui {
void decode(const data::JsonReader& n, LessonData& out);
}  // namespace vesk::ui

namespace vesk::data {

void decode(const JsonReader& n, Transform& out);
void decode(const JsonReader& n, LessonData& out);
void decode(const JsonReader& n, VehicleDataItem& out);
void decode(const JsonReader& n, VehicleData& out);
void decode(const JsonReader& n, CityData::City& out);
void decode(const JsonReader& n, CityData::Province& out);
void decode(const JsonReader& n, CityData& out);
void decode(const JsonReader& n, RealEnvItem& out);
void decode(const JsonReader& n, CityRealEnvData& out);
void decode(const JsonReader& n, CityRealEnvInfo& out);
void decode(const JsonReader& n, AllRealEnvCities& out);

}  // namespace vesk::data

namespace vesk {

// The record types outside the data namespace are read by the same rules.
void decode(const data::JsonReader& n, SpawnPoint& out);
void decode(const data::JsonReader& n, Bounds& out);
void decode(const data::JsonReader& n, K2ExamTextAudio& out);
void decode(const data::JsonReader& n, K3ExamTextAudio& out);
void decode(const data::JsonReader& n, CheFangEnvData& out);
void decode(const data::JsonReader& n, DaoCheEnvData& out);
void decode(const data::JsonReader& n, PoDaoEnvData& out);
void decode(const data::JsonReader& n, QuXianEnvData& out);
void decode(const data::JsonReader& n, ZhiJiaoEnvData& out);
void decode(const data::JsonReader& n, NarrowRoadTurnAroundEnvData& out);
void decode(const data::JsonReader& n, TunnelDrivingEnvData& out);
void decode(const data::JsonReader& n, StraightRoadEnvData& out);
void decode(const data::JsonReader& n, SharpBendEnvData& out);
void decode(const data::JsonReader& n, SingleSideBridgeEnvData& out);
void decode(const data::JsonReader& n, PoleTestEnvData& out);
void decode(const data::JsonReader& n, NarrowGateEnvData& out);
void decode(const data::JsonReader& n, K2EnvData& out);
void decode(const data::JsonReader& n, EnvData& out);
void decode(const data::JsonReader& n, RoadSectionEnvData& out);
void decode(const data::JsonReader& n, ChangeLanesEnvData& out);
void decode(const data::JsonReader& n, OvertakeEnvData& out);
void decode(const data::JsonReader& n, TurnAroundEnvData& out);
void decode(const data::JsonReader& n, CrossWalkEnvData& out);
void decode(const data::JsonReader& n, IntersectionEnvData& out);
void decode(const data::JsonReader& n, K3EnvData& out);
void decode(const data::JsonReader& n, SideParkingEnvData& out);
void decode(const data::JsonReader& n, BackParkingEnvData& out);
void decode(const data::JsonReader& n, Xie60ParkingEnvData& out);
void decode(const data::JsonReader& n, BasicPracticeEnvData& out);
void decode(const data::JsonReader& n, VehicleConfig& out);
void decode(const data::JsonReader& n, K2EnvIndicatorData& out);

}  // namespace vesk

namespace vesk::data {

/// A record from text that does not come from the asset folder; errors call it `shownName`.
template <class T>
T parseData(std::string_view text, const std::string& shownName) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // malformed, or a number beyond any range
        throw assets::AssetError(shownName, "", std::string("not JSON: ") + e.what());
    }
    T out{};
    decodeChecked(JsonReader(json, shownName), out);
    return out;
}

}  // namespace vesk::data
