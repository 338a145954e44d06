#pragma once
// Reverse parking in the real program: the yard lesson scene, the lesson car on the yard ground, driven through the
// driving screen's window as a learner's fingers would, with no display of its own and no sound device.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "../../../drives/quiet_driver.h"
#include "content/cars/car_rig.h"
#include "content/planner/reverse_parking.h"
#include "drive/driver.h"
#include "engine/core/enum_names.h"
#include "engine/physics/scene/rigidbody.h"
#include "engine/scene/world.h"
#include "foundation/audio/start_end_audio.h"
#include "foundation/data/context.h"
#include "foundation/data/kou_fen_tables.h"
#include "foundation/settings/local_data.h"
#include "lessons/framework/launcher/launcher.h"
#include "lessons/yard/daoche/dao_che.h"
#include "lessons/yard/daoche/dao_che_mode_parts.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk::testing {

inline constexpr int kFramesASecond = 60;

struct YardRun {
    LessonMode mode = LessonMode::Exam;
    LicenseType licence = LicenseType::C1;
    int route = 0;
    LessonType lesson = LessonType::DaoChe;
};

inline std::string describe(const YardRun& run) {
    return std::string(run.licence == LicenseType::C1 ? "C1" : "C2") + (run.route == 0 ? " right" : " left");
}

inline void PrintTo(const YardRun& run, std::ostream* out) {
    *out << describe(run) << " " << enumName(run.mode);
}

/// Opens reverse parking as the lobby would after the learner's choices, and waits until the lesson has started.
class YardLesson {
public:
    explicit YardLesson(const YardRun& run) : driver_(quietOptions()) {
        auto& settings = LocalData::Instance();
        bool automatic = run.licence == LicenseType::C2;
        settings.SetLicenseSelectedVehicle(
            {automatic ? 2 : 0, run.licence, automatic ? GearType::Auto : GearType::Manual});
        settings.SetEduStartTipDisabled(true);
        auto gear = automatic ? GearType::Auto : GearType::Manual;
        settings.SetSelectedRoute(settings.K2SelectedRealEnv().envId, run.lesson, gear, run.route);
        Context::selectedEntry = EntryType::Invalid;
        Context::selectedChapter = Chapter::K2;
        Context::selectedMode = run.mode;
        Context::selectedLesson.lesson = run.lesson;
        started_ = driver_.run("scene scenes/yard").value("ok", false) &&
                   driver_.stepUntil([this] { return launcher() && launcher()->inited(); }, 10 * kFramesASecond);
    }
    ~YardLesson() { Context::vehicle.reset(); }

    bool started() const { return started_; }
    drive::Driver& driver() { return driver_; }
    Launcher* launcher() { return driver_.app().world().findComponent<Launcher>(); }
    DaoChe* lesson() {
        auto* l = launcher();
        return l ? dynamic_cast<DaoChe*>(l->lesson()) : nullptr;
    }
    /// The running yard lesson, whatever its item.
    K2* k2() {
        auto* l = launcher();
        return l ? dynamic_cast<K2*>(l->lesson()) : nullptr;
    }
    VeskVehicle* car() { return Context::vehicle.get(); }
    LessonMainWindow* window() { return k2() ? k2()->GetMainWindowIfNecessary() : nullptr; }
    template <class Part>
    Part* part() {
        return k2() ? dynamic_cast<Part*>(k2()->subLesson.get()) : nullptr;
    }
    /// The learner's touch on the start tip of a demonstration, once its part is there; false when it fails.
    bool touchStartTip() {
        if (!driver_.stepUntil([this] { return part<DaoCheEducation>() != nullptr; }, 10)) return false;
        return driver_.run("tap 教学模式车辆自动行驶，点击任意位置继续").value("ok", false);
    }
    void seconds(float s) { driver_.step(static_cast<int>(s * kFramesASecond)); }
    /// The lines spoken since the last call.
    std::vector<std::string> spoken() { return driver_.app().takeSpoken(); }
    std::vector<std::string> errors() { return driver_.app().takeErrors(); }

private:
    drive::Driver driver_;
    bool started_ = false;
};

