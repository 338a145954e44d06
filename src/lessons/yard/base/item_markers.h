#pragma once
/// Small markers on each yard item's area in a scene: which licence classes the area serves and, for reverse
/// parking, the slope and the tunnel, a value or two of their own. Nothing reads them while a lesson runs (the
/// lessons take their areas from the yard's area asset); they say what an area is to whoever looks at the scene.

#include <cstdint>

#include "engine/scene/component.h"

namespace vesk {

/// The licence classes an area serves.
enum class C1C2 : std::int32_t { C1 = 0, C2 = 1, C1C2 = 2, B2 = 3, UnUsed = 4 };

/// What every item's marker says; an item's own type tells the items apart.
struct ItemAreaMarker : scene::Component {
    C1C2 CType = C1C2::C1C2;
};

struct CheFangProtoData : ItemAreaMarker {};
struct DaoCheProtoData : ItemAreaMarker {
    bool EnterOverQiMi = false;  ///< the start over the line, as the area's `enterOverQimiLine`
};
struct EmergencyProtoData : ItemAreaMarker {};
struct HighwayProtoData : ItemAreaMarker {};
struct NarrowGateProtoData : ItemAreaMarker {};
struct NarrowRoadProtoData : ItemAreaMarker {};
struct PoDaoProtoData : ItemAreaMarker {
    PoDaoProtoData() { CType = C1C2::C1; }
    std::int32_t ItemCount = 2;
};
struct PoleTestProtoData : ItemAreaMarker {};
struct QuXianProtoData : ItemAreaMarker {};
struct RainFogProtoData : ItemAreaMarker {};
struct SharpBendProtoData : ItemAreaMarker {};
struct SingleSideBridgeProtoData : ItemAreaMarker {};
struct TunnelProtoData : ItemAreaMarker {
    float EnterZ = 7.4f;    ///< m along the area to the entrance
    float LeaveZ = 56.16f;  ///< m along the area to the exit
};
struct WuXiangProtoData : ItemAreaMarker {};
struct ZhiJiaoProtoData : ItemAreaMarker {};

}  // namespace vesk
