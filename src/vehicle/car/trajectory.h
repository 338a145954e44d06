#pragma once
/// The steering guide lines that the lesson car shows ahead in forward gears and behind in reverse. The lines
/// themselves are drawn by the car's looks, which fill `TrajectoryLines::create`; the car decides when each shows.

#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "foundation/data/lesson_enums.h"

namespace vesk::scene {
class SceneObject;
}

namespace vesk {

class TrajectoryLine {
public:
    virtual ~TrajectoryLine() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual bool visible() const = 0;
    /// Bends the line for steering -1..1.
    virtual void UpdateSteer(float steering) = 0;
};

struct TrajectoryLineSettings {
    scene::SceneObject* parent = nullptr;
    float maxSteerAngle = 36.5f;  ///< degrees
    Vec3 anchor{0.0f};            ///< in the parent's frame
    bool forward = true;
    float wheelWidth = 0;  ///< m between the wheels of the axle
    float wheelBase = 0;   ///< m
    float length = 6;      ///< m
};

struct TrajectoryLines {
    /// Makes a line; unset, the car shows none.
    static inline std::function<std::unique_ptr<TrajectoryLine>(const TrajectoryLineSettings&)> create;
    /// The learner's guide-line setting of a chapter, in the settings store unless replaced; chapters without one
    /// read false.
    static bool storedSetting(Chapter chapter);
    static void storeSetting(Chapter chapter, bool show);
    static inline std::function<bool(Chapter)> readSetting = storedSetting;
    static inline std::function<void(Chapter, bool)> writeSetting = storeSetting;
};

}  // namespace vesk
