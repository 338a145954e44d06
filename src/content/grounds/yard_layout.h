#pragma once
/// The car yard worked out from its area records, before anything is drawn: for every item and route its paving,
/// its paint lines (and which of them are boundary lines that cost points), its kerbs and its sign, then the transit
/// lanes that join the items into one ground with a ring road round them. Everything is in world metres, so that the
/// scene builder, the tests and the model learner read the same layout. A change in a record moves all of it.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "foundation/data/lesson_type.h"
#include "foundation/data/yard_area_asset.h"

namespace vesk::content {

inline constexpr float kLineWidth = 0.15f;  ///< m; every painted line

/// An axis-aligned rectangle of ground, seen from above.
struct GroundRect {
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;  ///< m, world

    bool overlaps(const GroundRect& other) const {
        return minX < other.maxX && other.minX < maxX && minZ < other.maxZ && other.minZ < maxZ;
    }
    bool contains(Vec3 p, float margin = 0) const {
        return p.x >= minX - margin && p.x <= maxX + margin && p.z >= minZ - margin && p.z <= maxZ + margin;
    }
    GroundRect grown(float by) const { return {minX - by, maxX + by, minZ - by, maxZ + by}; }
    void include(Vec3 p);
    void include(const GroundRect& r);
};

/// A band of paving or paint along a polyline on the ground (heights included, as on the ramp).
struct GroundStrip {
    std::vector<Vec3> centre;  ///< m, world
    float width = 0;           ///< m
};

enum class LineColour : std::uint8_t { White, Yellow };

/// One painted line. A boundary line is its own object with a solid collider on the edge layer, so that each line a
/// wheel touches is told apart; lines that the car must cross (control, stop and start lines) carry no collider.
struct PaintLine {
    std::string name;
    GroundStrip strip;
    bool boundary = true;
    LineColour colour = LineColour::White;
};

/// A kerb along the outer side of a boundary line, a low concrete block that the demonstrations switch off.
struct KerbRun {
    std::string name;
    std::vector<Vec3> points;  ///< m, world, on the ground
};

/// The ramp of the slope, in its area's frame: a 10 % climb with rounded foot and crest, a flat top and the same
/// way down.
struct RampProfile {
    static constexpr float kGrade = 0.1f;  ///< rise per metre
    static constexpr float kRound = 3.0f;  ///< m over which foot and crest are rounded
    static constexpr float kTop = 6.0f;    ///< m of flat top
    float length = 0;                      ///< m from foot to foot
    float climb() const { return (length - kTop) / 2; }
    float rise() const { return kGrade * (climb() - kRound); }
    /// Height of the ramp at `z` m from its foot; 0 outside it.
    float height(float z) const;
    /// Points along the ramp in (z, height), every metre or so and denser where it bends.
    std::vector<Vec2> profile() const;
};

/// A post that the body must not touch: drawn striped, a trigger on the pole layer.
struct Pole {
    std::string name;
    Vec3 foot{0};          ///< m, world
    float height = 1.6f;   ///< m
    float radius = 0.06f;  ///< m
};

/// A beam between two posts' tops, high over the lorry (the narrow gate's lintel).
struct Beam {
    Vec3 from{0}, to{0};  ///< m, world
};

/// A narrow raised deck with a ramp at each end, in its item's frame: solid ground, and no boundary.
struct Deck {
    float x = 0;           ///< m, its middle across the item
    float width = 0;       ///< m
    float startZ = 0;      ///< m, where the flat top begins
    float endZ = 0;        ///< m, where it ends
    float height = 0;      ///< m
    float rampLength = 0;  ///< m of each ramp, outside the top
};

/// One item on one route.
struct YardItem {
    LessonType lesson = LessonType::Invalid;
    int route = 0;
    std::string name;   ///< object path under "Environment", e.g. "DaoChe/Route0"
    std::string title;  ///< the item's name on its sign
    const EnvData* record = nullptr;
    std::vector<GroundStrip> paving;
    std::vector<PaintLine> lines;
    std::vector<KerbRun> kerbs;
    std::vector<GroundRect> lawns;  ///< inside the item (the curve's and the corner's islands)
    GroundRect footprint;           ///< everything the item paves
    GroundRect entry, exit;         ///< where its approach leaves it and its exit joins the ring, across the lane
    bool exitsBackward = false;     ///< leaves the way it came (the narrow road)
    Transform sign;                 ///< the sign's foot, facing the arriving car
    std::optional<RampProfile> ramp;
    std::vector<Pole> poles;
    std::vector<Beam> beams;
    std::vector<Deck> decks;
    std::optional<GroundStrip> rain;  ///< the stretch of road under the sprinklers
};

struct YardLayout {
    std::vector<YardItem> items;
    /// Lanes that join the items and the ring road; no item's zone lies on them.
    std::vector<GroundRect> transit;
    GroundRect ring;      ///< outer edge of the ring road
    GroundRect fence;     ///< the fence line round the whole yard
    float ringWidth = 0;  ///< m
    GroundRect building;  ///< the test building's footprint, beside the ring road
};

/// The yard of a set of records: every C1 record of reverse parking, side parking, slope, curve, right-angle turn,
/// narrow-road turn-around and tunnel (the C2 lists drive the same ground), and every record of the lorry's own
/// items (the lorry's yard holds its records of the shared items in the first lists).
YardLayout planYard(const K2EnvData& data);

}  // namespace vesk::content