/// Steps until the announcements are spoken, for the examiner's line waits behind any being spoken, or at most
/// `limit` seconds; the lines heard meanwhile.
inline std::vector<std::string> spokenUntilQuiet(YardLesson& yard, int limit = 10) {
    std::vector<std::string> spoken;
    yard.driver().stepUntil(
        [&] {
            for (auto& line : yard.spoken()) spoken.push_back(line);
            auto* audio = StartEndAudio::Instance();
            return audio && !audio->IsPlaying() && audio->WaitingCount() == 0;
        },
        limit * kFramesASecond);
    return spoken;
}

/// That an exam fault `code` is named, charged (`once`, or each time it was heard), photographed and spoken, and
/// that the exam ended if the score fell below the pass mark; a fault worth no points charges nothing.
inline void expectCharged(K2& lesson, C1C2KouFen code, const std::vector<std::string>& spoken, const char* name,
                          bool once) {
    const auto* table = lesson.k2ExamTextAudio();
    ASSERT_NE(table, nullptr);
    const int points = table->GetPoint(code);
    const auto& sheet = lesson.examData();
    const auto& records = sheet.kouFenRecord().records();
    if (points > 0) {
        ASSERT_FALSE(records.empty()) << name;
        EXPECT_EQ(records.front().id, static_cast<int>(code)) << name;
        EXPECT_EQ(records.front().point, points) << name;
        EXPECT_EQ(records.front().reason, table->GetText(code)) << name;
        ASSERT_FALSE(records.front().photos.empty()) << name;
        EXPECT_NE(records.front().photos.front(), nullptr) << name;
        if (once) EXPECT_EQ(records.front().times, 1) << name;
        EXPECT_EQ(sheet.currentPoint, ExamData::kFullPoints - points * records.front().times) << name;
    } else {
        EXPECT_TRUE(records.empty()) << name;
        EXPECT_EQ(sheet.currentPoint, ExamData::kFullPoints) << name;
    }
    // An exam ends as soon as the score is below the pass mark.
    EXPECT_EQ(lesson.isFinished, sheet.currentPoint < kPassMark) << name;
    EXPECT_NE(std::find(spoken.begin(), spoken.end(), table->GetAudio(code).key), spoken.end())
        << name << ": " << ::testing::PrintToString(spoken);
}

/// A driven run carried along the demonstrator's own plan (the car placed a little further each frame and given that
/// speed), so that a test can reach any place of the item and drive the rest with the window's controls.
inline constexpr float kGlideSpeed = 1.2f;  // m/s, a demonstrator's creep
inline constexpr float kGlideStep = kGlideSpeed / kFramesASecond;

/// Where the glide is: the required stops stood so far, and the car's pose in the garage's frame.
struct GlidePoint {
    int requiredStops = 0;
    planner::CarPose pose;
    Vec2 front{0.0f};
};

/// A yard lesson whose car can be carried along a plan of its item, and driven through the window's controls.
class GlideDrive {
public:
    bool ready() { return env_ && plan_ && yard_.k2() && yard_.k2()->subLesson; }
    YardLesson& yard() { return yard_; }
    const planner::Plan& plan() const { return *plan_; }
    LessonMainWindow& window() { return *yard_.window(); }

    /// Places the car `by` m off the plan (area frame, x across, z along) for the rest of the drive.
    void shift(Vec2 by) { shift_ = by; }

    /// Carries the car along the plan until `until` holds, then lets it stand with no speed; false when the plan
    /// ends first. The move that ends at required stop `overrunStop` (1 is the first) runs on `overrun` metres.
    bool glide(const std::function<bool(const GlidePoint&)>& until, int overrunStop = 0, float overrun = 0) {
        GlidePoint at;
        at.pose = plan_->start;
        for (std::size_t i = 0; i < plan_->steps.size(); ++i) {
            const auto& step = plan_->steps[i];
            if (step.kind == planner::Step::Kind::Hold) {
                stand(std::max(step.hold.seconds, 0.7f));
                if (step.hold.required) ++at.requiredStops;
                if (until(at)) return true;
                continue;
            }
            const auto& move = step.move;
            bool beforeStop = i + 1 < plan_->steps.size() && plan_->steps[i + 1].kind == planner::Step::Kind::Hold &&
                              plan_->steps[i + 1].hold.required;
            float length = move.length + (beforeStop && at.requiredStops + 1 == overrunStop ? overrun : 0);
            planner::CarPose from = at.pose;
            for (float s = 0; s < length; s += kGlideStep) {
                at.pose = plan_->advance(from, move, s);
                at.front = at.pose.toArea({0, plan_->car.frontZ}) + shift_;
                place(at.pose, move.direction);
                if (until(at)) {
                    stand(0);
                    return true;
                }
            }
            at.pose = plan_->advance(from, move, move.length);
        }
        return false;
    }
    /// A point of the car (in its own frame) in the area, where the glide has it.
    Vec2 point(const GlidePoint& at, planner::CarPoint p) const { return at.pose.toArea(plan_->car.point(p)) + shift_; }

