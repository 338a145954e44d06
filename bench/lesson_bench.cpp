// The budgets of a learner's session, on the whole program and the virtual clock, in the four grounds: the car yard
// (reverse parking), the lorry yard (the lorry's side parking), the town (straight driving) and the roundabout.
// A driving frame with both mirrors and the top view (the road screens show their minimap instead), a frame without
// drawing, a frame with a deduction and its photo and voice, start to a usable lobby, loading a lesson, and resident
// memory over 100 trips from the lobby to a lesson and back. Frame times are reported as median and slowest, since
// the budget is a median and no frame may take over 100 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/startup_checks.h"
#include "drive/driver.h"
#include "engine/audio/speech.h"
#include "engine/core/clock.h"
#include "engine/render/renderer.h"
#include "engine/render/scene/camera_view.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/road/base/k3.h"
#include "lessons/yard/base/k2.h"
#include "lobby/lobby_ui_manager.h"
#include "vehicle/car/vesk_vehicle.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFramesASecond = 60;
constexpr const char* kData = "/tmp/vesk-bench-lessons";

struct Ground {
    const char* name;
    const char* lesson;  ///< the drive tool's command that opens it
};
constexpr Ground kGrounds[] = {
    {"car yard", "lesson 206 Exercise C1"},
    {"lorry yard", "lesson 207 Exercise B2"},
    {"town", "lesson 261 Exercise C1"},
    {"roundabout", "lesson 300 Exercise C1"},
};

vesk::app::LaunchOptions benchOptions() {
    vesk::app::LaunchOptions options;
    options.width = 1280;
    options.height = 720;
    options.dataDir = kData;
    options.seed = 1;
    if (auto problem = vesk::app::checkMachine(options)) std::abort();
    return options;
}

/// One program for the whole run, as a learner's session is one process.
vesk::drive::Driver& driver() {
    static auto made = std::make_unique<vesk::drive::Driver>(benchOptions());
    return *made;
}

/// The CPU time of every thread of the process: the software renderer's workers as well as the main thread. Unlike
/// wall time it hardly depends on how busy the machine is.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

double seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    return 0;
}

bool lobbyUsable(vesk::drive::Driver& d) {
    auto& world = d.app().world();
    if (world.loading() || world.activeScene().name() != "lobby" || !vesk::Context::vehicle) return false;
    auto* manager = world.activeScene().findComponent<vesk::lobby::LobbyUIManager>();
    // The home screen at the start, the lesson list of the entry left on a return.
    return manager && manager->curWindow();
}

void backToLobby(vesk::drive::Driver& d) {
    if (auto* lesson = d.lesson()) lesson->Exit();  // the pause menu's quit
    if (!d.stepUntil([&] { return lobbyUsable(d); }, 30 * kFramesASecond)) std::abort();
}

void open(benchmark::State& state, const Ground& ground) {
    auto answer = driver().run(ground.lesson);
    if (!answer.value("ok", false)) state.SkipWithError(answer.dump().c_str());
}

/// The car moving, wheel turning, as a learner drives: the throttle and a little steering, held.
void drive(vesk::drive::Driver& d, bool on) {
    d.run(std::string("key Up ") + (on ? "down" : "up"));
    d.run(std::string("key Right ") + (on ? "down" : "up"));
}

void reportFrames(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["slowest_ms"] = ms.back();
}

void DrivingFrame(benchmark::State& state, const Ground& ground) {
    auto& d = driver();
    open(state, ground);
    if (auto* car = vesk::Context::vehicle.get()) car->RearCameraEnabled(true);
    d.app().runtime().setDrawing(true);
    drive(d, true);
    d.step(30);
    std::vector<double> ms;
    double cpuFrom = processCpuMs();
    for (auto _ : state) {
        auto began = Clock::now();
        d.step(1);
        ms.push_back(seconds(began) * 1000);
    }
    state.counters["cpu_ms"] = (processCpuMs() - cpuFrom) / static_cast<double>(ms.size());
    const auto& stats = d.app().display().renderer().stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    // What the pictures cost: frames with the cameras that draw into textures (mirrors, top view) switched off.
    std::vector<vesk::render::CameraView*> pictures;
    auto& world = d.app().world();
    for (auto* scene : {&world.activeScene(), &world.keptScene()})
        for (auto* camera : scene->findComponents<vesk::render::CameraView>())
            if (camera->enabled() && camera->settings.target) {
                camera->setEnabled(false);
                pictures.push_back(camera);
            }
    std::vector<double> screenOnly;
    cpuFrom = processCpuMs();
    for (int i = 0; i < 20; ++i) {
        auto began = Clock::now();
        d.step(1);
        screenOnly.push_back(seconds(began) * 1000);
    }
    state.counters["screen_only_cpu_ms"] = (processCpuMs() - cpuFrom) / static_cast<double>(screenOnly.size());
    std::sort(screenOnly.begin(), screenOnly.end());
    state.counters["screen_only_ms"] = screenOnly[screenOnly.size() / 2];
    state.counters["screen_only_triangles"] = d.app().display().renderer().stats().triangles;
    for (auto* camera : pictures) camera->setEnabled(true);
    drive(d, false);
    d.app().runtime().setDrawing(false);
    reportFrames(state, std::move(ms));
    backToLobby(d);
}

void FrameWithoutDrawing(benchmark::State& state, const Ground& ground) {
    auto& d = driver();
    open(state, ground);
    d.app().runtime().setDrawing(false);
    drive(d, true);
    d.step(30);
    std::vector<double> ms;
    for (auto _ : state) {
        auto began = Clock::now();
        d.step(1);
        ms.push_back(seconds(began) * 1000);
    }
    drive(d, false);
    reportFrames(state, std::move(ms));
    backToLobby(d);
}

