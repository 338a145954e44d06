#pragma once
/// The examiner of an item that judges nothing on the road (preparing to drive, the night-lighting item in the road
/// scene): it ends the run once the car front is more than 30 m along the item's area.

#include "foundation/data/env_data.h"
#include "lessons/road/base/k3_examer.h"

namespace vesk {

class AreaRunExaminer : public K3Examer {
public:
    static constexpr float kRunLength = 30;  ///< m along the area

    AreaRunExaminer(VehicleInterface* vehicle, const EnvData* envData, bool isExam)
        : K3Examer(vehicle, nullptr, isExam), envData_(envData) {}

    void Update() override;
    void ReStart() override { isFinish = false; }
    void CheckStatus() {}
    void SetFinish();

    bool isFinish = false;

private:
    const EnvData* envData_;
};

}  // namespace vesk
