/*
 * Turns chapter, mode, score and proficiency into decisions and names, and converts car points
 * between world and area coordinates. The functions keep no state; the demonstration check also
 * reads the chapter chosen in `Context`, so its answer changes with that choice. Chapters that a
 * switch does not list are logged as errors and get an invalid mode or an empty name. The
 * car-point helpers share one conversion that answers a missing car, point or area with the zero
 * vector.
 */
#include "lessons/framework/lesson_utils.h"

#include "engine/core/enum_names.h"
#include "foundation/audio/audio_clips.h"
#include "foundation/audio/start_end_audio.h"
#include "foundation/data/context.h"

namespace vesk {

void LessonUtils::PlayStartEndAudio(const AssetRef& line) {
    if (!line.isSet()) {
        log::warn("AssetReference is NULL");
        return;
    }
    if (auto* audio = StartEndAudio::Instance()) audio->Play(AudioClips::Spoken(line));
}

// Points matter only for exercises and exams outside basic practice: a K2 exam with 99 fails and
// with 100 passes, while basic practice succeeds even with 0.
bool LessonUtils::IsSuccess(Chapter chapter, LessonMode mode, int point) {
    return mode == LessonMode::Education || chapter == Chapter::BasicPractice || point >= 100;
}

// The limits are inclusive. For K2 and K3, 49 gives Education, 50 to 89 Exercise, and 90 Exam.
LessonMode LessonUtils::GetRecommendedMode(Chapter chapter, int proficiency) {
    switch (chapter) {
        case Chapter::K2:
        case Chapter::K3:
            if (proficiency >= kExamProficiency) return LessonMode::Exam;
            return proficiency >= kExerciseProficiency ? LessonMode::Exercise : LessonMode::Education;
        case Chapter::BasicPractice:
            // No exam is recommended here, so a proficiency of 95 still gives Exercise.
            return proficiency >= kExerciseProficiency ? LessonMode::Exercise : LessonMode::Education;
        // A known chapter without a recommendation, so it returns without the error line of the
        // default case.
        case Chapter::AdvancedPractice: return LessonMode::Invalid;
        case Chapter::B2K2:
        case Chapter::B2K3:
            // `IsHaveEdu` denies these chapters a demonstration, so the lowest answer is Exercise,
            // even at 0; Exam starts at 80.
            return proficiency >= kLargeVehicleExamProficiency ? LessonMode::Exam : LessonMode::Exercise;
        default: log::error("Not processed chapter {}", enumName(chapter)); return LessonMode::Invalid;
    }
}

bool LessonUtils::IsHaveEdu(LessonType lesson) {
    // These lessons are refused whatever chapter is chosen. `PausedView` uses the result to decide
    // whether its third button may lead to the demonstration.
    if (lesson == LessonType::WuXiang || lesson == LessonType::K2RealEnv || lesson == LessonType::K3Exam) return false;
    // The large vehicle's items have no demonstration.
    return Context::selectedChapter != Chapter::B2K2 && Context::selectedChapter != Chapter::B2K3;
}

// Real-environment chapters share the name of their base chapter, so a name cannot be turned back
// into one chapter.
std::string ChapterUtils::GetChapertName(Chapter chapter) {
    switch (chapter) {
        case Chapter::K2:
        case Chapter::K2RealEnv:
        case Chapter::B2K2:
        case Chapter::B2K2RealEnv: return "科目二";
        case Chapter::K3:
        case Chapter::K3RealEnv:
        case Chapter::B2K3:
        case Chapter::B2K3RealEnv: return "科目三";
        case Chapter::AdvancedPractice: return "高阶练习";
        case Chapter::BasicPractice: return "进阶练习";
        default: log::error("Unprocessed chapter {}", enumName(chapter)); return {};
    }
}

namespace {
Vec3 local(VehicleInterface::Point point, const EnvData* envData) {
    // Zero is also the result for a point exactly at the area's origin, so a caller that must tell
    // the cases apart checks its inputs itself.
    if (!point || !envData) return Vec3(0);
    return envData->ToLocalPos(point->position());
}
}  // namespace

Vec3 EnvUtils::GetLocalFrontPos(VehicleInterface* v, const EnvData* e) {
    // The car is checked before its accessor is called; `local` then covers a missing point or
    // area. The helpers below follow the same pattern.
    return v ? local(v->front(), e) : Vec3(0);
}
Vec3 EnvUtils::GetLocalBackPos(VehicleInterface* v, const EnvData* e) {
    return v ? local(v->back(), e) : Vec3(0);
}
Vec3 EnvUtils::GetLocalLeftPos(VehicleInterface* v, const EnvData* e) {
    return v ? local(v->left(), e) : Vec3(0);
}
Vec3 EnvUtils::GetLocalRightPos(VehicleInterface* v, const EnvData* e) {
    return v ? local(v->right(), e) : Vec3(0);
}
Vec3 EnvUtils::GetFrontLeftWheelLocalPos(VehicleInterface* v, const EnvData* e) {
    return v ? local(v->frontLeftWheel(), e) : Vec3(0);
}
Vec3 EnvUtils::GetFrontRightWheelLocalPos(VehicleInterface* v, const EnvData* e) {
    return v ? local(v->frontRightWheel(), e) : Vec3(0);
}
Vec3 EnvUtils::GetBackLeftWheelLocalPos(VehicleInterface* v, const EnvData* e) {
    return v ? local(v->backLeftWheel(), e) : Vec3(0);
}
Vec3 EnvUtils::GetBackRightWheelLocalPos(VehicleInterface* v, const EnvData* e) {
    return v ? local(v->backRightWheel(), e) : Vec3(0);
}
Vec3 EnvUtils::GetWorldPos(Vec3 localPos, const EnvData* e) {
    // Without an area the result is the world origin, not `localPos` unchanged.
    return e ? e->ToWorldPos(localPos) : Vec3(0);
}

}  // namespace vesk
