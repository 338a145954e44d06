/*
 * Reads a demonstration's authored data: speeds between keys, packed controls, narration and the
 * way the road bends. Narration starts loading on construction; a request made earlier than the
 * list waits in toPlayIdx_ and is played when loading ends.
 */
#include "vehicle/car/demo_path.h"

#include <algorithm>

#include "engine/core/signal.h"

namespace vesk {

float evaluate(const SplineData<float>& data, float t) {
    const auto& p = data.points;
    if (p.empty()) return 0;
    if (t <= p.front().first) return p.front().second;
    if (t >= p.back().first) return p.back().second;
    // Finds the first key beyond t; the end checks above ensure it has a neighbour on both sides.
    // Keys 0:10 and 0.5:20 give 15 at 0.25.
    auto it = std::upper_bound(p.begin(), p.end(), t, [](float v, const auto& e) { return v < e.first; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    float span = b.first - a.first;
    return span <= 0 ? b.second : lerp(a.second, b.second, (t - a.first) / span);
}

void K3SplineUIData::Clutch(float v) {
    // The fraction is cut off, so 0.5 is stored as 127 and reads back as about 0.498.
    setBits(13, 8, static_cast<int>(clamp01(v) * 255.0f));
}

K3AudioTextPlayHelper::K3AudioTextPlayHelper(AssetRef rootReference,
                                             std::function<void(const std::string&)> funDisplayText)
    : rootReference_(std::move(rootReference)), funDisplayText_(std::move(funDisplayText)) {
    loading_ = load();
}

Task<> K3AudioTextPlayHelper::load() {
    if (!loadList) co_return;
    auto list = co_await loadList(rootReference_);
    data_ = std::move(list);
    if (toPlayIdx_ >= 0) doPlay();
}

void K3AudioTextPlayHelper::Play(int idx) {
    toPlayIdx_ = idx;
    doPlay();
}

void K3AudioTextPlayHelper::doPlay() {
    int idx = toPlayIdx_;
    if (idx == currentIdx_ || !data_ || idx >= static_cast<int>(data_->count())) return;
    // A negative index shows nothing but forgets the last entry, so that the same one can be
    // played again.
    if (idx < 0) {
        currentIdx_ = toPlayIdx_ = -1;
        return;
    }
    currentIdx_ = idx;
    toPlayIdx_ = -1;
    const auto& entry = data_->Item(static_cast<std::size_t>(idx));
    invokeSlot(funDisplayText_, entry.text);
    invokeSlot(playClip, entry.audio, playSpeed_);
}

void K3AudioTextPlayHelper::SetPlaySpeed(float speed) {
    if (speed != playSpeed_) playSpeed_ = speed;
}

void K3AudioTextPlayHelper::Release() {
    loading_.stop();
    data_.reset();
}

int RoadUtils::GetCurvatureDir(const SplinePath& path, float t, Vec3 position, float step) {
    constexpr float kTiny = 1e-5f;
    constexpr float kStraight = 0.001f;  // degrees
    float a = std::clamp(t < 1 ? t + step : t - step, 0.0f, 1.0f);
    auto unit = [&](Vec3 v) {
        float l = glm::length(v);
        return l < kTiny ? Vec3(0.0f) : v / l;
    };
    Vec3 d = unit(path.position(a) - position);
    Vec3 tan = unit(path.tangent(t));
    float cosine = std::clamp(glm::dot(tan, d), -1.0f, 1.0f);
    // A zero vector has a dot product of 0, which acos would turn into 90 degrees and so a bend;
    // it is counted as straight instead.
    float c = (glm::length(d) == 0 || glm::length(tan) == 0) ? 0.0f : std::acos(cosine) * kRadToDeg;
    if (glm::dot(glm::cross(tan, d), kUp) < 0) c = -c;
    int dir = c > kStraight ? 1 : (c < -kStraight ? -1 : 0);
    return t < 1 ? dir : -dir;
}

}  // namespace vesk
