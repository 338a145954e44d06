/*
 * Moves points, directions, rotations and spawn points between an area's own frame and the world,
 * and picks the basic parking record for a lesson. The conversions share one lazily built cache,
 * two matrices and a rotation, derived from the pivot, so each starts by making sure it is there.
 * Both ToWorld overloads go through ToWorldPos and ToWorldRot. The base area contains no point and
 * has an empty top view until a derived record overrides those.
 */
#include "foundation/data/env_data.h"

#include "engine/core/log.h"
#include "foundation/data/math_utils.h"

namespace vesk {

bool EnvData::PointIn(Vec3) const {
    return false;
}

TopCameraData EnvData::GetTopCameraData() const {
    return {};
}

void EnvData::initMatrixIfNecessary() const {
    if (isMatrixInited_) return;
    localToWorld_ = MathUtils::GetLocalToWorldMatrix(pivot.position, pivot.rotation, pivot.scale);
    // Needs an invertible matrix: a pivot scale of 0 on an axis would leave ToLocalPos and
    // ToLocalDir without a meaningful result.
    worldToLocal_ = glm::inverse(localToWorld_);
    rotation_ = quatFromEuler(pivot.rotation);
    isMatrixInited_ = true;
}

Vec3 EnvData::ToWorldPos(Vec3 localPos) const {
    initMatrixIfNecessary();
    return Vec3(localToWorld_ * Vec4(localPos, 1));
}

Vec3 EnvData::ToLocalPos(Vec3 worldPos) const {
    initMatrixIfNecessary();
    return Vec3(worldToLocal_ * Vec4(worldPos, 1));
}

Vec3 EnvData::ToWorldDir(Vec3 localDir) const {
    initMatrixIfNecessary();
    // The 0 as fourth component leaves out the pivot's translation. Nothing normalises the result,
    // so its length follows the pivot's scale.
    return Vec3(localToWorld_ * Vec4(localDir, 0));
}

Vec3 EnvData::ToLocalDir(Vec3 worldDir) const {
    initMatrixIfNecessary();
    return Vec3(worldToLocal_ * Vec4(worldDir, 0));
}

Vec3 EnvData::ToWorldRot(Vec3 localRotation) const {
    // Until this has run, rotation_ is the identity and the local rotation would come back
    // unturned.
    initMatrixIfNecessary();
    // The area's rotation applied to the local one, so that a pitched or rolled area carries what lies in it.
    return eulerFromQuat(rotation_ * quatFromEuler(localRotation));
}

SpawnPoint EnvData::ToWorld(const SpawnPoint& local) const {
    return {ToWorldPos(local.position), ToWorldRot(local.rotation)};
}

SpawnPoint EnvData::ToWorld(const data::Transform& local) const {
    return {ToWorldPos(local.position), ToWorldRot(local.rotation)};
}

// The result points into this record, so it is valid only as long as the record lives.
const EnvData* BasicPracticeEnvData::GetEnvData(LessonType lesson) const {
    switch (lesson) {
        case LessonType::BackParkingRight: return &backParkingRight;
        case LessonType::BackParkingLeft: return &backParkingLeft;
        case LessonType::SideParkingRight: return &sideParkingRight;
        case LessonType::SideParkingLeft: return &sideParkingLeft;
        case LessonType::Xie60ParkingRight: return &xie60ParkingRight;
        case LessonType::Xie60ParkingLeft: return &xie60ParkingLeft;
        default: log::error("Unprocessed lesson {}", enumName(lesson)); return nullptr;
    }
}

// The names are views of this record's strings, which must outlive the result. A lesson outside
// the six gives six false flags.
std::array<std::pair<std::string_view, bool>, 6> BasicPracticeLessonOnlyData::visibility(LessonType lesson) const {
    return {{{backParkingRight, lesson == LessonType::BackParkingRight},
             {backParkingLeft, lesson == LessonType::BackParkingLeft},
             {sideParkingRight, lesson == LessonType::SideParkingRight},
             {sideParkingLeft, lesson == LessonType::SideParkingLeft},
             {xie60ParkingRight, lesson == LessonType::Xie60ParkingRight},
             {xie60ParkingLeft, lesson == LessonType::Xie60ParkingLeft}}};
}

}  // namespace vesk
