/*
 * Fills the authored records from JSON, from the outermost record down to its smallest part.
 * Control alternates between the overloads here and `readField`, which opens a `FieldCheck` for a
 * member and then calls the `decode` of that member's type. The overloads stand in their records'
 * namespaces because the templates in `data_decode.h` find them there by argument-dependent
 * look-up. Members are fetched by key, so their order in the file does not matter. `VehicleData`
 * and `CityData` also check values against each other, which needs a second pass over the JSON.
 */
#include "foundation/data/data_loading.h"

#include <set>

namespace vesk::ui {

// Shares its name with `data::LessonData` below but is a separate type with separate keys; the
// namespace tells the two apart. An entry that gives only `lesson` and `title` is accepted and
// leaves the other members at their defaults.
void decode(const data::JsonReader& n, LessonData& out) {
    data::readField(n, "lesson", out.lesson);
    data::readField(n, "image", out.image);
    data::readField(n, "title", out.title);
    data::readField(n, "description", out.description);
    data::readField(n, "scene", out.scene);
    data::readField(n, "exp", out.exp);
    data::readField(n, "spawnPoint", out.spawnPoint);
    data::readField(n, "timeline", out.timeline);
    data::readField(n, "city", out.city);
    data::readField(n, "cityData", out.cityData);
}

}  // namespace vesk::ui

namespace vesk::data {

// Writes straight into `out`, so an object with only `position` keeps the rotation and scale that
// `out` held on entry.
void decode(const JsonReader& n, Transform& out) {
    readField(n, "position", out.position);
    readField(n, "rotation", out.rotation);
    readField(n, "scale", out.scale);
}

// Keys must match in case as well: `b2_k2` would not count as `B2_K2` and would be refused as an
// unknown member.
void decode(const JsonReader& n, LessonData& out) {
    readField(n, "basicPractice", out.basicPractice);
    readField(n, "k2", out.k2);
    readField(n, "k3", out.k3);
    readField(n, "advanced", out.advanced);
    readField(n, "B2_K2", out.B2_K2);
    readField(n, "B2_K3", out.B2_K3);
    readField(n, "k2RealEnvImage", out.k2RealEnvImage);
    readField(n, "k3RealEnvImage", out.k3RealEnvImage);
    readField(n, "toBeContinuedImage", out.toBeContinuedImage);
}

void decode(const JsonReader& n, VehicleDataItem& out) {
    readField(n, "id", out.id);
    readField(n, "name", out.name);
    readField(n, "icon", out.icon);
    readField(n, "image", out.image);
    readField(n, "vehicle", out.vehicle);
    readField(n, "defaultY", out.defaultY);
    readField(n, "manualGearType", out.manualGearType);
}

// The vehicles must be read first, because the id lists are checked against them. Each list is
// gone through twice: once as JSON, so that an error can point at the exact element, and once into
// the record. With vehicles 1 and 2 and `c1Ids` of [1, 5], the 5 is refused at `c1Ids[1]`.
void decode(const JsonReader& n, VehicleData& out) {
    readField(n, "vehicles", out.vehicles);
    for (const char* list : {"c1Ids", "c2Ids", "b2Ids"}) {
        // A list may be left out; there is then nothing to check, and the `readField` further down
        // keeps its default.
        if (!hasField(n, list)) continue;
        for (const JsonReader& element : n[list].items()) {
            // A fraction or a number outside 32 bits already fails here, before any vehicle is
            // searched for.
            auto id = decoded<std::int32_t>(element);
            if (!out.GetDataItem(id)) throw element.error(fmt::format("no vehicle has the id {}", id));
        }
    }
    readField(n, "c1Ids", out.c1Ids);
    readField(n, "c2Ids", out.c2Ids);
    readField(n, "b2Ids", out.b2Ids);
}

void decode(const JsonReader& n, CityData::City& out) {
    readField(n, "cityCode", out.cityCode);
    readField(n, "cityName", out.cityName);
}

void decode(const JsonReader& n, CityData::Province& out) {
    readField(n, "provinceCode", out.provinceCode);
    readField(n, "provinceName", out.provinceName);
    readField(n, "cityList", out.cityList);
}

// The record is filled first and the same JSON is then walked again, because a decoded city no
// longer knows its place in the file and an error could not name it. The second walk does not
// disturb the field checks: those of the provinces have ended by then, so `asked` finds no entry
// for a province and drops the key.
void decode(const JsonReader& n, CityData& out) {
    readField(n, "provinces", out.provinces);
    // The look-ups need every city code once; say which one is wrong here rather than at the first look-up.
    if (!hasField(n, "provinces")) return;
    // One set serves all provinces, since the look-up maps are keyed by the code alone: a code
    // used in two provinces is refused just like one used twice in the same province.
    std::set<std::int32_t> seen;
    for (const JsonReader& province : n["provinces"].items()) {
        if (!hasField(province, "cityList")) continue;
        for (const JsonReader& city : province["cityList"].items()) {
            JsonReader code = city["cityCode"];
            auto value = decoded<std::int32_t>(code);
            // The empty city, which answers a failed look-up, has the code 0, and `IsValid`
            // rejects it; a listed city with that code could not be told from a miss.
            if (value == 0) throw code.error("a city code is not 0");
            if (!seen.insert(value).second) throw code.error(fmt::format("the city code {} comes twice", value));
        }
    }
}

// `id` is an unsigned 32-bit number, so -1 is refused and 4294967295 is the largest value taken.
// `image` and `scene` are written as plain texts holding asset keys.
void decode(const JsonReader& n, RealEnvItem& out) {
    readField(n, "name", out.name);
    readField(n, "id", out.id);
    readField(n, "image", out.image);
    readField(n, "scene", out.scene);
    readField(n, "additionalData", out.additionalData);
}

// A list in the file replaces the one in `out`, because the vector `decode` clears it first; each
// item then starts from a default `RealEnvItem`.
void decode(const JsonReader& n, CityRealEnvData& out) {
    readField(n, "realEnvList", out.realEnvList);
}

// `k2EnvData` and `k3EnvData` are only asset keys here. The site lists they refer to are not read
// along with the city.
void decode(const JsonReader& n, CityRealEnvInfo& out) {
    readField(n, "cityCode", out.cityCode);
    readField(n, "cityName", out.cityName);
    readField(n, "k2EnvData", out.k2EnvData);
    readField(n, "k3EnvData", out.k3EnvData);
}

// City codes are not compared here, unlike in `CityData`. `GetCityInfo` returns the first entry
// with a code, so the order in the file matters if two entries share one.
void decode(const JsonReader& n, AllRealEnvCities& out) {
    readField(n, "infos", out.infos);
}

}  // namespace vesk::data

