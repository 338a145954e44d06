#pragma once
/// Reads the authored data files of `assets/data/`, one JSON file an asset, named after the asset's address
/// ("vehicledata.json"). Each file holds one object whose fields are named as the record's fields; a field left out
/// keeps the record's default. Enumerations are written by name or number, vectors as [x, y, z], references to
/// assets as their keys, and a spoken line by its own text. The files:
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

#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/data/city_catalogue.h"
#include "foundation/data/json_reader.h"
#include "foundation/data/kou_fen_tables.h"
#include "foundation/data/lesson_catalogue.h"
#include "foundation/data/road_env_data.h"
#include "foundation/data/vehicle_catalogue.h"
#include "foundation/data/vehicle_config.h"
#include "foundation/data/yard_area_asset.h"
#include "foundation/data/yard_indicator_data.h"

namespace vesk::data {

void decode(const JsonNode& n, Transform& out);
void decode(const JsonNode& n, ui::LessonData& out);
void decode(const JsonNode& n, LessonData& out);
void decode(const JsonNode& n, VehicleDataItem& out);
void decode(const JsonNode& n, VehicleData& out);
void decode(const JsonNode& n, CityData::City& out);
void decode(const JsonNode& n, CityData::Province& out);
void decode(const JsonNode& n, CityData& out);
void decode(const JsonNode& n, RealEnvItem& out);
void decode(const JsonNode& n, CityRealEnvData& out);
void decode(const JsonNode& n, CityRealEnvInfo& out);
void decode(const JsonNode& n, AllRealEnvCities& out);

}  // namespace vesk::data

namespace vesk {

// The record types outside the data namespace are read by the same rules.
void decode(const data::JsonNode& n, SpawnPoint& out);
void decode(const data::JsonNode& n, Bounds& out);
void decode(const data::JsonNode& n, K2ExamTextAudio& out);
void decode(const data::JsonNode& n, K3ExamTextAudio& out);
void decode(const data::JsonNode& n, CheFangEnvData& out);
void decode(const data::JsonNode& n, DaoCheEnvData& out);
void decode(const data::JsonNode& n, PoDaoEnvData& out);
void decode(const data::JsonNode& n, QuXianEnvData& out);
void decode(const data::JsonNode& n, ZhiJiaoEnvData& out);
void decode(const data::JsonNode& n, NarrowRoadTurnAroundEnvData& out);
void decode(const data::JsonNode& n, TunnelDrivingEnvData& out);
void decode(const data::JsonNode& n, StraightRoadEnvData& out);
void decode(const data::JsonNode& n, SharpBendEnvData& out);
void decode(const data::JsonNode& n, SingleSideBridgeEnvData& out);
void decode(const data::JsonNode& n, PoleTestEnvData& out);
void decode(const data::JsonNode& n, NarrowGateEnvData& out);
void decode(const data::JsonNode& n, K2EnvData& out);
void decode(const data::JsonNode& n, EnvData& out);
void decode(const data::JsonNode& n, RoadSectionEnvData& out);
void decode(const data::JsonNode& n, ChangeLanesEnvData& out);
void decode(const data::JsonNode& n, OvertakeEnvData& out);
void decode(const data::JsonNode& n, TurnAroundEnvData& out);
void decode(const data::JsonNode& n, CrossWalkEnvData& out);
void decode(const data::JsonNode& n, IntersectionEnvData& out);
void decode(const data::JsonNode& n, K3EnvData& out);
void decode(const data::JsonNode& n, SideParkingEnvData& out);
void decode(const data::JsonNode& n, BackParkingEnvData& out);
void decode(const data::JsonNode& n, Xie60ParkingEnvData& out);
void decode(const data::JsonNode& n, BasicPracticeEnvData& out);
void decode(const data::JsonNode& n, VehicleConfig& out);
void decode(const data::JsonNode& n, K2EnvIndicatorData& out);

}  // namespace vesk

namespace vesk::data {

/// Reads `<dir>/<name>.json` as a T; errors call the file "data/<name>.json". Throws `DataError`.
template <class T>
T loadDataFile(const std::filesystem::path& dir, std::string_view name) {
    std::string fileName = std::string(name) + ".json";
    JsonFile file = JsonFile::open(dir / fileName, "data/" + fileName);
    T out{};
    JsonNode root = file.root();
    decode(root, out);
    root.checkFieldsKnown();
    return out;
}

/// The same from text, for data that does not come from a file.
template <class T>
T parseData(std::string_view text, std::string shownName) {
    JsonFile file = JsonFile::parse(text, std::move(shownName));
    T out{};
    JsonNode root = file.root();
    decode(root, out);
    root.checkFieldsKnown();
    return out;
}

}  // namespace vesk::data
