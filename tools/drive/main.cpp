// vesk-drive: the program on a virtual clock, driven by commands on standard input.

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "app/startup_checks.h"
#include "drive/driver.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = vesk::app::prepareLaunch("vesk-drive", argc, argv, true, exitCode);
    if (!options) return exitCode;
    std::unique_ptr<vesk::drive::Driver> made;
    try {
        made = std::make_unique<vesk::drive::Driver>(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vesk-drive: %s\n", e.what());
        return 1;
    }
    auto& driver = *made;
    for (std::string line; std::getline(std::cin, line);) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::cout << driver.run(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    }
    return 0;
}
