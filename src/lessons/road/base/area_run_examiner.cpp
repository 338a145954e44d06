/*
 * Update ends the item in the first frame past the run length; the flag then silences later frames
 * until ReStart.
 */
#include "lessons/road/base/area_run_examiner.h"

namespace vesk {

void AreaRunExaminer::Update() {
    if (isFinish || !envData_ || !vehicle_) return;
    if (envData_->ToLocalPos(frontPos()).z > kRunLength) SetFinish();
}

void AreaRunExaminer::SetFinish() {
    isFinish = true;
    Finish();
}

}  // namespace vesk
