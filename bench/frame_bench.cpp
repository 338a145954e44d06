// Frames of the whole program on the virtual clock, in the engine's developer scene: with drawing off (logic,
// physics, layout) and with drawing on at 1280 x 720.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/startup_checks.h"
#include "drive/driver.h"
#include "engine/render/renderer.h"

namespace {

std::unique_ptr<vesk::drive::Driver> makeDriver() {
    vesk::app::LaunchOptions options;
    options.width = 1280;
    options.height = 720;
    options.dataDir = "/tmp/vesk-bench";
    if (auto problem = vesk::app::checkMachine(options)) std::abort();
    auto driver = std::make_unique<vesk::drive::Driver>(options);
    driver->run("scene engine");
    driver->step(60);
    return driver;
}

void FrameWithoutDrawing(benchmark::State& state) {
    auto driver = makeDriver();
    driver->app().runtime().setDrawing(false);
    for (auto _ : state) driver->step(1);
}
BENCHMARK(FrameWithoutDrawing)->Unit(benchmark::kMicrosecond)->UseRealTime();

void FrameDrawn(benchmark::State& state) {
    auto driver = makeDriver();
    driver->app().runtime().setDrawing(true);
    for (auto _ : state) driver->step(1);
    const auto& stats = driver->app().display().renderer().stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
}
BENCHMARK(FrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
