#pragma once
/// What a road demonstration drives along: the authored path, its speed profile, its cue points (the controls a
/// driver would work there, packed in one integer each) and the narration that the cues call for.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <cmath>

#include "engine/animation/spline.h"
#include "engine/core/math.h"
#include "engine/core/task.h"
#include "foundation/data/asset_ref.h"
#include "foundation/data/road_env_data.h"

namespace vesk {

/// A path through the world, by normalised position 0..1.
class SplinePath {
public:
    virtual ~SplinePath() = default;
    virtual float length() const = 0;  ///< m
    virtual Vec3 position(float t) const = 0;
    virtual Vec3 tangent(float t) const = 0;
    /// 1/m; 0 on a straight.
    virtual float curvature(float t) const = 0;
};

/// An authored spline as a demonstration path; which way it bends is asked of `RoadUtils::GetCurvatureDir`, so its
/// curvature is read unsigned.
class SplineContainerPath : public SplinePath {
public:
    explicit SplineContainerPath(animation::Spline spline) : spline_(std::move(spline)) {}
    float length() const override { return spline_.length(); }
    Vec3 position(float t) const override { return spline_.position(t); }
    Vec3 tangent(float t) const override { return spline_.tangent(t); }
    float curvature(float t) const override { return std::abs(spline_.curvature(t)); }
    const animation::Spline& spline() const { return spline_; }

private:
    animation::Spline spline_;
};

/// Values keyed by normalised path position, in increasing position.
template <class T>
struct SplineData {
    std::vector<std::pair<float, T>> points;
};

/// Linear between keys, the end values beyond them; 0 with no keys.
float evaluate(const SplineData<float>& data, float t);

/// The controls at one cue point, packed as the authored data stores them.
struct K3SplineUIData {
    std::int32_t data = 0;

    static constexpr std::int32_t kDefault = 4256;
    static K3SplineUIData Default() { return {kDefault}; }

    int TurnLight() const { return 2 - bits(0, 2); }
    void TurnLight(int v) { setBits(0, 2, 2 - v); }
    int Throttle() const { return bits(2, 1); }
    void Throttle(int v) { setBits(2, 1, v); }
    int CarBreak() const { return bits(3, 1); }
    void CarBreak(int v) { setBits(3, 1, v); }
    int HandBreak() const { return bits(4, 1); }
    void HandBreak(int v) { setBits(4, 1, v); }
    /// The gear number shown on the lever: 0 N, 1-5, 8 D. The default's 5 reads as fifth, so a first cue of fifth
    /// gear changes nothing.
    int Gear() const { return bits(5, 4); }
    void Gear(int v) { setBits(5, 4, v); }
    int Horn() const { return bits(9, 2); }
    void Horn(int v) { setBits(9, 2, v); }
    int LookLeftRight() const { return 2 - bits(11, 2); }
    void LookLeftRight(int v) { setBits(11, 2, 2 - v); }
    float Clutch() const { return static_cast<float>(bits(13, 8)) / 255.0f; }
    void Clutch(float v);
    int HeadLight() const { return bits(21, 1); }
    void HeadLight(int v) { setBits(21, 1, v); }
    /// Narration index; -1 none.
    int TextAudio() const { return bits(22, 4) - 1; }
    void TextAudio(int v) { setBits(22, 4, v + 1); }

    friend bool operator==(const K3SplineUIData&, const K3SplineUIData&) = default;

private:
    int bits(int first, int count) const {
        return static_cast<int>((static_cast<std::uint32_t>(data) >> first) & ((1u << count) - 1));
    }
    void setBits(int first, int count, int value) {
        auto mask = ((1u << count) - 1) << first;
        auto u = static_cast<std::uint32_t>(data);
        u = (u & ~mask) | ((static_cast<std::uint32_t>(value) << first) & mask);
        data = static_cast<std::int32_t>(u);
    }
};

/// A road demonstration's authored data.
struct EduPathData {
    std::shared_ptr<const SplinePath> splineContainer;
    SplineData<float> speed;       ///< m/s
    SplineData<std::int32_t> ui;   ///< packed `K3SplineUIData`
    AssetRef audioTextAsset;       ///< narration with a manual gearbox
    AssetRef audioTextAsset_Auto;  ///< narration with an automatic gearbox
};

/// Plays the narration of a demonstration: a request shows the entry's caption and plays its clip once the list has
/// loaded; a request for the entry shown last is not repeated.
class K3AudioTextPlayHelper {
public:
    /// How narration lists load and clips play; the asset store and the education audio player fill these.
    static inline std::function<Operation<std::shared_ptr<const K3EduData>>(const AssetRef&)> loadList;
    static inline std::function<void(const AssetRef&, float playSpeed)> playClip;

    K3AudioTextPlayHelper(AssetRef rootReference, std::function<void(const std::string&)> funDisplayText);
    void Play(int idx);
    void SetPlaySpeed(float speed);
    void Release();
    int currentIdx() const { return currentIdx_; }

private:
    Task<> load();
    void doPlay();

    AssetRef rootReference_;
    std::shared_ptr<const K3EduData> data_;
    int currentIdx_ = -1;
    int toPlayIdx_ = -1;
    std::function<void(const std::string&)> funDisplayText_;
    float playSpeed_ = 1;
    Task<> loading_;
};

struct RoadUtils {
    /// Which way the path bends at `t` as seen from `position`: +1 right, -1 left, 0 straight; negated at the end.
    static int GetCurvatureDir(const SplinePath& path, float t, Vec3 position, float step);
};

}  // namespace vesk
