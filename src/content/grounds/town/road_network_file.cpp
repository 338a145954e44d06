/*
 * Reads the town's road network from JSON and converts it into the splines, segments and item
 * records of the road map. parseRoadNetwork() resolves names to indices as it goes, so junctions
 * must be read before streets, and streets before items and places. fillRoadData() then builds one
 * spline per street in the same order, which lets a street index serve directly as a spline index.
 * Bad names stop either step with an exception.
 */
#include "content/grounds/town/road_network_file.h"

#include <stdexcept>

#include <fmt/format.h>

#include "content/grounds/town/town_scene.h"
#include "engine/assets/json_reader.h"
#include "engine/core/enum_names.h"
#include "lessons/road/network/road_data.h"

namespace vesk::content {

namespace {

using assets::JsonReader;

Vec3 point(const JsonReader& j) {
    auto xyz = j.as<std::vector<float>>();
    if (xyz.size() != 3) throw j.error("expected a list of 3 numbers");
    return {xyz[0], xyz[1], xyz[2]};
}

// An empty name means the street runs to the town's edge and gives -1, while a name that matches
// nothing is an error. Only junctions already read into the file can be found.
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

// A place is written as a list of street name, lane direction and point, in that order. The street
// index is checked here, so later code can index with it directly.
StreetPlace place(const RoadNetworkFile& file, const JsonReader& j) {
    StreetPlace p;
    const auto name = j[0].as<std::string>();
    p.street = file.streetIndex(name);
    if (p.street < 0) throw std::runtime_error(fmt::format("no street \"{}\"", name));
    p.dir = laneDir(j[1].as<std::string>());
    p.at = point(j[2]);
    return p;
}

// The two arrays are matched by position, so a new item needs an entry at the same place in both.
// The names are compared exactly, including spellings such as "shoolArea". The returned pointer
// refers into d.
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
    using assets::readOr;
    using assets::require;
    const JsonReader root(json, kRoadNetworkPath);
    RoadNetworkFile file;
    // The member's own value is passed as the fallback, so a missing key keeps the default from
    // the struct.
    file.stopLineFromCentre = readOr(root, "stopLineFromCentre", file.stopLineFromCentre);
    file.streetEndFromCentre = readOr(root, "streetEndFromCentre", file.streetEndFromCentre);
    for (const auto& j : root["junctions"].items())
        file.junctions.push_back({require<std::string>(j, "name"), point(j["centre"])});
    for (const auto& j : root["streets"].items()) {
        TownStreet s;
        s.name = require<std::string>(j, "name");
        s.from = junctionIndex(file, readOr<std::string>(j, "from", ""));
        s.to = junctionIndex(file, readOr<std::string>(j, "to", ""));
        for (const auto& p : j["points"].items()) s.points.push_back(point(p));
        // A spline needs at least two points to have a length and a direction.
        if (s.points.size() < 2) throw std::runtime_error(fmt::format("street \"{}\" has under two points", s.name));
        s.segment.laneCount = readOr(j, "laneCount", s.segment.laneCount);
        s.segment.laneWidth = readOr(j, "laneWidth", s.segment.laneWidth);
        // Lights follow from meeting a junction at either end and cannot be set in the file; the
        // crossing has the same default but can be overridden.
        s.segment.hasTrafficLight = s.from >= 0 || s.to >= 0;
        s.segment.hasCrossing = readOr(j, "hasCrossing", s.from >= 0 || s.to >= 0);
        file.streets.push_back(std::move(s));
    }
    const auto items = root["items"];
    // Item names are not checked here; an unknown one is only rejected by fillRoadData().
    for (const auto& name : items.keys())
        file.items.push_back({name, {place(file, items[name]["start"]), place(file, items[name]["end"])}});
    // The whole section and each place in it may be absent, which leaves the optional empty.
    if (auto places = root.find("places")) {
        if (auto p = places->find("busStop")) file.busStop = place(file, *p);
        if (auto p = places->find("school")) file.school = place(file, *p);
        if (auto p = places->find("turnAroundSign")) file.turnAroundSign = place(file, *p);
    }
    return file;
}

// Segments and splines are replaced, but item records are only overwritten where the network names
// them. An unknown item throws after the roads have been stored, so the map can be left partly
// filled.
void fillRoadData(const RoadNetworkFile& network, RoadData& map) {
    SplineContainer container;
    map.segmentData.clear();
    for (const auto& street : network.streets) {
        auto spline = animation::Spline::fromPoints(street.points, false);
        SegmentData segment = street.segment;
        // The stop line of each end that meets a junction, as far from its centre as every junction has it.
        const float past = network.stopLineFromCentre - network.streetEndFromCentre;
        // With the defaults the spline ends 9 m from the centre and the line lies at 12 m, so it
        // sits 3 m inside the spline's end. If 3 m is a t step of 0.03, the lines are at 0.97 for
        // Uplane and 0.03 for Downlane. An end without a junction gets -1, which readers take as
        // no line.
        segment.uplaneStopline = street.to >= 0 ? 1 - getDeltaT(spline, past) : -1;
        segment.downlaneStopline = street.from >= 0 ? getDeltaT(spline, past) : -1;
        container.splines.push_back(std::move(spline));
        map.segmentData.push_back(segment);
    }
    // The items below look up their t on these splines, so the container has to be in place first.
    map.splineContainer = std::move(container);
    for (const auto& [field, places] : network.items) {
        StartEnd* record = itemRecord(map.startEndData, field);
        if (!record) throw std::runtime_error(fmt::format("no road item \"{}\"", field));
        const auto& splines = map.splineContainer->splines;
        const auto& [start, end] = places;
        record->startSpline = start.street;
        // The given point is projected onto the street, so it need not lie exactly on the centre
        // line.
        record->startT = splines[start.street].nearest(start.at).t;
        record->startDir = start.dir;
        record->endSpline = end.street;
        record->endT = splines[end.street].nearest(end.at).t;
        record->endDir = end.dir;
    }
}

}  // namespace vesk::content
