#include "foundation/data/data_loading.h"

#include <set>

namespace vesk::data {

void decode(const JsonNode& n, Transform& out) {
    n.read("position", out.position);
    n.read("rotation", out.rotation);
    n.read("scale", out.scale);
}

void decode(const JsonNode& n, ui::LessonData& out) {
    n.read("lesson", out.lesson);
    n.read("image", out.image);
    n.read("title", out.title);
    n.read("description", out.description);
    n.read("scene", out.scene);
    n.read("exp", out.exp);
    n.read("spawnPoint", out.spawnPoint);
    n.read("timeline", out.timeline);
    n.read("city", out.city);
    n.read("cityData", out.cityData);
}

void decode(const JsonNode& n, LessonData& out) {
    n.read("basicPractice", out.basicPractice);
    n.read("k2", out.k2);
    n.read("k3", out.k3);
    n.read("advanced", out.advanced);
    n.read("B2_K2", out.B2_K2);
    n.read("B2_K3", out.B2_K3);
    n.read("k2RealEnvImage", out.k2RealEnvImage);
    n.read("k3RealEnvImage", out.k3RealEnvImage);
    n.read("toBeContinuedImage", out.toBeContinuedImage);
}

void decode(const JsonNode& n, VehicleDataItem& out) {
    n.read("id", out.id);
    n.read("name", out.name);
    n.read("icon", out.icon);
    n.read("image", out.image);
    n.read("vehicle", out.vehicle);
    n.read("defaultY", out.defaultY);
    n.read("manualGearType", out.manualGearType);
}

void decode(const JsonNode& n, VehicleData& out) {
    n.read("vehicles", out.vehicles);
    for (const char* list : {"c1Ids", "c2Ids", "b2Ids"}) {
        if (!n.has(list)) continue;
        for (const JsonNode& element : n.field(list).elements()) {
            auto id = element.as<std::int32_t>();
            if (!out.GetDataItem(id)) element.fail(fmt::format("no vehicle has the id {}", id));
        }
    }
    n.read("c1Ids", out.c1Ids);
    n.read("c2Ids", out.c2Ids);
    n.read("b2Ids", out.b2Ids);
}

void decode(const JsonNode& n, CityData::City& out) {
    n.read("cityCode", out.cityCode);
    n.read("cityName", out.cityName);
}

void decode(const JsonNode& n, CityData::Province& out) {
    n.read("provinceCode", out.provinceCode);
    n.read("provinceName", out.provinceName);
    n.read("cityList", out.cityList);
}

void decode(const JsonNode& n, CityData& out) {
    n.read("provinces", out.provinces);
    // The look-ups need every city code once; say which one is wrong here rather than at the first look-up.
    if (!n.has("provinces")) return;
    std::set<std::int32_t> seen;
    for (const JsonNode& province : n.field("provinces").elements()) {
        if (!province.has("cityList")) continue;
        for (const JsonNode& city : province.field("cityList").elements()) {
            JsonNode code = city.field("cityCode");
            auto value = code.as<std::int32_t>();
            if (value == 0) code.fail("a city code is not 0");
            if (!seen.insert(value).second) code.fail(fmt::format("the city code {} comes twice", value));
        }
    }
}

void decode(const JsonNode& n, RealEnvItem& out) {
    n.read("name", out.name);
    n.read("id", out.id);
    n.read("image", out.image);
    n.read("scene", out.scene);
    n.read("additionalData", out.additionalData);
}

void decode(const JsonNode& n, CityRealEnvData& out) {
    n.read("realEnvList", out.realEnvList);
}

void decode(const JsonNode& n, CityRealEnvInfo& out) {
    n.read("cityCode", out.cityCode);
    n.read("cityName", out.cityName);
    n.read("k2EnvData", out.k2EnvData);
    n.read("k3EnvData", out.k3EnvData);
}

void decode(const JsonNode& n, AllRealEnvCities& out) {
    n.read("infos", out.infos);
}

}  // namespace vesk::data