/// The frame in which an examiner's fault is photographed and its line spoken, drawn as the exam draws it.
void DeductionFrame(benchmark::State& state, const Ground& ground) {
    auto& d = driver();
    std::string command(ground.lesson);
    command.replace(command.find("Exercise"), 8, "Exam");
    auto answer = d.run(command);
    if (!answer.value("ok", false)) return state.SkipWithError(answer.dump().c_str());
    d.app().runtime().setDrawing(true);
    if (auto* car = vesk::Context::vehicle.get()) car->RearCameraEnabled(true);
    d.step(10);
    // The examiner's lines are made on a worker from the lesson's start, in a few seconds: sooner than a learner
    // makes a first fault.
    vesk::audio::Speech::main().finishPreparing();
    std::vector<double> ms;
    for (auto _ : state) {
        auto* lesson = d.lesson();
        if (!lesson) return state.SkipWithError("no lesson");
        auto began = Clock::now();
        // A rule that costs little, so that the exam goes on: wheels on the edge line in the yard, the road's own.
        if (auto* yard = dynamic_cast<vesk::K2*>(lesson))
            yard->OnKouFen(static_cast<vesk::C1C2KouFen>(1));
        else if (auto* road = dynamic_cast<vesk::K3*>(lesson))
            road->OnKouFen(static_cast<vesk::K3KouFen>(1), 1);
        d.step(1);
        ms.push_back(seconds(began) * 1000);
        state.PauseTiming();
        lesson->examData().currentPoint = 100;  // a fresh sheet, so the exam never ends
        d.step(5);
        state.ResumeTiming();
    }
    d.app().runtime().setDrawing(false);
    reportFrames(state, std::move(ms));
    backToLobby(d);
}

/// The frames' own time, as a learner waits it: a frame takes at least 1/60 s in the window.
double virtualSeconds() {
    return vesk::Clock::main().time();
}

void LoadingALesson(benchmark::State& state, const Ground& ground) {
    auto& d = driver();
    std::vector<double> ms, waited;
    for (auto _ : state) {
        auto began = Clock::now();
        double from = virtualSeconds();
        open(state, ground);
        ms.push_back(seconds(began) * 1000);
        waited.push_back((virtualSeconds() - from) * 1000);
        state.PauseTiming();
        backToLobby(d);
        state.ResumeTiming();
    }
    reportFrames(state, std::move(ms));
    std::sort(waited.begin(), waited.end());
    state.counters["clock_ms"] = waited[waited.size() / 2];
}

void StartToUsableLobby(benchmark::State& state) {
    driver();  // the program's first start, with its fonts and caches, is not counted twice
    std::vector<double> ms, waited;
    for (auto _ : state) {
        auto began = Clock::now();
        auto d = std::make_unique<vesk::drive::Driver>(benchOptions());
        double from = virtualSeconds();
        if (!d->stepUntil([&] { return lobbyUsable(*d); }, 30 * kFramesASecond))
            return state.SkipWithError("the lobby did not become usable");
        ms.push_back(seconds(began) * 1000);
        waited.push_back((virtualSeconds() - from) * 1000);
        state.PauseTiming();
        d.reset();
        vesk::Context::vehicle.reset();
        state.ResumeTiming();
    }
    reportFrames(state, std::move(ms));
    std::sort(waited.begin(), waited.end());
    state.counters["clock_ms"] = waited[waited.size() / 2];
}

void TripsLobbyLessonLobby(benchmark::State& state) {
    auto& d = driver();
    for (auto _ : state) {
        d.stepUntil([&] { return lobbyUsable(d); }, 30 * kFramesASecond);
        // One trip to every ground first, so that what is made once per process is counted in the start.
        for (const auto& g : kGrounds) {
            open(state, g);
            backToLobby(d);
        }
        vesk::audio::Speech::main().finishPreparing();  // the examiner's lines, made once a process
        long before = residentKiB();
        long most = before;
        for (int trip = 0; trip < 100; ++trip) {
            open(state, kGrounds[trip % std::size(kGrounds)]);
            most = std::max(most, residentKiB());
            backToLobby(d);
        }
        long after = residentKiB();
        state.counters["resident_MiB"] = static_cast<double>(most) / 1024;
        state.counters["growth_MiB"] = static_cast<double>(after - before) / 1024;
    }
}

void registerAll() {
    for (const auto& g : kGrounds) {
        benchmark::RegisterBenchmark((std::string("DrivingFrame/") + g.name).c_str(), DrivingFrame, g)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(300)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("FrameWithoutDrawing/") + g.name).c_str(), FrameWithoutDrawing, g)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(1000)
            ->UseRealTime();
        if (std::string(g.name) != "roundabout")  // the roundabout has no examiner
            benchmark::RegisterBenchmark((std::string("DeductionFrame/") + g.name).c_str(), DeductionFrame, g)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5)
                ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("LoadingALesson/") + g.name).c_str(), LoadingALesson, g)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->UseRealTime();
    }
    // The trips first: a later start makes a program of its own and takes the first one's car with it.
    benchmark::RegisterBenchmark("TripsLobbyLessonLobby", TripsLobbyLessonLobby)
        ->Unit(benchmark::kSecond)
        ->Iterations(1)
        ->UseRealTime();
    benchmark::RegisterBenchmark("StartToUsableLobby", StartToUsableLobby)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->UseRealTime();
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
