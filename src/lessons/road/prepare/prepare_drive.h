#pragma once
/// Preparing to drive (lesson 250): the checks before driving off, then a short drive. Nothing is judged; the run
/// ends 30 m along the item's area. Its demonstration plays the preparation timeline while the car drives the path.

#include "lessons/road/base/area_run_examiner.h"
#include "lessons/road/base/k3_item.h"

namespace vesk {

class PrepareDriveExaminer : public AreaRunExaminer {
public:
    PrepareDriveExaminer(VehicleInterface* vehicle, const PrepareDriveEnvData* envData, bool isExam)
        : AreaRunExaminer(vehicle, envData, isExam) {}
};

using PrepareDriveEducation = K3Education;
using PrepareDriveExercise = K3ItemPart<K3Exercise, PrepareDriveExaminer, PrepareDriveEnvData>;
using PrepareDriveExam = K3ItemPart<K3Exam, PrepareDriveExaminer, PrepareDriveEnvData>;

class PrepareDrive : public K3Item<PrepareDriveEducation, PrepareDriveExercise, PrepareDriveExam> {
public:
    explicit PrepareDrive(const LaunchData& launchData);

    const PrepareDriveEnvData* prepareDriveEnvData = nullptr;

protected:
    void OnCreated() override;
    /// The area answers no to every point: the run announces its start as it begins.
    bool InStartZone(Vec3) const override { return true; }
    AssetRef EducationTimeline() const override { return timelineAsset(); }
};

}  // namespace vesk