namespace vesk {

using data::JsonNode;

void decode(const JsonNode& n, SpawnPoint& out) {
    n.read("position", out.position);
    n.read("rotation", out.rotation);
}

void decode(const JsonNode& n, Bounds& out) {
    n.read("center", out.center);
    n.read("extents", out.extents);
}

void decode(const JsonNode& n, K2ExamTextAudio::TipItem& out) {
    n.read("type", out.type);
    n.read("text", out.text);
    n.read("audio", out.audio);
}

void decode(const JsonNode& n, K2ExamTextAudio::KouFenItem& out) {
    n.read("type", out.type);
    n.read("text", out.text);
    n.read("audio", out.audio);
    n.read("points", out.points);
}

void decode(const JsonNode& n, K2ExamTextAudio::GoStartFinishTextAudio& out) {
    n.read("lesson", out.lesson);
    n.read("goText", out.goText);
    n.read("goAudio", out.goAudio);
    n.read("startText", out.startText);
    n.read("startAudio", out.startAudio);
    n.read("finishText", out.finishText);
    n.read("finishAudio", out.finishAudio);
}

void decode(const JsonNode& n, K2ExamTextAudio::C2PodaoPassDirectly& out) {
    n.read("text", out.text);
    n.read("audio", out.audio);
}

void decode(const JsonNode& n, K2ExamTextAudio& out) {
    n.read("tipData", out.tipData);
    n.read("koufenData", out.koufenData);
    n.read("goData", out.goData);
    n.read("c2PodaoPassDirectly", out.c2PodaoPassDirectly);
}

void decode(const JsonNode& n, K3ExamTextAudio::K3KouFenItem& out) {
    n.read("type", out.type);
    n.read("text", out.text);
    n.read("audio", out.audio);
    n.read("points", out.points);
}

void decode(const JsonNode& n, K3ExamTextAudio::K3StartFinishTextAudio& out) {
    n.read("lesson", out.lesson);
    n.read("startText", out.startText);
    n.read("startAudio", out.startAudio);
    n.read("finishText", out.finishText);
    n.read("finishAudio", out.finishAudio);
}

void decode(const JsonNode& n, K3ExamTextAudio& out) {
    n.read("koufenData", out.koufenData);
    n.read("goData", out.goData);
}

void decode(const JsonNode& n, EnvData& out) {
    n.read("pivot", out.pivot);
    n.read("spawnPoint", out.spawnPoint);
    n.read("spawnPointOffset", out.spawnPointOffset);
}

void decode(const JsonNode& n, CheFangEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    n.read("parkLength", out.parkLength);
    n.read("parkWidth", out.parkWidth);
    n.read("laneWidth", out.laneWidth);
    n.read("startLline", out.startLline);
    n.read("stopLine", out.stopLine);
}

void decode(const JsonNode& n, DaoCheEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    n.read("parkLength", out.parkLength);
    n.read("parkWidth", out.parkWidth);
    n.read("laneWidht", out.laneWidht);
    n.read("controlLineH", out.controlLineH);
    n.read("enterOverQimiLine", out.enterOverQimiLine);
    n.read("type", out.type);
}

void decode(const JsonNode& n, PoDaoEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    n.read("laneWidth", out.laneWidth);
    n.read("laneLength", out.laneLength);
    n.read("stopDistance", out.stopDistance);
}

void decode(const JsonNode& n, QuXianEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    n.read("radius", out.radius);
    n.read("laneWidth", out.laneWidth);
    n.read("type", out.type);
}

void decode(const JsonNode& n, ZhiJiaoEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    n.read("laneWidth", out.laneWidth);
    n.read("roadHeight", out.roadHeight);
    n.read("type", out.type);
}

void decode(const JsonNode& n, NarrowRoadTurnAroundEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    n.read("roadWidth", out.roadWidth);
    n.read("roadHeight", out.roadHeight);
    n.read("toTurnLine", out.toTurnLine);
}

void decode(const JsonNode& n, TunnelDrivingEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    n.read("roadWidth", out.roadWidth);
    n.read("enterTunnelZ", out.enterTunnelZ);
    n.read("leaveTunnelZ", out.leaveTunnelZ);
}

void decode(const JsonNode& n, StraightRoadEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    n.read("roadWidth", out.roadWidth);
    n.read("roadLength", out.roadLength);
}

void decode(const JsonNode& n, SharpBendEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    n.read("straightRoadLength", out.straightRoadLength);
    n.read("straightRoadWidth", out.straightRoadWidth);
    n.read("roadRadius", out.roadRadius);
    n.read("distanceBetweenCurves", out.distanceBetweenCurves);
    n.read("gradientDegree", out.gradientDegree);
}

void decode(const JsonNode& n, SingleSideBridgeEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    n.read("roadWidth", out.roadWidth);
    n.read("slopLength", out.slopLength);
    n.read("bridgeLength", out.bridgeLength);
    n.read("bridgeWidth", out.bridgeWidth);
    n.read("bridgeHeight", out.bridgeHeight);
    n.read("verticalSpacing", out.verticalSpacing);
    n.read("horizontalSpacing", out.horizontalSpacing);
    n.read("startEndDistance", out.startEndDistance);
}

void decode(const JsonNode& n, PoleTestEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    n.read("garageWidth", out.garageWidth);
    n.read("garageLength", out.garageLength);
    n.read("garageStartEndDistance", out.garageStartEndDistance);
    n.read("laneWidth", out.laneWidth);
}

void decode(const JsonNode& n, NarrowGateEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    n.read("roadWidth", out.roadWidth);
    n.read("gateWidth", out.gateWidth);
    n.read("distanceBetweenGate", out.distanceBetweenGate);
    n.read("gateStartEndDistance", out.gateStartEndDistance);
}

void decode(const JsonNode& n, K2EnvData& out) {
    n.read("cheFang", out.cheFang);
    n.read("cheFangC2", out.cheFangC2);
    n.read("cheFangB2", out.cheFangB2);
    n.read("daoChe", out.daoChe);
    n.read("daoCheC2", out.daoCheC2);
    n.read("poDao", out.poDao);
    n.read("poDaoC2", out.poDaoC2);
    n.read("poDaoB2", out.poDaoB2);
    n.read("quXian", out.quXian);
    n.read("quXianC2", out.quXianC2);
    n.read("quXianB2", out.quXianB2);
    n.read("zhiJiao", out.zhiJiao);
    n.read("zhiJiaoC2", out.zhiJiaoC2);
    n.read("zhiJiaoB2", out.zhiJiaoB2);
    n.read("narrowRoad", out.narrowRoad);
    n.read("narrowRoadC2", out.narrowRoadC2);
    n.read("narrowRoadB2", out.narrowRoadB2);
    n.read("tunnelDriving", out.tunnelDriving);
    n.read("tunnelDrivingC2", out.tunnelDrivingC2);
    n.read("tunnelDrivingB2", out.tunnelDrivingB2);
    n.read("emergencyStop", out.emergencyStop);
    n.read("emergencyStopC2", out.emergencyStopC2);
    n.read("emergencyStopB2", out.emergencyStopB2);
    n.read("sharpBendB2", out.sharpBendB2);
    n.read("singleSideBridgeB2", out.singleSideBridgeB2);
    n.read("highwayB2", out.highwayB2);
    n.read("rainFogB2", out.rainFogB2);
    n.read("poleTestB2", out.poleTestB2);
    n.read("narrowGateB2", out.narrowGateB2);
    n.read("wuxiang", out.wuxiang);
    n.read("wuxiangC2", out.wuxiangC2);
    n.read("wuxiangB2", out.wuxiangB2);
    n.read("daochePrinciple", out.daochePrinciple);
    n.read("bounds", out.bounds);
    n.read("guiders", out.guiders);
    n.read("guidersC2", out.guidersC2);
}

void decode(const JsonNode& n, RoadSectionEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    n.read("roadWidth", out.roadWidth);
    n.read("length", out.length);
}

void decode(const JsonNode& n, ChangeLanesEnvData& out) {
    decode(n, static_cast<RoadSectionEnvData&>(out));
    n.read("laneWidth", out.laneWidth);
}

void decode(const JsonNode& n, OvertakeEnvData& out) {
    decode(n, static_cast<RoadSectionEnvData&>(out));
    n.read("laneWidth", out.laneWidth);
}

void decode(const JsonNode& n, TurnAroundEnvData& out) {
    decode(n, static_cast<RoadSectionEnvData&>(out));
    n.read("stopLine", out.stopLine);
}

void decode(const JsonNode& n, CrossWalkEnvData& out) {
    decode(n, static_cast<RoadSectionEnvData&>(out));
    n.read("stopLine", out.stopLine);
}

void decode(const JsonNode& n, IntersectionEnvData& out) {
    decode(n, static_cast<RoadSectionEnvData&>(out));
    n.read("intersectionWidth", out.intersectionWidth);
    n.read("intersectionHeight", out.intersectionHeight);
}

void decode(const JsonNode& n, K3EnvData& out) {
    n.read("changeLanes", out.changeLanes);
    n.read("simulateNightLighting", out.simulateNightLighting);
    n.read("gearUpDown", out.gearUpDown);
    n.read("overtake", out.overtake);
    n.read("PrepareDrive", out.PrepareDrive);
    n.read("startToGo", out.startToGo);
    n.read("meetingCar", out.meetingCar);
    n.read("busStation", out.busStation);
    n.read("shoolArea", out.shoolArea);
    n.read("streetTurnRight", out.streetTurnRight);
    n.read("turnAround", out.turnAround);
    n.read("streetTurnLeft", out.streetTurnLeft);
    n.read("straightDriving", out.straightDriving);
    n.read("crossWalk", out.crossWalk);
    n.read("intersectionStraight", out.intersectionStraight);
    n.read("pullOver", out.pullOver);
}

void decode(const JsonNode& n, SideParkingEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    n.read("parkLength", out.parkLength);
    n.read("parkWidth", out.parkWidth);
}

void decode(const JsonNode& n, BackParkingEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    n.read("parkLength", out.parkLength);
    n.read("parkWidth", out.parkWidth);
}

void decode(const JsonNode& n, Xie60ParkingEnvData& out) {
    decode(n, static_cast<EnvData&>(out));
    n.read("FrontLeft", out.FrontLeft);
    n.read("FrontRight", out.FrontRight);
    n.read("BackLeft", out.BackLeft);
    n.read("BackRight", out.BackRight);
}

void decode(const JsonNode& n, BasicPracticeEnvData& out) {
    n.read("sideParkingRight", out.sideParkingRight);
    n.read("sideParkingLeft", out.sideParkingLeft);
    n.read("backParkingRight", out.backParkingRight);
    n.read("backParkingLeft", out.backParkingLeft);
    n.read("xie60ParkingRight", out.xie60ParkingRight);
    n.read("xie60ParkingLeft", out.xie60ParkingLeft);
}

void decode(const JsonNode& n, VehicleConfig& out) {
    n.read("driveType", out.driveType);
    n.read("Mass", out.Mass);
    n.read("UseGravity", out.UseGravity);
    n.read("MaxMotorForce", out.MaxMotorForce);
    n.read("MaxBreakForce", out.MaxBreakForce);
    n.read("MaxSteerAngle", out.MaxSteerAngle);
    n.read("SteerHelper", out.SteerHelper);
    n.read("DownForce", out.DownForce);
    n.read("MaxSpeed", out.MaxSpeed);
    n.read("LimitedSpeed", out.LimitedSpeed);
    n.read("NumOfGears", out.NumOfGears);
    n.read("RevRangeBoundary", out.RevRangeBoundary);
    n.read("IdleGas", out.IdleGas);
    n.read("IdleSpeed", out.IdleSpeed);
    n.read("EngineInitStart", out.EngineInitStart);
    n.read("MaxSteeringWheelAngle", out.MaxSteeringWheelAngle);
    n.read("AudioVolume", out.AudioVolume);
    n.read("EngineStartAudio", out.EngineStartAudio);
    n.read("EngineRunAudio", out.EngineRunAudio);
}

void decode(const JsonNode& n, QuXianEnvIndicator& out) {
    n.read("leftLine", out.leftLine);
    n.read("rightLine", out.rightLine);
}
void decode(const JsonNode& n, CheFangEnvIndicator& out) {
    n.read("leftLine", out.leftLine);
    n.read("rightLine", out.rightLine);
}
void decode(const JsonNode& n, DaoCheEnvIndicator& out) {
    n.read("topStopLine", out.topStopLine);
    n.read("bottomStopLine", out.bottomStopLine);
    n.read("qimiLine", out.qimiLine);
    n.read("parkBottomLine", out.parkBottomLine);
}
void decode(const JsonNode& n, PoDaoEnvIndicator& out) {
    n.read("stopLine", out.stopLine);
    n.read("rightEdge", out.rightEdge);
}
void decode(const JsonNode& n, ZhiJiaoEnvIndicator& out) {
    n.read("leftEdge", out.leftEdge);
    n.read("rightEdge", out.rightEdge);
    n.read("bottomEdge", out.bottomEdge);
    n.read("topEdge", out.topEdge);
}
void decode(const JsonNode& n, TunnelDrivingEnvIndicator&) {
    n.has("");  // an object with nothing of its own
}
void decode(const JsonNode& n, NarrowRoadTurnAroundEnvIndicator&) {
    n.has("");
}

void decode(const JsonNode& n, K2EnvIndicatorData& out) {
    n.read("quXian", out.quXian);
    n.read("quXianC2", out.quXianC2);
    n.read("cheFang", out.cheFang);
    n.read("cheFangC2", out.cheFangC2);
    n.read("daoChe", out.daoChe);
    n.read("daoCheC2", out.daoCheC2);
    n.read("poDao", out.poDao);
    n.read("poDaoUnused", out.poDaoUnused);
    n.read("zhiJiao", out.zhiJiao);
    n.read("zhiJiaoC2", out.zhiJiaoC2);
    n.read("tunnelDriving", out.tunnelDriving);
    n.read("narrowRoad", out.narrowRoad);
}

}  // namespace vesk
