// vesk-finger: the random finger over the whole program on the virtual clock, for long runs by hand.
//   vesk-finger [--seed N] [--frames N] [--back-check N] [--data DIR] [--shot FILE] [--stuck-shot FILE]
//               [--journal FILE]
// Prints what it did and every finding; exits 1 when there was one.

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>

#include "app/startup_checks.h"
#include "drive/driver.h"
#include "engine/render/image_file.h"
#include "finger/random_finger.h"

int main(int argc, char** argv) {
    vesk::finger::FingerSettings settings;
    vesk::app::LaunchOptions options;
    CLI::App cli("The random finger over the whole program on the virtual clock", "vesk-finger");
    cli.add_option("--seed", settings.seed, "the seed of the finger and of the program");
    cli.add_option("--frames", settings.frames, "frames to run");
    cli.add_option("--back-check", settings.backCheckEvery, "frames between checks that Back reaches the lobby");
    cli.add_option("--data", options.dataDir, "the data folder");
    std::string shot;
    cli.add_option("--shot", shot, "a PNG of the screen at the end");
    cli.add_option("--stuck-shot", settings.stuckShot, "a PNG of a screen that Back could not leave");
    std::string journal;
    cli.add_option("--journal", journal, "a file for every gesture and where the car stood");
    CLI11_PARSE(cli, argc, argv);
    options.seed = settings.seed;
    settings.journal = !journal.empty();
    if (auto problem = vesk::app::checkMachine(options)) {
        std::fprintf(stderr, "vesk-finger: %s\n", problem->c_str());
        return 2;
    }
    vesk::drive::Driver driver(options);
    vesk::finger::RandomFinger finger(driver, settings);
    const auto& report = finger.run();
    if (!shot.empty()) vesk::render::savePng(driver.app().shot(), shot);
    if (!journal.empty()) {
        std::ofstream out(journal);
        for (const auto& line : report.journal) out << line << '\n';
    }
    fmt::print("seed {}: {} frames, {} gestures, {} lessons opened; slowest frame {:.3f} s in {}\n", settings.seed,
               report.frames, report.gestures, report.lessonsOpened, report.slowestFrameSeconds,
               report.slowestFrameScene);
    for (const auto& [scene, frames] : report.framesInScene) fmt::print("  {}: {} frames\n", scene, frames);
    for (const auto& f : report.findings) fmt::print("FINDING at frame {} in {}: {}\n", f.frame, f.scene, f.what);
    if (!report.findings.empty())
        for (const auto& g : report.recent) fmt::print("  before: {}\n", g);
    std::fflush(stdout);
    return report.findings.empty() ? 0 : 1;
}
