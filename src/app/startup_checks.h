#pragma once
/// What the program needs of the machine before it can start: a data folder it can write and its fonts. Each
/// missing thing gives one line that says what to do.

#include <optional>
#include <string>

#include "app/launch_options.h"

namespace vesk::app {

/// The line to show and exit with, or none when the machine is ready. Fills `options.dataDir` when unset.
std::optional<std::string> checkMachine(LaunchOptions& options);

/// What `main` does first: reads the command line and checks the machine. Gives the options, or prints what is
/// wrong (or the help) and sets `exitCode` to end with.
std::optional<LaunchOptions> prepareLaunch(const std::string& program, int argc, char** argv, bool driveTool,
                                           int& exitCode);

}  // namespace vesk::app