    void stand(float seconds) {
        if (auto* body = rigidbody()) body->body().setVelocity(Vec3(0));
        yard_.seconds(seconds);
    }

    // The learner's fingers, through the window as the screen would report them.
    void gear(GearEnum g) { window().OnGearChanged(g); }
    void readyToDrive(GearEnum g) {
        window().OnHandBreakChanged(false);
        window().OnBreakChanged(0);
        gear(g);
        window().OnClutchChanged(1);
    }
    void steer(float value) { window().OnSteerWheelChanged(EventType::Drag, value); }
    void brake() {
        window().OnClutchChanged(0);
        window().OnBreakChanged(1);
    }
    void throttle(bool pressed) {
        window().OnButtonClicked(LessonMainWindow::ElementType::Throttle,
                                 pressed ? EventType::PointerDown : EventType::PointerUp);
    }
    void signal(TurnLightState state) { window().OnLightStateChanged(state); }
    void handbrake(bool pulled) { window().OnHandBreakChanged(pulled); }

protected:
    using Planner = std::function<std::optional<planner::Plan>(const EnvData&)>;

    /// Opens the lesson and plans its item from the area it starts in; no plan when `planOf` has none for it.
    GlideDrive(const YardRun& run, const Planner& planOf) : yard_(run) {
        if (!yard_.started() || !yard_.k2()) return;
        env_ = yard_.k2()->curEnv;
        if (env_) plan_ = planOf(*env_);
        // The part is made in the lesson's first frame.
        yard_.seconds(0.1f);
    }

    YardLesson yard_;
    const EnvData* env_ = nullptr;
    std::optional<planner::Plan> plan_;
    Vec2 shift_{0.0f};

private:
    physics::Rigidbody* rigidbody() {
        auto* car = yard_.car();
        return car && car->controller() ? car->controller()->rigidbody() : nullptr;
    }
    void place(const planner::CarPose& pose, planner::Direction direction) {
        auto* car = yard_.car();
        const float yaw = glm::degrees(pose.heading);
        Vec2 p = pose.position + shift_;
        SpawnPoint at{env_->ToWorldPos({p.x, 0, p.y}), env_->ToWorldRot({0, yaw, 0})};
        at.position.y = car->object().position().y;
        car->Set(at);
        Vec2 f = pose.forward() * (direction == planner::Direction::Forward ? kGlideSpeed : -kGlideSpeed);
        if (auto* body = rigidbody()) body->body().setVelocity(env_->ToWorldDir({f.x, 0, f.y}));
        yard_.driver().step(1);
    }
};

/// Reverse parking carried along the demonstrator's plan.
class PlannedDrive : public GlideDrive {
public:
    explicit PlannedDrive(const YardRun& run)
        : GlideDrive(run, [](const EnvData& area) -> std::optional<planner::Plan> {
              auto* garage = dynamic_cast<const DaoCheEnvData*>(&area);
              if (!garage) return std::nullopt;
              return planner::planReverseParking(*garage, planner::CarShape::of(content::CarDimensions::saloon()));
          }) {}

    const DaoCheEnvData& env() const { return dynamic_cast<const DaoCheEnvData&>(*env_); }
    DaoCheExam* exam() { return yard_.part<DaoCheExam>(); }
    DaoChePhase phase() {
        if (auto* e = exam()) return e->phaseDetection()->phase();
        if (auto* x = yard_.part<DaoCheExercise>()) return x->phaseDetection()->phase();
        return DaoChePhase::Invalid;
    }
};

}  // namespace vesk::testing
