#pragma once
/// A zone to pass slowly (the school area, the bus stop): inside it the learner brakes, looks both ways and stays
/// above the speed limit for at most 1 s. The check comes as the front leaves the zone's end; the item ends as the
/// rear leaves it.

#include "lessons/road/base/item_examiner.h"

namespace vesk {

class SlowZoneExaminer : public ItemExaminer {
public:
    static constexpr float kLimitSeconds = 1;  ///< s above the speed limit that the item allows

    SlowZoneExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam, LessonType lesson);
    void Update() override;
    void ReStart() override { resetItem(); }
    void OnBreakPressed(bool pressed) override;

    K3StepTable GetCheckSteps() const override;

private:
    void check();
};

}  // namespace vesk
