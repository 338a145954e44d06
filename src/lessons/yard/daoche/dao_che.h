#pragma once
/// Reverse parking (lesson 206) for the small cars: along the lane past a garage beside it, back into the garage,
/// out forward to the other side, back in again, and out. Route 0 of the built-in site is a garage on the right, route
/// 1 one on the left.

#include "lessons/yard/base/yard_item.h"
#include "lessons/yard/daoche/dao_che_mode_parts.h"

namespace vesk {

class DaoChe : public YardItemLesson<DaoCheItem> {
public:
    /// Demonstrations in the catalogue entry: Right, Left and the start over the line, each manual then automatic.
    enum class Demonstration { Right = 0, Left = 2, OverTheLine = 4 };
    /// Where the start over the line puts the car, m from the plain start.
    static constexpr Vec3 kOverTheLineShift{-4.5f, 0, 4};

    using YardItemLesson::YardItemLesson;

    AssetRef timelineAsset() const override;
    /// The parts also show the side view of the garage, which they ask of the lesson.
    SubLessonPtr CreateEducation(const EnvData* env) override;
    SubLessonPtr CreateExercise(const EnvData* env) override;
    SubLessonPtr CreateExam(const EnvData* env) override;

protected:
    /// A left garage's start is the right one's mirrored; a start over the line is moved back across it.
    SpawnPoint localSpawn(const DaoCheEnvData& garage) override;
    /// The built-in site's two routes are named by the garage's side.
    std::vector<std::string> routeLabels(std::size_t count) const override;
};

}  // namespace vesk
