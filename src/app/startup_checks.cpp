/*
 * Carries the start from the raw command line to options the program can run on. Parsing comes
 * first because the machine check needs the chosen data folder, and the first problem found ends
 * the launch with one message and a nonzero exit code.
 */
#include "app/startup_checks.h"

#include <cstdio>

#include "engine/host/data_folder.h"
#include "engine/ui/text/font_library.h"

namespace vesk::app {

std::optional<std::string> checkMachine(LaunchOptions& options) {
    if (options.dataDir.empty()) options.dataDir = host::defaultDataFolder().string();
    if (auto problem = host::checkDataFolder(options.dataDir)) return problem;
    if (auto fonts = text::findFonts(); !fonts.fonts) return fonts.error;
    return std::nullopt;
}

std::optional<LaunchOptions> prepareLaunch(const std::string& program, int argc, char** argv, bool driveTool,
                                           int& exitCode) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = parseLaunchOptions(program, args, driveTool);
    if (!parsed.options) {
        // Help has exit code 0 and goes to stdout; a bad command line goes to stderr.
        std::fprintf(parsed.exitCode ? stderr : stdout, "%s\n", parsed.message.c_str());
        exitCode = parsed.exitCode;
        return std::nullopt;
    }
    if (auto problem = checkMachine(*parsed.options)) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        exitCode = 1;
        return std::nullopt;
    }
    return parsed.options;
}

}  // namespace vesk::app
