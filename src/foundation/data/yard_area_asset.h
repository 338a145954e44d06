#pragma once
/// Everything a yard scene says about its items: one list of area records per item and licence variant (a list's
/// index is the route number), the start points of the whole yard test, the reverse-parking principle area, the
/// yard's extent and the guide-object templates of the whole test.

#include <vector>

#include "foundation/data/asset_ref.h"
#include "foundation/data/vehicle_enums.h"
#include "foundation/data/yard_env_data.h"

namespace vesk {

/// An axis-aligned box.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};  ///< half sizes
};

struct K2EnvData {
    std::vector<CheFangEnvData> cheFang, cheFangC2, cheFangB2;
    std::vector<DaoCheEnvData> daoChe, daoCheC2;
    std::vector<PoDaoEnvData> poDao, poDaoC2, poDaoB2;
    std::vector<QuXianEnvData> quXian, quXianC2, quXianB2;
    std::vector<ZhiJiaoEnvData> zhiJiao, zhiJiaoC2, zhiJiaoB2;
    std::vector<NarrowRoadTurnAroundEnvData> narrowRoad, narrowRoadC2, narrowRoadB2;
    std::vector<TunnelDrivingEnvData> tunnelDriving, tunnelDrivingC2, tunnelDrivingB2;
    std::vector<EmergencyStopEnvData> emergencyStop, emergencyStopC2, emergencyStopB2;
    std::vector<SharpBendEnvData> sharpBendB2;
    std::vector<SingleSideBridgeEnvData> singleSideBridgeB2;
    std::vector<HighwayEnvData> highwayB2;
    std::vector<RainFogEnvData> rainFogB2;
    std::vector<PoleTestEnvData> poleTestB2;
    std::vector<NarrowGateEnvData> narrowGateB2;
    std::vector<SpawnPoint> wuxiang, wuxiangC2, wuxiangB2;  ///< world frame
    DaoCheEnvData daochePrinciple;
    Bounds bounds;
    std::vector<AssetRef> guiders, guidersC2;

    // The list for a licence class, or none where the class has no such item. C2 falls back on the C1 list where
    // its own is empty, except for the slope.
    const std::vector<CheFangEnvData>* CheFang(LicenseType licence) const;
    const std::vector<DaoCheEnvData>* DaoChe(LicenseType licence) const;
    const std::vector<QuXianEnvData>* QuXian(LicenseType licence) const;
    const std::vector<ZhiJiaoEnvData>* ZhiJiao(LicenseType licence) const;
    const std::vector<PoDaoEnvData>* PoDao(LicenseType licence) const;
    const std::vector<SpawnPoint>* WuXiang(LicenseType licence) const;
    const std::vector<TunnelDrivingEnvData>* Tunnel(LicenseType licence) const;
    const std::vector<NarrowRoadTurnAroundEnvData>* NarrowRoad(LicenseType licence) const;
    const std::vector<AssetRef>* Guiders(LicenseType licence) const;
    const std::vector<AssetRef>& Guiders(GearType gear) const;
    // The large vehicle's items.
    const std::vector<SharpBendEnvData>* SharpBend(LicenseType licence) const;
    const std::vector<SingleSideBridgeEnvData>* SingleSideBridge(LicenseType licence) const;
    const std::vector<HighwayEnvData>* Highway(LicenseType licence) const;
    const std::vector<RainFogEnvData>* RainFog(LicenseType licence) const;
    const std::vector<PoleTestEnvData>* PoleTest(LicenseType licence) const;
    const std::vector<NarrowGateEnvData>* NarrowGate(LicenseType licence) const;
    const std::vector<EmergencyStopEnvData>* EmergencyStop(LicenseType licence) const;

    /// The first record of the lesson's list (the C1 list for the items of all classes, the large vehicle's list for
    /// its own items and the emergency stop), or none.
    const EnvData* GetDefaultEnvData(LessonType lesson) const;
    /// Record `index` of the same list, or none past its end.
    const EnvData* GetItemEnvData(LessonType lesson, std::size_t index) const;
    /// The spawn point of record `index` in its own area frame.
    SpawnPoint GetSpawnPoint(LessonType lesson, std::size_t index) const;
};

}  // namespace vesk
