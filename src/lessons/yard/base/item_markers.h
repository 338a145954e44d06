#pragma once
/// Small markers on each yard item's area in a scene: which licence classes the area serves and, for reverse
/// parking, the slope and the tunnel, a value or two of their own. Nothing reads them while a lesson runs (the
/// lessons take their areas from the yard's area asset); they say what an area is to whoever looks at the scene.

#include <cstdint>

#include "engine/scene/component.h"

namespace vesk {

/// The licence classes an area serves.
enum class C1C2 : std::int32_t { C1 = 0, C2 = 1, C1C2 = 2, B2 = 3, UnUsed = 4 };

/// One item's marker, its area serving `Serves` unless set otherwise. Each item's marker is a
/// type of its own, so that a scene can be asked for one item's areas.
template <class Item, C1C2 Serves = C1C2::C1C2>
struct AreaMarker : scene::Component {
    C1C2 CType = Serves;
};

struct CheFangProtoData : AreaMarker<CheFangProtoData> {};
struct DaoCheProtoData : AreaMarker<DaoCheProtoData> {
    bool EnterOverQiMi = false;  ///< the start over the line, as the area's `enterOverQimiLine`
};
struct EmergencyProtoData : AreaMarker<EmergencyProtoData> {};
struct HighwayProtoData : AreaMarker<HighwayProtoData> {};
struct NarrowGateProtoData : AreaMarker<NarrowGateProtoData> {};
struct NarrowRoadProtoData : AreaMarker<NarrowRoadProtoData> {};
struct PoDaoProtoData : AreaMarker<PoDaoProtoData, C1C2::C1> {
    std::int32_t ItemCount = 2;
};
struct PoleTestProtoData : AreaMarker<PoleTestProtoData> {};
struct QuXianProtoData : AreaMarker<QuXianProtoData> {};
struct RainFogProtoData : AreaMarker<RainFogProtoData> {};
struct SharpBendProtoData : AreaMarker<SharpBendProtoData> {};
struct SingleSideBridgeProtoData : AreaMarker<SingleSideBridgeProtoData> {};
struct TunnelProtoData : AreaMarker<TunnelProtoData> {
    float EnterZ = 7.4f;    ///< m along the area to the entrance
    float LeaveZ = 56.16f;  ///< m along the area to the exit
};
struct WuXiangProtoData : AreaMarker<WuXiangProtoData> {};
struct ZhiJiaoProtoData : AreaMarker<ZhiJiaoProtoData> {};

}  // namespace vesk
