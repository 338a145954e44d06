#include "content/grounds/town/road_network_file.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/enum_names.h"
#include "lessons/road/network/road_data.h"

namespace vesk::content {

namespace {

Vec3 point(const nlohmann::json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}

int junctionIndex(const RoadNetworkFile& file, const std::string& name) {
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < file.junctions.size(); ++i)
        if (file.junctions[i].name == name) return static_cast<int>(i);
    throw std::runtime_error(fmt::format("no junction \"{}\"", name));
}

LaneDir laneDir(const std::string& name) {
    if (name == "Uplane") return LaneDir::Uplane;
    if (name == "Downlane") return LaneDir::Downlane;
    throw std::runtime_error(fmt::format("no lane direction \"{}\"", name));
}

StreetPlace place(const RoadNetworkFile& file, const nlohmann::json& j) {
    StreetPlace p;
    const auto name = j.at(0).get<std::string>();
    p.street = file.streetIndex(name);
    if (p.street < 0) throw std::runtime_error(fmt::format("no street \"{}\"", name));
    p.dir = laneDir(j.at(1).get<std::string>());
    p.at = point(j.at(2));
    return p;
}

StartEnd* itemRecord(StartEndData& d, std::string_view field) {
    StartEnd* all[] = {&d.changeLanes,
                       &d.simulateNightLighting,
                       &d.gearUpDown,
                       &d.overtake,
                       &d.PrepareDrive,
                       &d.startToGo,
                       &d.meetingCar,
                       &d.busStation,
                       &d.shoolArea,
                       &d.streetTurnRight,
                       &d.turnAround,
                       &d.streetTurnLeft,
                       &d.straightDriving,
                       &d.crossWalk,
                       &d.intersectionStraight,
                       &d.pullOver};
    const char* fields[] = {"changeLanes",
                            "simulateNightLighting",
                            "gearUpDown",
                            "overtake",
                            "PrepareDrive",
                            "startToGo",
                            "meetingCar",
                            "busStation",
                            "shoolArea",
                            "streetTurnRight",
                            "turnAround",
                            "streetTurnLeft",
                            "straightDriving",
                            "crossWalk",
                            "intersectionStraight",
                            "pullOver"};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        if (field == fields[i]) return all[i];
    return nullptr;
}

}  // namespace

int RoadNetworkFile::streetIndex(std::string_view name) const {
    for (std::size_t i = 0; i < streets.size(); ++i)
        if (streets[i].name == name) return static_cast<int>(i);
    return -1;
}

RoadNetworkFile parseRoadNetwork(const nlohmann::json& json) {
    RoadNetworkFile file;
    file.stopLineFromCentre = json.value("stopLineFromCentre", file.stopLineFromCentre);
    file.streetEndFromCentre = json.value("streetEndFromCentre", file.streetEndFromCentre);
    for (const auto& j : json.at("junctions")) file.junctions.push_back({j.at("name"), point(j.at("centre"))});
    for (const auto& j : json.at("streets")) {
        TownStreet s;
        s.name = j.at("name");
        s.from = junctionIndex(file, j.value("from", ""));
        s.to = junctionIndex(file, j.value("to", ""));
        for (const auto& p : j.at("points")) s.points.push_back(point(p));
        if (s.points.size() < 2) throw std::runtime_error(fmt::format("street \"{}\" has under two points", s.name));
        s.segment.laneCount = j.value("laneCount", s.segment.laneCount);
        s.segment.laneWidth = j.value("laneWidth", s.segment.laneWidth);
        s.segment.hasTrafficLight = s.from >= 0 || s.to >= 0;
        s.segment.hasCrossing = j.value("hasCrossing", s.from >= 0 || s.to >= 0);
        file.streets.push_back(std::move(s));
    }
    for (const auto& [name, j] : json.at("items").items())
        file.items.push_back({name, {place(file, j.at("start")), place(file, j.at("end"))}});
    if (auto places = json.find("places"); places != json.end()) {
        if (places->contains("busStop")) file.busStop = place(file, places->at("busStop"));
        if (places->contains("school")) file.school = place(file, places->at("school"));
        if (places->contains("turnAroundSign")) file.turnAroundSign = place(file, places->at("turnAroundSign"));
    }
    return file;
}

void fillRoadData(const RoadNetworkFile& network, RoadData& map) {
    SplineContainer container;
    map.segmentData.clear();
    for (const auto& street : network.streets) {
        auto spline = animation::Spline::fromPoints(street.points, false);
        SegmentData segment = street.segment;
        // The stop line of each end that meets a junction, as far from its centre as every junction has it.
        const float past = network.stopLineFromCentre - network.streetEndFromCentre;
        segment.uplaneStopline = street.to >= 0 ? 1 - getDeltaT(spline, past) : -1;
        segment.downlaneStopline = street.from >= 0 ? getDeltaT(spline, past) : -1;
        container.splines.push_back(std::move(spline));
        map.segmentData.push_back(segment);
    }
    map.splineContainer = std::move(container);
    for (const auto& [field, places] : network.items) {
        StartEnd* record = itemRecord(map.startEndData, field);
        if (!record) throw std::runtime_error(fmt::format("no road item \"{}\"", field));
        const auto& splines = map.splineContainer->splines;
        const auto& [start, end] = places;
        record->startSpline = start.street;
        record->startT = splines[start.street].nearest(start.at).t;
        record->startDir = start.dir;
        record->endSpline = end.street;
        record->endT = splines[end.street].nearest(end.at).t;
        record->endDir = end.dir;
    }
}

}  // namespace vesk::content
