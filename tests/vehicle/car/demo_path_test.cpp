// Cue records, the bend's side and the narration player of road demonstrations.

#include "vehicle/car/demo_path.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(K3SplineUIDataTest, DefaultReadsNeutralNoLookNoNarration) {
    auto d = K3SplineUIData::Default();
    EXPECT_EQ(d.data, 4256);
    EXPECT_EQ(d.TurnLight(), 2) << "matches no turn-light state, so the first cue always sets it";
    EXPECT_EQ(d.Gear(), 5);
    EXPECT_EQ(d.LookLeftRight(), 0);
    EXPECT_EQ(d.Clutch(), 0);
    EXPECT_EQ(d.TextAudio(), -1);
}

TEST(K3SplineUIDataTest, EachFieldWritesOnlyItsBits) {
    K3SplineUIData d = K3SplineUIData::Default();
    d.TurnLight(-1);
    d.Throttle(1);
    d.HandBreak(1);
    d.Gear(6);
    d.Horn(3);
    d.LookLeftRight(2);
    d.Clutch(0.5f);
    d.HeadLight(1);
    d.TextAudio(7);
    EXPECT_EQ(d.TurnLight(), -1);
    EXPECT_EQ(d.Throttle(), 1);
    EXPECT_EQ(d.CarBreak(), 0);
    EXPECT_EQ(d.HandBreak(), 1);
    EXPECT_EQ(d.Gear(), 6);
    EXPECT_EQ(d.Horn(), 3);
    EXPECT_EQ(d.LookLeftRight(), 2);
    EXPECT_NEAR(d.Clutch(), 127.0f / 255, 1e-6f);
    EXPECT_EQ(d.HeadLight(), 1);
    EXPECT_EQ(d.TextAudio(), 7);
    d.Clutch(3);  // clamped
    EXPECT_EQ(d.Clutch(), 1);
    EXPECT_EQ(d.TextAudio(), 7);
}

/// A straight along +z, then the same bending right.
struct Line : SplinePath {
    float bend = 0;  // m of sideways drift at the end
    float length() const override { return 10; }
    Vec3 position(float t) const override { return {bend * t * t, 0.0f, 10 * t}; }
    Vec3 tangent(float t) const override { return glm::normalize(Vec3(2 * bend * t, 0.0f, 10.0f)); }
    float curvature(float) const override { return 0; }
};

TEST(RoadUtilsTest, CurvatureDirIsTheSideOfTheBendAndLooksBackAtTheEnd) {
    Line straight;
    EXPECT_EQ(RoadUtils::GetCurvatureDir(straight, 0.5f, straight.position(0.5f), 0.01f), 0);
    Line right;
    right.bend = 2;
    EXPECT_EQ(RoadUtils::GetCurvatureDir(right, 0.5f, right.position(0.5f), 0.01f), 1);
    Line left;
    left.bend = -2;
    EXPECT_EQ(RoadUtils::GetCurvatureDir(left, 0.5f, left.position(0.5f), 0.01f), -1);
    // At the end it looks back: the point behind lies just right of the reversed tangent, and the answer is negated.
    EXPECT_EQ(RoadUtils::GetCurvatureDir(right, 1.0f, right.position(1.0f), 0.01f), -1);
}

TEST(K3AudioTextPlayHelperTest, PlaysOnChangeAndServesTheLastRequestOnceLoaded) {
    Operation<std::shared_ptr<const K3EduData>> pending;
    K3AudioTextPlayHelper::loadList = [&](const AssetRef&) { return pending; };
    std::vector<std::string> clips;
    K3AudioTextPlayHelper::playClip = [&](const AssetRef& clip, float) { clips.push_back(clip.key); };
    std::vector<std::string> shown;
    K3AudioTextPlayHelper helper({"narration"}, [&](const std::string& t) { shown.push_back(t); });
    helper.Play(0);
    helper.Play(1);
    EXPECT_TRUE(shown.empty()) << "the list has not arrived";
    pending.complete(std::make_shared<const K3EduData>(
        std::vector<K3EduData::DataItem>{{"系好安全带", {"a0"}}, {"打左转向灯", {"a1"}}}));
    EXPECT_EQ(shown, (std::vector<std::string>{"打左转向灯"}));
    helper.Play(1);   // the same again: not repeated
    helper.Play(-1);  // a cue without narration
    helper.Play(1);   // plays again after it
    helper.Play(5);   // beyond the list: ignored
    EXPECT_EQ(shown, (std::vector<std::string>{"打左转向灯", "打左转向灯"}));
    EXPECT_EQ(clips, (std::vector<std::string>{"a1", "a1"}));
    K3AudioTextPlayHelper::loadList = nullptr;
    K3AudioTextPlayHelper::playClip = nullptr;
}

TEST(SplineDataTest, SpeedIsLinearBetweenKeysAndHeldBeyond) {
    SplineData<float> speed{{{0.2f, 2.0f}, {0.6f, 6.0f}}};
    EXPECT_EQ(evaluate(speed, 0.0f), 2.0f);
    EXPECT_NEAR(evaluate(speed, 0.4f), 4.0f, 1e-5f);
    EXPECT_EQ(evaluate(speed, 1.0f), 6.0f);
    EXPECT_EQ(evaluate(SplineData<float>{}, 0.5f), 0.0f);
}

}  // namespace
}  // namespace vesk
