#pragma once
/// Small markers on each yard item's area in a scene: which licence classes the area serves and, for reverse
/// parking, the slope and the tunnel, a value or two of their own. Nothing reads them while a lesson runs (the
/// lessons take their areas from the yard's area asset); they say what an area is to whoever looks at the scene.

#include <cstdint>

#include "engine/scene/component.h"

namespace vesk {

/// The licence classes an area serves.
enum class C1C2 : std::int32_t { C1 = 0, C2 = 1, C1C2 = 2, B2 = 3, UnUsed = 4 };

struct CheFangProtoData : scene::Component {
    C1C2 CType = C1C2::C1C2;
};
struct DaoCheProtoData : scene::Component {
    C1C2 CType = C1C2::C1C2;
    bool EnterOverQiMi = false;  ///< the start over the line, as the area's `enterOverQimiLine`
};
struct EmergencyProtoData : scene::Component {
    C1C2 CType = C1C2::C1C2;
};
struct HighwayProtoData : scene::Component {
    C1C2 CType = C1C2::C1C2;
};
struct NarrowGateProtoData : scene::Component {
    C1C2 CType = C1C2::C1C2;
};
struct NarrowRoadProtoData : scene::Component {
    C1C2 CType = C1C2::C1C2;
};
struct PoDaoProtoData : scene::Component {
    C1C2 CType = C1C2::C1;
    std::int32_t ItemCount = 2;
};
struct PoleTestProtoData : scene::Component {
    C1C2 CType = C1C2::C1C2;
};
struct QuXianProtoData : scene::Component {
    C1C2 CType = C1C2::C1C2;
};
struct RainFogProtoData : scene::Component {
    C1C2 CType = C1C2::C1C2;
};
struct SharpBendProtoData : scene::Component {
    C1C2 CType = C1C2::C1C2;
};
struct SingleSideBridgeProtoData : scene::Component {
    C1C2 CType = C1C2::C1C2;
};
struct TunnelProtoData : scene::Component {
    C1C2 CType = C1C2::C1C2;
    float EnterZ = 7.4f;    ///< m along the area to the entrance
    float LeaveZ = 56.16f;  ///< m along the area to the exit
};
struct WuXiangProtoData : scene::Component {
    C1C2 CType = C1C2::C1C2;
};
struct ZhiJiaoProtoData : scene::Component {
    C1C2 CType = C1C2::C1C2;
};

}  // namespace vesk
