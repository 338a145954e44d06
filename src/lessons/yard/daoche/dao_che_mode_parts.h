#pragma once
/// The three mode parts of reverse parking: the demonstration with its guide marks, the helped run with marks and
/// examiner, and the exam, which counts as really started once the car first backs towards the garage. Each is the
/// yard's own part for this item, and besides shows the side view of the garage as the phases go by.

#include <optional>

#include "engine/core/handle.h"
#include "lessons/yard/base/yard_item.h"
#include "lessons/yard/daoche/dao_che_examer.h"
#include "lessons/yard/daoche/dao_che_indicator.h"
#include "lessons/yard/daoche/dao_che_phase_detection.h"

namespace vesk {

class K2;

struct DaoCheItem {
    using Env = DaoCheEnvData;
    using Phase = DaoChePhase;
    using Detection = DaoChePhaseDetection;
    using Examer = DaoCheExamer;
    using Indicator = DaoCheIndicator;
    static constexpr LessonType kLesson = LessonType::DaoChe;
    static constexpr bool kItemTimer = true;
    static constexpr std::optional<Phase> kRealStartPhase = DaoChePhase::ToCheckIfNeedSteelBackR;
    static constexpr float kDemonstrationLock = 34.45f;
    static const std::vector<Env>* Areas(const K2EnvData& yard, LicenseType licence) { return yard.DaoChe(licence); }
};

class DaoCheEducation : public YardItemEducation<DaoCheItem> {
public:
    DaoCheEducation(K2& lesson, scene::SceneObject* eduRoot, SpawnPoint spawnPoint, AssetRef timeline,
                    const DaoCheEnvData* envData, K2IndicatorManagerPtr indicatorManager, int envIndex,
                    K2SceneMiscData* sceneMiscData, bool showIndicator);

    void ReStart() override;
    void Release() override;

protected:
    void OnPhaseChanged(DaoChePhase phase) override;

private:
    Handle<K2> k2_;
};

class DaoCheExercise : public YardItemExercise<DaoCheItem> {
public:
    DaoCheExercise(K2& lesson, VeskVehicle* vehicle, SpawnPoint spawnPoint, const DaoCheEnvData* envData,
                   K2IndicatorManagerPtr indicatorManager, int envIndex, bool showIndicator);

    void ReStart() override;
    void Release() override;

protected:
    void OnPhaseChanged(DaoChePhase phase) override;

private:
    Handle<K2> k2_;
};

class DaoCheExam : public YardItemExam<DaoCheItem> {
public:
    DaoCheExam(K2* lesson, VeskVehicle* vehicle, SpawnPoint spawnPoint, const DaoCheEnvData* envData);

    void ReStart() override;
    void Release() override;

protected:
    void OnPhaseChanged(DaoChePhase phase) override;

private:
    Handle<K2> k2_;
};

}  // namespace vesk
