#pragma once
/// The random finger: a careless learner, repeatable by its seed, who taps, drags, holds two fingers down at once,
/// presses keys and Back, types, scrolls and leaves the window, through the same input the window feeds the panel.
/// Now and then it opens a lesson as the lobby does, so that lessons are reached often. It keeps a list of what went
/// wrong: errors the program reported, frames that took too long, and screens that Back could not leave.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace vesk::drive {
class Driver;
}

namespace vesk::finger {

struct FingerSettings {
    std::uint64_t seed = 1;
    long frames = 6000;           ///< frames to run before the final way back
    double lessonChance = 0.03;   ///< of a gesture in the lobby, to open a lesson directly
    long backCheckEvery = 3000;   ///< frames between checks that Back reaches the lobby; 0 only at the end
    double slowFrameSeconds = 5;  ///< s of wall time for one frame that counts as a hang
    int backPresses = 12;         ///< presses of Back allowed to reach the lobby's main window
    long familyFrames = 600;      ///< frames of gestures in one lesson of each scene at the end; 0 for none
    std::string stuckShot;        ///< a PNG of a screen that Back could not leave, when set
    bool journal = false;         ///< keep every gesture, with where the car stood, in the report
};

/// One thing that went wrong, where and when.
struct Finding {
    long frame = 0;
    std::string scene;
    std::string what;
};

struct FingerReport {
    long frames = 0;
    long gestures = 0;
    int lessonsOpened = 0;
    std::map<std::string, long> framesInScene;
    std::vector<Finding> findings;
    double slowestFrameSeconds = 0;
    std::string slowestFrameScene;
    /// The last gestures before the end, for reading a finding.
    std::vector<std::string> recent;
    /// Every gesture and where the car stood then, when the settings ask for it: two runs of one seed give the same.
    std::vector<std::string> journal;
};

class RandomFinger {
public:
    RandomFinger(drive::Driver& driver, FingerSettings settings);

    /// Runs the gestures for the settings' frames, then goes back to the lobby by Back alone; then, for each scene
    /// the catalogue's lessons play in, opens one of them, plays with it a while and goes back to the lobby again.
    const FingerReport& run();
    /// Lifts every finger and key, then presses Back until the lobby's main window shows; false, with a finding,
    /// when it does not within the settings' presses.
    bool backToLobby();
    const FingerReport& report() const { return report_; }

private:
    void gesture();
    void tapSomething();
    void drag(bool twoFingers);
    void pressKey();
    void typeText();
    void scroll();
    void loseFocus();
    /// A random lesson of the catalogue, or of those that play in `scene` when one is given; the drive tool's
    /// error when it did not start.
    std::optional<std::string> openLesson(const std::string& scene = {});
    /// Gestures that stay where they are, opening no lesson, for about `count` frames.
    void playHere(long count);
    /// Taps the first visible control that leads back; false when the screen shows none.
    bool tapBackControl();

    /// Runs frames one by one, taking the program's errors and timing each.
    void frames(int count);
    void take(std::string what);
    /// Adds the program's errors since the last call to the findings.
    void takeErrors();
    std::string sceneName();
    /// A point worth touching: the middle of a visible element mostly, anywhere on the panel sometimes.
    Vec2 target();
    int between(int low, int high);
    bool chance(double p);

    drive::Driver& driver_;
    FingerSettings settings_;
    std::mt19937_64 random_;
    FingerReport report_;
    int nextFinger_ = 0;
};

}  // namespace vesk::finger
