#include "vehicle/controls/steering_wheel_view.h"

#include <cmath>

#include "controls_fixture.h"
#include "foundation/settings/local_data.h"

namespace vesk {
namespace {

// The wheel's hub sits at (300, 300); a finger 150 units out turns it.
constexpr Vec2 kHub{300, 300};
constexpr float kReach = 150;

struct WheelTest : testing::ControlsTest {
    SteeringWheelView* view = nullptr;
    std::vector<std::pair<EventType, float>> events;

    void SetUp() override {
        ControlsTest::SetUp();
        LocalData::Instance().SetSteeringWheelAutoReturn(true);
        view = &placeAs<SteeringWheelView>(root, "Root", 0, 0, 700, 700);
        auto& wheelRoot = place(*view, "WheelRoot", 100, 100, 400, 400);
        auto& wheel = place(wheelRoot, "Wheel", 0, 0, 400, 400);
        place(wheel, "Image", 0, 0, 400, 400);
        place(wheel, "SoundBtn", 160, 160, 80, 80);
        for (auto* n : {"LightLeft", "LightRight", "SteerBar"}) place(wheelRoot, n, 0, 0, 10, 10);
        auto& turn = place(*view, "Turn", 550, 0, 150, 300);
        place(turn, "Left", 0, 0, 150, 100);
        place(turn, "Idle", 0, 100, 150, 100);
        place(turn, "Right", 0, 200, 150, 100);
        auto& info = place(*view, "TurnInfo", 0, 600, 700, 100);
        for (auto* n : {"Center", "RightHalf", "LeftHalf", "RightOne", "LeftOne", "RightArrow", "LeftArrow", "Pointer"})
            place(info, n, 0, 0, 10, 10);
        frame();
        view->steerWheelCallback = [this](EventType t, float v) { events.emplace_back(t, v); };
    }
    static Vec2 at(float degrees) {
        float r = glm::radians(degrees);
        return kHub + Vec2{std::sin(r), -std::cos(r)} * kReach;
    }
    /// Drags from the top of the wheel round by `degrees`, in steps of 10.
    void turn(float degrees) {
        down(at(0));
        float sign = degrees < 0 ? -1.0f : 1.0f;
        for (float a = 10; a <= std::abs(degrees) + 0.01f; a += 10) move(at(sign * a));
    }
};

TEST_F(WheelTest, TurnsByTheAngleDraggedRoundTheHubAndStopsAtTheLock) {
    EXPECT_EQ(view->centerPos(), kHub);
    turn(90);
    EXPECT_NEAR(view->currentRotation(), 90, 0.01);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().first, EventType::PointerDown);
    EXPECT_EQ(events.back().first, EventType::Drag);
    EXPECT_NEAR(events.back().second, 90.0f / 520, 1e-4);

    // Round and round: the wheel stops at 520 and turns back at once.
    for (float a = 100; a <= 800; a += 10) move(at(a));
    EXPECT_FLOAT_EQ(view->currentRotation(), 520);
    EXPECT_FLOAT_EQ(events.back().second, 1);
    move(at(790));
    EXPECT_NEAR(view->currentRotation(), 510, 0.01);
    EXPECT_EQ(view->turnInfo()->highlighted(), view->find("RightArrow"));
}

TEST_F(WheelTest, TheStopMarksStandAtEachVehiclesOwnStop) {
    auto* right = view->find("RightArrow");
    auto* left = view->find("LeftArrow");
    EXPECT_NEAR(controls::rotationOf(*right), 520.0f / 9, 0.01);
    EXPECT_NEAR(controls::rotationOf(*left), -520.0f / 9, 0.01);

    // A lorry's wheel turns 900 degrees either way: its stop marks read 100 on the pointer's scale.
    turn(300);
    view->SetMaxAngle(SteeringWheelView::kMaxAngleLorry);
    EXPECT_NEAR(controls::rotationOf(*right), 100, 0.01);
    EXPECT_NEAR(controls::rotationOf(*left), -100, 0.01);
    for (float a = 310; a <= 1000; a += 10) move(at(a));
    EXPECT_FLOAT_EQ(view->currentRotation(), 900);
    EXPECT_FLOAT_EQ(events.back().second, 1);
    EXPECT_EQ(view->turnInfo()->highlighted(), right);

    // Back to a car, the wheel stands at the car's stop.
    view->SetMaxAngle(SteeringWheelView::kMaxAngleCar);
    EXPECT_FLOAT_EQ(view->currentRotation(), 520);
    EXPECT_NEAR(controls::rotationOf(*right), 520.0f / 9, 0.01);
}

TEST_F(WheelTest, AFingerNearTheHubTurnsNothingAndTheTurnResumesWithoutAJump) {
    turn(30);
    Vec2 nearHub = kHub + (at(-60) - kHub) * 0.1f;  // 15 units from the centre
    move(nearHub);
    EXPECT_NEAR(view->currentRotation(), 30, 0.01);
    move(kHub + (at(-60) - kHub) * 0.12f);  // still within 20
    EXPECT_NEAR(view->currentRotation(), 30, 0.01);
    move(at(-60));  // out again the same way: no step, and the turn goes on from here
    move(at(-50));
    EXPECT_NEAR(view->currentRotation(), 40, 0.01);
}

TEST_F(WheelTest, ReturnsToCentreWhenLetGoAndRestartStopsTheReturn) {
    turn(260);
    up(at(260));
    EXPECT_TRUE(view->returning());
    run(0.78 + 0.1);  // 260 x 0.003 s
    EXPECT_FLOAT_EQ(view->currentRotation(), 0);
    EXPECT_EQ(events.back(), (std::pair{EventType::PointerUp, 0.0f}));

    // A restart while the wheel is returning leaves it centred: the return does not turn it, or the car, back.
    turn(200);
    up(at(200));
    run(0.1);
    view->ReStart();
    events.clear();
    run(0.2);
    EXPECT_FLOAT_EQ(view->currentRotation(), 0);
    EXPECT_FALSE(view->returning());
    EXPECT_TRUE(events.empty());
}

TEST_F(WheelTest, TheHornTakesItsPressWithoutHoldingTheWheel) {
    int horn = 0;
    view->soundButtonPresseCallback = [&] { ++horn; };
    view->soundButtonReleaseCallback = [&] { horn += 10; };
    tap(kHub);
    EXPECT_EQ(horn, 11);
    EXPECT_FALSE(view->isPressed());
    EXPECT_TRUE(events.empty());
}

TEST_F(WheelTest, ASecondFingerTakesTheWheelOver) {
    down(at(0), 1);
    down(at(90), 2);
    move(at(120), 1);  // the first finger no longer steers
    EXPECT_FLOAT_EQ(view->currentRotation(), 0);
    move(at(120), 2);
    EXPECT_NEAR(view->currentRotation(), 30, 0.01);
    up(at(120), 1);
    EXPECT_TRUE(view->isPressed());
}

}  // namespace
}  // namespace vesk
