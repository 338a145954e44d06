#pragma once
/// The area of a lesson item. Each item is laid out in its own frame (x across the item, z along it, y up), which a
/// pivot places in the world; zone tests, guide marks and top-view framings are all worked out in that frame, so one
/// layout serves any place and heading of the item in a scene.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/math.h"
#include "foundation/data/lesson_type.h"

namespace vesk::data {

/// Where an area frame lies in the world: position, Euler degrees and scale.
struct Transform {
    Vec3 position{0};
    Vec3 rotation{0};  ///< degrees
    Vec3 scale{1};
};

}  // namespace vesk::data

namespace vesk {

/// Where the car is placed: in the area frame inside an area record, in the world in the whole-test lists.
struct SpawnPoint {
    Vec3 position{0};
    Vec3 rotation{0};  ///< degrees

    static SpawnPoint Default() { return {}; }
    data::Transform ToTransform() const { return {position, rotation, Vec3{1}}; }
};

/// The framing of an area's top view.
struct TopCameraData {
    Vec3 pos{0};   ///< world point at the centre of the view
    Vec3 up{0};    ///< world direction shown upwards
    Vec2 size{0};  ///< m; x across the view, y along `up`
};

/// Base of every area record.
class EnvData {
public:
    EnvData() = default;
    EnvData(const EnvData& other)
        : pivot(other.pivot), spawnPoint(other.spawnPoint), spawnPointOffset(other.spawnPointOffset) {}
    EnvData& operator=(const EnvData& other) {
        pivot = other.pivot;
        spawnPoint = other.spawnPoint;
        spawnPointOffset = other.spawnPointOffset;
        isMatrixInited_ = false;
        return *this;
    }
    virtual ~EnvData() = default;

    data::Transform pivot;
    SpawnPoint spawnPoint;     ///< area frame
    Vec3 spawnPointOffset{0};  ///< area frame; the yard items add it outside demonstrations

    /// Whether a world point lies in the item's area. Lower bounds are in, upper bounds out, and height is ignored.
    virtual bool PointIn(Vec3 pos) const;
    virtual TopCameraData GetTopCameraData() const;

    Vec3 ToWorldPos(Vec3 localPos) const;
    Vec3 ToLocalPos(Vec3 worldPos) const;
    Vec3 ToWorldDir(Vec3 localDir) const;
    Vec3 ToLocalDir(Vec3 worldDir) const;
    /// Euler degrees in the area frame to world Euler degrees, each in 0..360.
    Vec3 ToWorldRot(Vec3 localRotation) const;
    SpawnPoint ToWorld(const SpawnPoint& local) const;
    /// The scale is dropped.
    SpawnPoint ToWorld(const data::Transform& local) const;

private:
    // Built on the first conversion and kept: a pivot changed afterwards does not move the area.
    void initMatrixIfNecessary() const;
    mutable Mat4 localToWorld_{1};
    mutable Mat4 worldToLocal_{1};
    mutable Quat rotation_ = identityQuat();
    mutable bool isMatrixInited_ = false;
};

/// Basic parking practice: a side-parking bay.
class SideParkingEnvData : public EnvData {
public:
    float parkLength = 0;  ///< m
    float parkWidth = 0;   ///< m
};

/// Basic parking practice: a reversing garage.
class BackParkingEnvData : public EnvData {
public:
    float parkLength = 0;  ///< m
    float parkWidth = 0;   ///< m
};

/// Basic parking practice: a bay at 60 degrees to the lane, by its corners in the area frame.
class Xie60ParkingEnvData : public EnvData {
public:
    Vec3 FrontLeft{0}, FrontRight{0}, BackLeft{0}, BackRight{0};
};

/// The areas of the basic parking scene.
struct BasicPracticeEnvData {
    SideParkingEnvData sideParkingRight, sideParkingLeft;
    BackParkingEnvData backParkingRight, backParkingLeft;
    Xie60ParkingEnvData xie60ParkingRight, xie60ParkingLeft;

    /// The record of a basic parking lesson (100 to 105); others are logged and answered with none.
    const EnvData* GetEnvData(LessonType lesson) const;
};

/// Names of the children of "LessonOnlyObjects" that belong to one basic parking lesson only.
struct BasicPracticeLessonOnlyData {
    std::string backParkingRight, backParkingLeft, sideParkingRight, sideParkingLeft, xie60ParkingRight,
        xie60ParkingLeft;

    /// Each child's name and whether it shows for `lesson`: only the lesson's own is shown.
    std::array<std::pair<std::string_view, bool>, 6> visibility(LessonType lesson) const;
};

}  // namespace vesk
