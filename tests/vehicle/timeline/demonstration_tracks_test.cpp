// The track mixers that need no car: heaviest-clip choice, the caption track, the index-value track and markers.

#include "vehicle/timeline/demonstration_tracks.h"

#include <gtest/gtest.h>

namespace vesk::timeline {
namespace {

// A later clip wins only with a strictly greater weight, so in {0, 0.3, 0.3} index 1 keeps its
// place against index 2. Weights that are all zero choose no clip, reported as -1. The total sums
// every weight, not just the winner's.
TEST(DemonstrationTracksTest, HeaviestClipIsTheFirstToExceedAllBefore) {
    struct Case {
        std::vector<float> weights;
        int heaviest;
        float total;
    };
    for (const Case& c : {Case{{0.5f, 0.5f}, 0, 1.0f}, Case{{0.2f, 0.8f}, 1, 1.0f}, Case{{0.0f, 0.0f}, -1, 0.0f},
                          Case{{0.0f, 0.3f, 0.3f}, 1, 0.6f}}) {
        std::vector<ClipInput<IndexValueBehaviour>> in;
        for (float w : c.weights) in.push_back({w, {}});
        float total = 0;
        EXPECT_EQ(heaviestClip<IndexValueBehaviour>(in, total), c.heaviest);
        EXPECT_FLOAT_EQ(total, c.total);
    }
}

// Stands in for a real receiver and keeps each call in order, so a test can check both the values
// and that no extra call was made.
struct Recorder : IndexValue {
    std::vector<std::pair<int, float>> got;
    void UpdateIndexValue(int index, float value) override { got.emplace_back(index, value); }
};

TEST(DemonstrationTracksTest, IndexValueRoundsTheIndexAndCaptionFadesWithItsClips) {
    scene::World world;
    auto& root = world.activeScene().addRoot("Demo");
    auto& recorder = root.addComponent<Recorder>();
    auto& caption = root.addComponent<EducationText>();

    IndexValueMixer indexValue;
    // The index 2.5 is a tie that must arrive as 2, which rounding halves upwards would fail. The
    // value 0.25 passes through unchanged.
    std::vector<ClipInput<IndexValueBehaviour>> iv{{1.0f, {2.5f, 0.25f}}};
    indexValue.ProcessFrame(&recorder, iv);
    iv = {{0.0f, {3.0f, 1.0f}}};
    indexValue.ProcessFrame(nullptr, iv);  // remembered binding; no weight, nothing applied
    EXPECT_EQ(recorder.got, (std::vector<std::pair<int, float>>{{2, 0.25f}}));

    TextTrackMixer text;
    std::vector<ClipInput<TextPlayableBehaviour>> clips{{0.25f, {"看左后视镜", 1.0f}}, {0.75f, {"踩离合", 0.8f}}};
    text.ProcessFrame(&caption, clips);
    EXPECT_EQ(caption.text(), "踩离合");
    // The text comes from the heavier clip alone, but the alpha blends both: 0.25 * 1.0 + 0.75 *
    // 0.8 = 0.85.
    EXPECT_NEAR(caption.alpha(), 0.25f + 0.75f * 0.8f, 1e-5f);
    // With no clips the mixer must still reach the caption it was given last time, clear its text
    // and put the alpha back to 1.
    text.ProcessFrame(nullptr, {});
    EXPECT_EQ(caption.text(), "");
    EXPECT_EQ(caption.alpha(), 1);
}

TEST(DemonstrationTracksTest, OnlyCarMoveMarkersRaiseTheMoveEvent) {
    scene::World world;
    auto* receiver = TimelineMessageReceiver::Instance();
    ASSERT_NE(receiver, nullptr);
    std::vector<std::pair<CarMoveType, float>> moves;
    // The handler writes to moves by reference. The connection is declared after moves and so is
    // destroyed before it.
    auto c = receiver->onStartMovement.connect([&](CarMoveType m, float d) { moves.emplace_back(m, d); });
    CarMoveMarker move;
    move.moveDirection = CarMoveType::Backward;
    move.data = 3;
    receiver->OnNotify(move);
    receiver->OnNotify(MarkerBase{});    // not a car movement: ignored
    receiver->OnNotify(Notification{});  // not a marker: logged
    EXPECT_EQ(moves, (std::vector<std::pair<CarMoveType, float>>{{CarMoveType::Backward, 3.0f}}));
}

TEST(DemonstrationTracksTest, CarAwatarRadiusIsWheelbaseOverTangent) {
    CarAwatar car;
    // A default car at steering input 1 is expected to turn its wheels 40 degrees, which gives
    // 0.7142858 / 0.8391, about 0.851.
    EXPECT_NEAR(car.calculateRadius(1), 0.7142858f / std::tan(40 * kDegToRad), 1e-5f);
}

}  // namespace
}  // namespace vesk::timeline
