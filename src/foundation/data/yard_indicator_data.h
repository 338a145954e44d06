#pragma once
/// The guide marks of the yard items that are drawn in the scene itself (edge lines, stop and control lines), listed
/// per item and route so that the yard lessons can tint, blink, show and hide them. Each mark is named by its path in
/// the scene; an empty path means the scene has no such mark.

#include <string>
#include <vector>

#include "foundation/data/vehicle_enums.h"

namespace vesk {

struct QuXianEnvIndicator {
    std::string leftLine, rightLine;
};
struct CheFangEnvIndicator {
    std::string leftLine, rightLine;
};
struct DaoCheEnvIndicator {
    std::string topStopLine, bottomStopLine, qimiLine, parkBottomLine;
};
struct PoDaoEnvIndicator {
    std::string stopLine, rightEdge;
};
struct ZhiJiaoEnvIndicator {
    std::string leftEdge, rightEdge, bottomEdge, topEdge;
};
struct TunnelDrivingEnvIndicator {};
struct NarrowRoadTurnAroundEnvIndicator {};

/// Base of the per-subject lists of scene-drawn guide marks.
struct EnvIndicatorData {
    virtual ~EnvIndicatorData() = default;
};

/// The yard's marks; each list is indexed by route, and the C2 lists hold the automatic car's layout.
struct K2EnvIndicatorData : EnvIndicatorData {
    std::vector<QuXianEnvIndicator> quXian, quXianC2;
    std::vector<CheFangEnvIndicator> cheFang, cheFangC2;
    std::vector<DaoCheEnvIndicator> daoChe, daoCheC2;
    std::vector<PoDaoEnvIndicator> poDao, poDaoUnused;
    std::vector<ZhiJiaoEnvIndicator> zhiJiao, zhiJiaoC2;
    std::vector<TunnelDrivingEnvIndicator> tunnelDriving;
    std::vector<NarrowRoadTurnAroundEnvIndicator> narrowRoad;

    /// The automatic car's list when the gear is automatic and that list has marks, else the plain one.
    const std::vector<QuXianEnvIndicator>& QuXian(GearType gear) const { return pick(quXian, quXianC2, gear); }
    const std::vector<CheFangEnvIndicator>& CheFang(GearType gear) const { return pick(cheFang, cheFangC2, gear); }
    const std::vector<DaoCheEnvIndicator>& DaoChe(GearType gear) const { return pick(daoChe, daoCheC2, gear); }
    const std::vector<ZhiJiaoEnvIndicator>& ZhiJiao(GearType gear) const { return pick(zhiJiao, zhiJiaoC2, gear); }
    /// One layout for both gearboxes.
    const std::vector<PoDaoEnvIndicator>& PoDao(GearType) const { return poDao; }
    const std::vector<TunnelDrivingEnvIndicator>& TunnelDriving(GearType) const { return tunnelDriving; }
    const std::vector<NarrowRoadTurnAroundEnvIndicator>& NarrowRoad(GearType) const { return narrowRoad; }

    /// Empties every list but `poDaoUnused`.
    void Clear() {
        quXian.clear(), quXianC2.clear(), cheFang.clear(), cheFangC2.clear(), daoChe.clear(), daoCheC2.clear();
        poDao.clear(), zhiJiao.clear(), zhiJiaoC2.clear(), tunnelDriving.clear(), narrowRoad.clear();
    }

private:
    template <class T>
    static const std::vector<T>& pick(const std::vector<T>& manual, const std::vector<T>& automatic, GearType gear) {
        return gear == GearType::Auto && !automatic.empty() ? automatic : manual;
    }
};

}  // namespace vesk
