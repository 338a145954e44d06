#pragma once
/// The town's road network as its data file holds it: the junctions, one straight or bent street between two of
/// them (or from one to the town's edge), and where each road item lies on the streets. Places are given in
/// metres and named streets; reading the file turns them into the road map's splines, stop-line and item t.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "lessons/road/network/road_data.h"

namespace vesk::content {

struct TownJunction {
    std::string name;
    Vec3 centre{0};
};

struct TownStreet {
    std::string name;
    int from = -1;  ///< junction at the first point; -1 the town's edge
    int to = -1;    ///< junction at the last point
    std::vector<Vec3> points;
    SegmentData segment;
};

/// A place on a street, for the traffic driving one way.
struct StreetPlace {
    int street = -1;
    LaneDir dir = LaneDir::Invalid;
    Vec3 at{0};
};

struct RoadNetworkFile {
    float stopLineFromCentre = 12;  ///< m from a junction's centre to the stop line of a street into it
    float streetEndFromCentre = 9;  ///< m from a junction's centre to the end of a street's spline
    std::vector<TownJunction> junctions;
    std::vector<TownStreet> streets;
    /// Start and end of each road item, by the name of its `StartEndData` field.
    std::vector<std::pair<std::string, std::pair<StreetPlace, StreetPlace>>> items;
    std::optional<StreetPlace> busStop;
    std::optional<StreetPlace> school;
    /// The board that tells the way into the junction where turning around is allowed.
    std::optional<StreetPlace> turnAroundSign;

    int streetIndex(std::string_view name) const;
};

/// Reads the file; a street or junction it cannot find is an error (`std::runtime_error`).
RoadNetworkFile parseRoadNetwork(const nlohmann::json& json);

/// Fills the road map with the streets' splines (in the map object's space, which is the world), their segments
/// with the stop lines of their junctions, and the items' starts and ends.
void fillRoadData(const RoadNetworkFile& network, RoadData& map);

}  // namespace vesk::content
