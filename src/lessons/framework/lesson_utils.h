#pragma once
/// Small rules shared by the lessons, the result window and the lesson list: announcements, whether a run counts as
/// a success, the mode to recommend for a proficiency, whether a lesson has a demonstration; the display name of a
/// chapter; and the car's reference points in an item's area frame.

#include <string>

#include "engine/core/log.h"
#include "foundation/data/asset_ref.h"
#include "foundation/data/env_data.h"
#include "foundation/data/lesson_enums.h"
#include "foundation/data/lesson_type.h"
#include "vehicle/car/vehicle_interface.h"

namespace vesk {

struct LessonUtils {
    static constexpr int kExamProficiency = 90;
    static constexpr int kExerciseProficiency = 50;
    static constexpr int kLargeVehicleExamProficiency = 80;

    /// Plays an announcement on the start-and-end player; an empty reference is logged.
    static void PlayStartEndAudio(const AssetRef& line);
    /// Every demonstration and every basic-practice run; otherwise a run with full points.
    static bool IsSuccess(Chapter chapter, LessonMode mode, int point);
    static LessonMode GetRecommendedMode(Chapter chapter, int proficiency);
    template <class Colour>
    static const Colour& GetLessonColor(Chapter, int proficiency, const Colour& l1, const Colour& l2,
                                        const Colour& l3) {
        if (proficiency < kExerciseProficiency) return l1;
        return proficiency < kExamProficiency ? l2 : l3;
    }
    /// Whether the lesson has a demonstration in the chosen chapter: not the whole tests, and no large-vehicle item.
    static bool IsHaveEdu(LessonType lesson);
};

struct ChapterUtils {
    /// Empty, with an error line, for a chapter without a name.
    static std::string GetChapertName(Chapter chapter);
};

struct EnvUtils {
    static Vec3 GetLocalFrontPos(VehicleInterface* vehicle, const EnvData* envData);
    static Vec3 GetLocalBackPos(VehicleInterface* vehicle, const EnvData* envData);
    static Vec3 GetLocalLeftPos(VehicleInterface* vehicle, const EnvData* envData);
    static Vec3 GetLocalRightPos(VehicleInterface* vehicle, const EnvData* envData);
    static Vec3 GetFrontLeftWheelLocalPos(VehicleInterface* vehicle, const EnvData* envData);
    static Vec3 GetFrontRightWheelLocalPos(VehicleInterface* vehicle, const EnvData* envData);
    static Vec3 GetBackLeftWheelLocalPos(VehicleInterface* vehicle, const EnvData* envData);
    static Vec3 GetBackRightWheelLocalPos(VehicleInterface* vehicle, const EnvData* envData);
    static Vec3 GetWorldPos(Vec3 localPos, const EnvData* envData);
};

}  // namespace vesk
