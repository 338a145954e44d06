#pragma once
/// The three mode parts of reverse parking: the demonstration with its guide marks, the helped run with marks and
/// examiner, and the exam, which counts as really started once the car first backs towards the garage.

#include <memory>

#include "engine/core/handle.h"
#include "lessons/yard/base/k2_mode_parts.h"
#include "lessons/yard/daoche/dao_che_examer.h"
#include "lessons/yard/daoche/dao_che_indicator.h"
#include "lessons/yard/daoche/dao_che_phase_detection.h"

namespace vesk {

class K2;

class DaoCheEducation : public K2Education {
public:
    /// Road-wheel angle at full steering in the demonstration, degrees.
    static constexpr float kMaxSteerAngle = 34.45f;

    DaoCheEducation(K2& lesson, scene::SceneObject* eduRoot, SpawnPoint spawnPoint, AssetRef timeline,
                    const DaoCheEnvData* envData, K2IndicatorManagerPtr indicatorManager, int envIndex,
                    K2SceneMiscData* sceneMiscData, bool showIndicator);

    void Update() override;
    void ReStart() override;
    void Reset() override;
    void Release() override;
    void SetEnv(const EnvData* envData, int index) override;
    void OnPhaseChanged(DaoChePhase phase);

    DaoChePhaseDetection* phaseDetection() const { return phaseDetection_.get(); }
    DaoCheIndicator* indicator() const { return indicator_.get(); }

private:
    std::unique_ptr<DaoChePhaseDetection> phaseDetection_;
    const DaoCheEnvData* envData_;
    std::unique_ptr<DaoCheIndicator> indicator_;
    Handle<K2> k2_;
};

class DaoCheExercise : public K2Exercise {
public:
    DaoCheExercise(K2& lesson, VeskVehicle* vehicle, SpawnPoint spawnPoint, const DaoCheEnvData* envData,
                   K2IndicatorManagerPtr indicatorManager, int envIndex, bool showIndicator);

    void Update() override;
    void ReStart() override;
    void Reset() override;
    void Release() override;
    void SetEnv(const EnvData* envData, int index) override;
    void OnPhaseChanged(DaoChePhase phase);

    DaoChePhaseDetection* phaseDetection() const { return phaseDetection_.get(); }
    DaoCheExamer* examer() const { return examer_.get(); }
    DaoCheIndicator* indicator() const { return indicator_.get(); }

private:
    std::unique_ptr<DaoChePhaseDetection> phaseDetection_;
    const DaoCheEnvData* envData_;
    std::unique_ptr<DaoCheIndicator> indicator_;
    K2IndicatorManagerPtr indicatorManager_;
    std::unique_ptr<DaoCheExamer> examer_;
    Handle<K2> k2_;
    bool showIndicator_ = false;
};

class DaoCheExam : public K2Exam {
public:
    DaoCheExam(K2* lesson, VeskVehicle* vehicle, SpawnPoint spawnPoint, const DaoCheEnvData* envData);

    void Update() override;
    void ReStart() override;
    void Reset() override;
    void Release() override;
    void SetEnv(const EnvData* envData, int index) override;
    bool IsRealStarted() const override { return isRealStarted_; }
    void IsRealStarted(bool started) override { isRealStarted_ = started; }
    void OnPhaseChanged(DaoChePhase phase);

    DaoChePhaseDetection* phaseDetection() const { return phaseDetection_.get(); }
    DaoCheExamer* examer() const { return examer_.get(); }

private:
    std::unique_ptr<DaoChePhaseDetection> phaseDetection_;
    const DaoCheEnvData* envData_;
    std::unique_ptr<DaoCheExamer> examer_;
    Handle<K2> k2_;
    bool isRealStarted_ = false;
};

}  // namespace vesk
