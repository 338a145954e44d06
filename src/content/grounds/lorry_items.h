#pragma once
/// How the lorry's own yard items lie on the ground, worked out from their records: paving, boundary and crossing
/// lines, poles, raised decks and the rain stretch, with the places where each item's lanes join the ring road.

#include "content/grounds/yard_layout.h"

namespace vesk::content {

void layEmergencyStop(const EmergencyStopEnvData& record, YardItem& item);
void layHighway(const HighwayEnvData& record, YardItem& item);
void layRainFog(const RainFogEnvData& record, YardItem& item);
void layNarrowGate(const NarrowGateEnvData& record, YardItem& item);
void layPoleTest(const PoleTestEnvData& record, YardItem& item);
void laySharpBend(const SharpBendEnvData& record, YardItem& item);
void laySingleSideBridge(const SingleSideBridgeEnvData& record, YardItem& item);

}  // namespace vesk::content
