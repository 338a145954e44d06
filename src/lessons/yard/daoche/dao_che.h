#pragma once
/// Reverse parking (lesson 206) for the small cars: along the lane past a garage beside it, back into the garage,
/// out forward to the other side, back in again, and out. Route 0 of the built-in site is a garage on the right, route
/// 1 one on the left.

#include "lessons/yard/base/k2.h"

namespace vesk {

class DaoChe : public K2 {
public:
    /// Demonstrations in the catalogue entry: Right, Left and the start over the line, each manual then automatic.
    enum class Demonstration { Right = 0, Left = 2, OverTheLine = 4 };
    /// Where the start over the line puts the car, m from the plain start.
    static constexpr Vec3 kOverTheLineShift{-4.5f, 0, 4};

    explicit DaoChe(const LaunchData& launchData);

    int curRoute() override;
    void curRoute(int value) override;
    AssetRef timelineAsset() const override;
    void Start() override;
    void ReStart() override;
    void Release() override;
    void SetRoute(int index) override;
    SubLessonPtr CreateEducation(const EnvData* env) override;
    SubLessonPtr CreateExercise(const EnvData* env) override;
    SubLessonPtr CreateExam(const EnvData* env) override;
    void CreateUIConfig() override;
    SpawnPoint GetSpawnPoint(int index) override;

    /// The licence's garages, or none.
    const std::vector<DaoCheEnvData>* areas() const;
    const DaoCheEnvData* area(int route) const;

protected:
    void OnCreated() override;

private:
    void placeTopCamera(int route);
};

}  // namespace vesk