namespace vesk {

using data::decoded;
using data::JsonReader;
using data::readField;
using data::requireObject;

void decode(const JsonReader& n, SpawnPoint& out) {
    readField(n, "position", out.position);
    readField(n, "rotation", out.rotation);
}

void decode(const JsonReader& n, Bounds& out) {
    readField(n, "center", out.center);
    readField(n, "extents", out.extents);
}

void decode(const JsonReader& n, K2ExamTextAudio::TipItem& out) {
    readField(n, "type", out.type);
    readField(n, "text", out.text);
    readField(n, "audio", out.audio);
}

// Takes the fields of `TipItem` and `points` besides. The two types have separate decoders, so a
// field added to one is not read for the other.
void decode(const JsonReader& n, K2ExamTextAudio::KouFenItem& out) {
    readField(n, "type", out.type);
    readField(n, "text", out.text);
    readField(n, "audio", out.audio);
    readField(n, "points", out.points);
}

// Each text and each audio is a field of its own. A file may give `goText` without `goAudio`, and
// the audio then keeps its default.
void decode(const JsonReader& n, K2ExamTextAudio::GoStartFinishTextAudio& out) {
    readField(n, "lesson", out.lesson);
    readField(n, "goText", out.goText);
    readField(n, "goAudio", out.goAudio);
    readField(n, "startText", out.startText);
    readField(n, "startAudio", out.startAudio);
    readField(n, "finishText", out.finishText);
    readField(n, "finishAudio", out.finishAudio);
}

void decode(const JsonReader& n, K2ExamTextAudio::C2PodaoPassDirectly& out) {
    readField(n, "text", out.text);
    readField(n, "audio", out.audio);
}

void decode(const JsonReader& n, K2ExamTextAudio& out) {
    readField(n, "tipData", out.tipData);
    readField(n, "koufenData", out.koufenData);
    readField(n, "goData", out.goData);
    readField(n, "c2PodaoPassDirectly", out.c2PodaoPassDirectly);
}

void decode(const JsonReader& n, K3ExamTextAudio::K3KouFenItem& out) {
    readField(n, "type", out.type);
    readField(n, "text", out.text);
    readField(n, "audio", out.audio);
    readField(n, "points", out.points);
}

// Has no pair for going, unlike its K2 counterpart: a `goText` here is refused as an unknown
// member.
void decode(const JsonReader& n, K3ExamTextAudio::K3StartFinishTextAudio& out) {
    readField(n, "lesson", out.lesson);
    readField(n, "startText", out.startText);
    readField(n, "startAudio", out.startAudio);
    readField(n, "finishText", out.finishText);
    readField(n, "finishAudio", out.finishAudio);
}

// Takes neither `tipData` nor `c2PodaoPassDirectly`, which belong to the K2 record only.
void decode(const JsonReader& n, K3ExamTextAudio& out) {
    readField(n, "koufenData", out.koufenData);
    readField(n, "goData", out.goData);
}

// Reads the part shared by the sections derived from `EnvData`. Their decoders call this with
// their own node, so these three members stand beside the section's own in one flat JSON object,
// not in a nested one.
void decode(const JsonReader& n, EnvData& out) {
    readField(n, "pivot", out.pivot);
    readField(n, "spawnPoint", out.spawnPoint);
    readField(n, "spawnPointOffset", out.spawnPointOffset);
}

void decode(const JsonReader& n, CheFangEnvData& out) {
    // The cast selects the `EnvData` overload; without it the function would call itself without
    // end. Plain `decode` is needed too: `decodeChecked` would open a check that ends after the
    // three shared fields and refuses `parkLength` as unknown. The shared keys still count for the
    // section, because `asked` finds its entry by the address of the object, which is the same in
    // both calls.
    decode(n, static_cast<EnvData&>(out));
    readField(n, "parkLength", out.parkLength);
    readField(n, "parkWidth", out.parkWidth);
    readField(n, "laneWidth", out.laneWidth);
    readField(n, "startLline", out.startLline);
    readField(n, "stopLine", out.stopLine);
}

void decode(const JsonReader& n, DaoCheEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    readField(n, "parkLength", out.parkLength);
    readField(n, "parkWidth", out.parkWidth);
    // The key is `laneWidht` in this record. `laneWidth`, which `CheFangEnvData` takes, is refused
    // here, so renaming the key means changing the data files with it.
    readField(n, "laneWidht", out.laneWidht);
    readField(n, "controlLineH", out.controlLineH);
    readField(n, "enterOverQimiLine", out.enterOverQimiLine);
    readField(n, "type", out.type);
}

void decode(const JsonReader& n, PoDaoEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    readField(n, "laneWidth", out.laneWidth);
    readField(n, "laneLength", out.laneLength);
    readField(n, "stopDistance", out.stopDistance);
}

void decode(const JsonReader& n, QuXianEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    readField(n, "radius", out.radius);
    readField(n, "laneWidth", out.laneWidth);
    readField(n, "type", out.type);
}

void decode(const JsonReader& n, ZhiJiaoEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    readField(n, "laneWidth", out.laneWidth);
    readField(n, "roadHeight", out.roadHeight);
    readField(n, "type", out.type);
}

// Width is given as `roadWidth` here, while `ZhiJiaoEnvData` takes `laneWidth` beside the same
// `roadHeight`. The names cannot be exchanged between sections; the wrong one stops the load
// instead of being ignored.
void decode(const JsonReader& n, NarrowRoadTurnAroundEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    readField(n, "roadWidth", out.roadWidth);
    readField(n, "roadHeight", out.roadHeight);
    readField(n, "toTurnLine", out.toTurnLine);
}

void decode(const JsonReader& n, TunnelDrivingEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    readField(n, "roadWidth", out.roadWidth);
    readField(n, "enterTunnelZ", out.enterTunnelZ);
    readField(n, "leaveTunnelZ", out.leaveTunnelZ);
}

void decode(const JsonReader& n, StraightRoadEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    readField(n, "roadWidth", out.roadWidth);
    readField(n, "roadLength", out.roadLength);
}

void decode(const JsonReader& n, SharpBendEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    readField(n, "straightRoadLength", out.straightRoadLength);
    readField(n, "straightRoadWidth", out.straightRoadWidth);
    readField(n, "roadRadius", out.roadRadius);
    readField(n, "distanceBetweenCurves", out.distanceBetweenCurves);
    readField(n, "gradientDegree", out.gradientDegree);
}

void decode(const JsonReader& n, SingleSideBridgeEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    readField(n, "roadWidth", out.roadWidth);
    // The data files must spell this key `slopLength`, exactly as the member.
    readField(n, "slopLength", out.slopLength);
    readField(n, "bridgeLength", out.bridgeLength);
    readField(n, "bridgeWidth", out.bridgeWidth);
    readField(n, "bridgeHeight", out.bridgeHeight);
    readField(n, "verticalSpacing", out.verticalSpacing);
    readField(n, "horizontalSpacing", out.horizontalSpacing);
    readField(n, "startEndDistance", out.startEndDistance);
}

// `garageWidth` and `laneWidth` are separate values here, and neither is derived from the other
// when one is absent.
void decode(const JsonReader& n, PoleTestEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    readField(n, "garageWidth", out.garageWidth);
    readField(n, "garageLength", out.garageLength);
    readField(n, "garageStartEndDistance", out.garageStartEndDistance);
    readField(n, "laneWidth", out.laneWidth);
}

void decode(const JsonReader& n, NarrowGateEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    readField(n, "roadWidth", out.roadWidth);
    readField(n, "gateWidth", out.gateWidth);
    readField(n, "distanceBetweenGate", out.distanceBetweenGate);
    readField(n, "gateStartEndDistance", out.gateStartEndDistance);
}

// Each variant is a member of its own, with no falling back between them: if a file gives
// `cheFang` but not `cheFangC2`, the latter keeps its own default and does not take over the
// values of `cheFang`. A section that is given only in part is completed from its defaults in the
// same way, field by field.
void decode(const JsonReader& n, K2EnvData& out) {
    readField(n, "cheFang", out.cheFang);
    readField(n, "cheFangC2", out.cheFangC2);
    readField(n, "cheFangB2", out.cheFangB2);
    // There are two variants of this section, not three: a `daoCheB2` would be refused as an
    // unknown member.
    readField(n, "daoChe", out.daoChe);
    readField(n, "daoCheC2", out.daoCheC2);
    readField(n, "poDao", out.poDao);
    readField(n, "poDaoC2", out.poDaoC2);
    readField(n, "poDaoB2", out.poDaoB2);
    readField(n, "quXian", out.quXian);
    readField(n, "quXianC2", out.quXianC2);
    readField(n, "quXianB2", out.quXianB2);
    readField(n, "zhiJiao", out.zhiJiao);
    readField(n, "zhiJiaoC2", out.zhiJiaoC2);
    readField(n, "zhiJiaoB2", out.zhiJiaoB2);
    readField(n, "narrowRoad", out.narrowRoad);
    readField(n, "narrowRoadC2", out.narrowRoadC2);
    readField(n, "narrowRoadB2", out.narrowRoadB2);
    readField(n, "tunnelDriving", out.tunnelDriving);
    readField(n, "tunnelDrivingC2", out.tunnelDrivingC2);
    readField(n, "tunnelDrivingB2", out.tunnelDrivingB2);
    readField(n, "emergencyStop", out.emergencyStop);
    readField(n, "emergencyStopC2", out.emergencyStopC2);
    readField(n, "emergencyStopB2", out.emergencyStopB2);
    // From here to `narrowGateB2` the sections exist in the B2 variant alone, so the same names
    // without the suffix are not accepted.
    readField(n, "sharpBendB2", out.sharpBendB2);
    readField(n, "singleSideBridgeB2", out.singleSideBridgeB2);
    readField(n, "highwayB2", out.highwayB2);
    readField(n, "rainFogB2", out.rainFogB2);
    readField(n, "poleTestB2", out.poleTestB2);
    readField(n, "narrowGateB2", out.narrowGateB2);
    readField(n, "wuxiang", out.wuxiang);
    readField(n, "wuxiangC2", out.wuxiangC2);
    readField(n, "wuxiangB2", out.wuxiangB2);
    readField(n, "daochePrinciple", out.daochePrinciple);
    readField(n, "bounds", out.bounds);
    readField(n, "guiders", out.guiders);
    readField(n, "guidersC2", out.guidersC2);
}

// The middle layer for the road sections: it adds two fields to those of `EnvData` and is in turn
// called by the decoders of the sections derived from it.
void decode(const JsonReader& n, RoadSectionEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    readField(n, "roadWidth", out.roadWidth);
    readField(n, "length", out.length);
}

void decode(const JsonReader& n, ChangeLanesEnvData& out) {
    // Three layers read the same object: `EnvData` takes `pivot`, `spawnPoint` and
    // `spawnPointOffset`, `RoadSectionEnvData` adds `roadWidth` and `length`, and this one adds
    // `laneWidth`, six flat members in all. A cast straight to `EnvData` would skip the middle
    // layer, and a `length` in the file would then be refused as unknown.
    decode(n, static_cast<RoadSectionEnvData&>(out));
    readField(n, "laneWidth", out.laneWidth);
}

// Takes the same six members as `ChangeLanesEnvData`, but through its own code; a field added
// there is not read here.
void decode(const JsonReader& n, OvertakeEnvData& out) {
    decode(n, static_cast<RoadSectionEnvData&>(out));
    readField(n, "laneWidth", out.laneWidth);
}

void decode(const JsonReader& n, TurnAroundEnvData& out) {
    decode(n, static_cast<RoadSectionEnvData&>(out));
    readField(n, "stopLine", out.stopLine);
}

void decode(const JsonReader& n, CrossWalkEnvData& out) {
    decode(n, static_cast<RoadSectionEnvData&>(out));
    readField(n, "stopLine", out.stopLine);
}

// `intersectionWidth` and `intersectionHeight` come on top of the section's `roadWidth` and
// `length`; they do not replace them.
void decode(const JsonReader& n, IntersectionEnvData& out) {
    decode(n, static_cast<RoadSectionEnvData&>(out));
    readField(n, "intersectionWidth", out.intersectionWidth);
    readField(n, "intersectionHeight", out.intersectionHeight);
}

void decode(const JsonReader& n, K3EnvData& out) {
    readField(n, "changeLanes", out.changeLanes);
    readField(n, "simulateNightLighting", out.simulateNightLighting);
    readField(n, "gearUpDown", out.gearUpDown);
    readField(n, "overtake", out.overtake);
    // This key starts with a capital, unlike its neighbours; `prepareDrive` would be refused.
    readField(n, "PrepareDrive", out.PrepareDrive);
    readField(n, "startToGo", out.startToGo);
    readField(n, "meetingCar", out.meetingCar);
    readField(n, "busStation", out.busStation);
    // The key is `shoolArea`, as the member is spelt; the data files have to use the same letters.
    readField(n, "shoolArea", out.shoolArea);
    readField(n, "streetTurnRight", out.streetTurnRight);
    readField(n, "turnAround", out.turnAround);
    readField(n, "streetTurnLeft", out.streetTurnLeft);
    readField(n, "straightDriving", out.straightDriving);
    readField(n, "crossWalk", out.crossWalk);
    readField(n, "intersectionStraight", out.intersectionStraight);
    readField(n, "pullOver", out.pullOver);
}

void decode(const JsonReader& n, SideParkingEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    readField(n, "parkLength", out.parkLength);
    readField(n, "parkWidth", out.parkWidth);
}

void decode(const JsonReader& n, BackParkingEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    readField(n, "parkLength", out.parkLength);
    readField(n, "parkWidth", out.parkWidth);
}

// Takes four members of its own in place of the `parkLength` and `parkWidth` of side and back
// parking; either of those two would be refused here.
void decode(const JsonReader& n, Xie60ParkingEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    readField(n, "FrontLeft", out.FrontLeft);
    readField(n, "FrontRight", out.FrontRight);
    readField(n, "BackLeft", out.BackLeft);
    readField(n, "BackRight", out.BackRight);
}

// Left and right are read independently. Nothing is mirrored from one side to the other, so a side
// missing from the file keeps its defaults.
void decode(const JsonReader& n, BasicPracticeEnvData& out) {
    readField(n, "sideParkingRight", out.sideParkingRight);
    readField(n, "sideParkingLeft", out.sideParkingLeft);
    readField(n, "backParkingRight", out.backParkingRight);
    readField(n, "backParkingLeft", out.backParkingLeft);
    readField(n, "xie60ParkingRight", out.xie60ParkingRight);
    readField(n, "xie60ParkingLeft", out.xie60ParkingLeft);
}

// Every key except `driveType` starts with a capital. A `mass` in the file is therefore an error
// and not a silent default, whereas leaving `Mass` out keeps the value the record starts with.
void decode(const JsonReader& n, VehicleConfig& out) {
    readField(n, "driveType", out.driveType);
    readField(n, "Mass", out.Mass);
    readField(n, "UseGravity", out.UseGravity);
    readField(n, "MaxMotorForce", out.MaxMotorForce);
    readField(n, "MaxBreakForce", out.MaxBreakForce);
    readField(n, "MaxSteerAngle", out.MaxSteerAngle);
    readField(n, "SteerHelper", out.SteerHelper);
    readField(n, "DownForce", out.DownForce);
    readField(n, "MaxSpeed", out.MaxSpeed);
    readField(n, "LimitedSpeed", out.LimitedSpeed);
    readField(n, "NumOfGears", out.NumOfGears);
    readField(n, "RevRangeBoundary", out.RevRangeBoundary);
    readField(n, "IdleGas", out.IdleGas);
    readField(n, "IdleSpeed", out.IdleSpeed);
    readField(n, "EngineInitStart", out.EngineInitStart);
    readField(n, "MaxSteeringWheelAngle", out.MaxSteeringWheelAngle);
    readField(n, "AudioVolume", out.AudioVolume);
    readField(n, "EngineStartAudio", out.EngineStartAudio);
    readField(n, "EngineRunAudio", out.EngineRunAudio);
}

// The indicators do not build on `EnvData`, so a `pivot` or `spawnPoint` is an unknown member
// here, although the section of the same name takes both.
void decode(const JsonReader& n, QuXianEnvIndicator& out) {
    readField(n, "leftLine", out.leftLine);
    readField(n, "rightLine", out.rightLine);
}
void decode(const JsonReader& n, CheFangEnvIndicator& out) {
    readField(n, "leftLine", out.leftLine);
    readField(n, "rightLine", out.rightLine);
}
void decode(const JsonReader& n, DaoCheEnvIndicator& out) {
    readField(n, "topStopLine", out.topStopLine);
    readField(n, "bottomStopLine", out.bottomStopLine);
    readField(n, "qimiLine", out.qimiLine);
    readField(n, "parkBottomLine", out.parkBottomLine);
}
void decode(const JsonReader& n, PoDaoEnvIndicator& out) {
    readField(n, "stopLine", out.stopLine);
    readField(n, "rightEdge", out.rightEdge);
}
void decode(const JsonReader& n, ZhiJiaoEnvIndicator& out) {
    readField(n, "leftEdge", out.leftEdge);
    readField(n, "rightEdge", out.rightEdge);
    readField(n, "bottomEdge", out.bottomEdge);
    readField(n, "topEdge", out.topEdge);
}
// With no field to read, the kind of the node has to be tested explicitly: `FieldCheck::finish`
// passes over anything that is not an object, so a number would otherwise be accepted. An empty
// object passes, while one with any member is refused by `finish`, because nothing asked for it.
void decode(const JsonReader& n, TunnelDrivingEnvIndicator&) {
    requireObject(n);  // an object with nothing of its own
}
void decode(const JsonReader& n, NarrowRoadTurnAroundEnvIndicator&) {
    requireObject(n);
}

// Covers fewer sections than `K2EnvData` and has no B2 variants. A C2 variant exists for `quXian`,
// `cheFang`, `daoChe` and `zhiJiao`; `narrowRoadC2`, for example, is valid in `K2EnvData` but
// refused here.
void decode(const JsonReader& n, K2EnvIndicatorData& out) {
    readField(n, "quXian", out.quXian);
    readField(n, "quXianC2", out.quXianC2);
    readField(n, "cheFang", out.cheFang);
    readField(n, "cheFangC2", out.cheFangC2);
    readField(n, "daoChe", out.daoChe);
    readField(n, "daoCheC2", out.daoCheC2);
    readField(n, "poDao", out.poDao);
    // A file may still carry this key. Without this line its presence would make the whole record
    // fail as having an unknown member.
    readField(n, "poDaoUnused", out.poDaoUnused);
    readField(n, "zhiJiao", out.zhiJiao);
    readField(n, "zhiJiaoC2", out.zhiJiaoC2);
    readField(n, "tunnelDriving", out.tunnelDriving);
    readField(n, "narrowRoad", out.narrowRoad);
}

}  // namespace vesk
