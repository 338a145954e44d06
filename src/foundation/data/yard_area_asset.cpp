/*
 * Picks yard records out of the scene's lists by two separate routes. The accessors that take a
 * licence choose among the C1, C2 and B2 variants of an item and return a pointer to the whole
 * list. The lookups that take a lesson and a route number ignore the licence and read one fixed
 * list per lesson. Results point into this object, so they last only as long as it and its lists
 * stay unchanged.
 */
#include "foundation/data/yard_area_asset.h"

#include "engine/core/log.h"

namespace vesk {

namespace {
// Null means the class has no such item, while a pointer to an empty list means the item exists
// but the scene has no records, so callers must check both. c2 must not be null, because its
// emptiness is tested; b2 may be. If the C1 and C2 lists are both empty, C2 gets the empty C1
// list.
template <class T>
const std::vector<T>* byLicence(LicenseType licence, const std::vector<T>* c1, const std::vector<T>* c2,
                                const std::vector<T>* b2, bool c2FallsBack = true) {
    switch (licence) {
        case LicenseType::C1: return c1;
        case LicenseType::C2: return c2FallsBack && c2->empty() ? c1 : c2;
        case LicenseType::B2: return b2;
    }
    // Reached only by a value outside the three enumerators, which a cast from a stored number can
    // produce.
    return nullptr;
}

template <class T>
const std::vector<T>* onlyB2(LicenseType licence, const std::vector<T>& b2) {
    return licence == LicenseType::B2 ? &b2 : nullptr;
}

void unsupported(LessonType lesson) {
    log::error("Unsupported lesson: {}", enumName(lesson));
}
}  // namespace

const std::vector<CheFangEnvData>* K2EnvData::CheFang(LicenseType l) const {
    return byLicence(l, &cheFang, &cheFangC2, &cheFangB2);
}
const std::vector<DaoCheEnvData>* K2EnvData::DaoChe(LicenseType l) const {
    return byLicence<DaoCheEnvData>(l, &daoChe, &daoCheC2, nullptr);
}
const std::vector<QuXianEnvData>* K2EnvData::QuXian(LicenseType l) const {
    return byLicence(l, &quXian, &quXianC2, &quXianB2);
}
const std::vector<ZhiJiaoEnvData>* K2EnvData::ZhiJiao(LicenseType l) const {
    return byLicence(l, &zhiJiao, &zhiJiaoC2, &zhiJiaoB2);
}
const std::vector<PoDaoEnvData>* K2EnvData::PoDao(LicenseType l) const {
    // The final false turns the fallback off: C2 gets its own slope list even when that is empty,
    // never the C1 slopes.
    return byLicence(l, &poDao, &poDaoC2, &poDaoB2, false);
}
const std::vector<SpawnPoint>* K2EnvData::WuXiang(LicenseType l) const {
    return byLicence(l, &wuxiang, &wuxiangC2, &wuxiangB2);
}
const std::vector<TunnelDrivingEnvData>* K2EnvData::Tunnel(LicenseType l) const {
    return byLicence(l, &tunnelDriving, &tunnelDrivingC2, &tunnelDrivingB2);
}
const std::vector<NarrowRoadTurnAroundEnvData>* K2EnvData::NarrowRoad(LicenseType l) const {
    return byLicence(l, &narrowRoad, &narrowRoadC2, &narrowRoadB2);
}
const std::vector<AssetRef>* K2EnvData::Guiders(LicenseType l) const {
    return byLicence<AssetRef>(l, &guiders, &guidersC2, nullptr);
}
// Chosen by gearbox instead of licence, this one always yields a list, so a large vehicle with a
// manual gearbox gets the C1 guide objects here but none from the overload above.
const std::vector<AssetRef>& K2EnvData::Guiders(GearType gear) const {
    return gear == GearType::Auto && !guidersC2.empty() ? guidersC2 : guiders;
}
const std::vector<SharpBendEnvData>* K2EnvData::SharpBend(LicenseType l) const {
    return onlyB2(l, sharpBendB2);
}
const std::vector<SingleSideBridgeEnvData>* K2EnvData::SingleSideBridge(LicenseType l) const {
    return onlyB2(l, singleSideBridgeB2);
}
const std::vector<HighwayEnvData>* K2EnvData::Highway(LicenseType l) const {
    return onlyB2(l, highwayB2);
}
const std::vector<RainFogEnvData>* K2EnvData::RainFog(LicenseType l) const {
    return onlyB2(l, rainFogB2);
}
const std::vector<PoleTestEnvData>* K2EnvData::PoleTest(LicenseType l) const {
    return onlyB2(l, poleTestB2);
}
const std::vector<NarrowGateEnvData>* K2EnvData::NarrowGate(LicenseType l) const {
    return onlyB2(l, narrowGateB2);
}
const std::vector<EmergencyStopEnvData>* K2EnvData::EmergencyStop(LicenseType l) const {
    return onlyB2(l, emergencyStopB2);
}

namespace {
// T must derive from EnvData, since the element's address is returned as a base pointer. An index
// equal to the size is already past the end, so an empty list yields none for index 0.
template <class T>
const EnvData* at(const std::vector<T>& list, std::size_t index) {
    return index < list.size() ? &list[index] : nullptr;
}
}  // namespace

const EnvData* K2EnvData::GetItemEnvData(LessonType lesson, std::size_t index) const {
    switch (lesson) {
        case LessonType::QuXian: return at(quXian, index);
        case LessonType::DaoChe: return at(daoChe, index);
        case LessonType::CheFang: return at(cheFang, index);
        case LessonType::ZhiJiao: return at(zhiJiao, index);
        case LessonType::PoDao: return at(poDao, index);
        case LessonType::TunnelDriving: return at(tunnelDriving, index);
        case LessonType::NarrowRoad: return at(narrowRoad, index);
        case LessonType::EmergencyStop: return at(emergencyStopB2, index);
        case LessonType::SharpBend: return at(sharpBendB2, index);
        case LessonType::SingleSideBridge: return at(singleSideBridgeB2, index);
        case LessonType::Highway: return at(highwayB2, index);
        case LessonType::RainFog: return at(rainFogB2, index);
        case LessonType::PoleTest: return at(poleTestB2, index);
        case LessonType::NarrowGate: return at(narrowGateB2, index);
        // There is a single principle area, so the index is ignored and the result is never null.
        case LessonType::DaoChePrinciple: return &daochePrinciple;
        // The whole test has bare start points and no area records, so it yields none without
        // logging an error.
        case LessonType::WuXiang: return nullptr;
        default: unsupported(lesson); return nullptr;
    }
}

const EnvData* K2EnvData::GetDefaultEnvData(LessonType lesson) const {
    return GetItemEnvData(lesson, 0);
}

SpawnPoint K2EnvData::GetSpawnPoint(LessonType lesson, std::size_t index) const {
    switch (lesson) {
        case LessonType::QuXian:
        case LessonType::DaoChe:
        case LessonType::CheFang:
        case LessonType::ZhiJiao:
        case LessonType::PoDao:
        case LessonType::TunnelDriving:
        case LessonType::NarrowRoad: {
            // A route number past the end of the list gives the default spawn point instead of an
            // error, so the caller cannot tell the two apart from the result.
            const EnvData* record = GetItemEnvData(lesson, index);
            return record ? record->spawnPoint : SpawnPoint::Default();
        }
        case LessonType::DaoChePrinciple: return daochePrinciple.spawnPoint;
        case LessonType::WuXiang: return SpawnPoint::Default();
        default: unsupported(lesson); return SpawnPoint::Default();
    }
}

}  // namespace vesk
