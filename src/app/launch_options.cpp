/*
 * Turns the arguments and the environment into a `LaunchOptions`, or into a message with an exit
 * code. Most flags are bound straight to fields of the options, while size, seed and channel go
 * through locals that are checked or tested for presence once parsing is done. The environment is
 * read after the flags, so it fills only what they left empty. A bad value returns early with no
 * options and code 2.
 */
#include "app/launch_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdlib>
#include <regex>

namespace vesk::app {

namespace {
// An empty string counts as unset; when the variable is absent too, the value stays empty.
void fromEnvironment(std::string& value, const char* variable) {
    if (!value.empty()) return;
    if (const char* v = std::getenv(variable)) value = v;
}
}  // namespace

ParsedLaunch parseLaunchOptions(const std::string& programName, std::vector<std::string> args, bool driveTool) {
    LaunchOptions o;
    CLI::App cli{driveTool ? "Vesk学车 without a display: reads one command a line and answers each with JSON."
                           : "Vesk学车, a driving-school simulator for the Chinese licence tests.",
                 programName};
    cli.add_option("--web-host", o.webHost, "The maker's web site [VESK_WEB_HOST]");
    cli.add_option("--api-host", o.apiHost, "The app's web API [VESK_API_HOST]");
    cli.add_option("--log-host", o.logHost, "The usage log [VESK_LOG_HOST]");
    cli.add_option("--table-endpoint", o.tableEndpoint, "The cloud user table [VESK_TABLE_ENDPOINT]");
    cli.add_option("--identity-pool", o.identityPool, "Anonymous credentials for the user table [VESK_IDENTITY_POOL]");
    cli.add_option("--identity-endpoint", o.identityEndpoint,
                   "The identity service of that pool; by default its region's [VESK_IDENTITY_ENDPOINT]");
    cli.add_option("--data", o.dataDir, "Folder for settings and downloads [VESK_DATA]");
    cli.add_option("--test-phone", o.testPhone,
                   "The phone number the developer scene test-aws texts; none: it sends nothing [VESK_TEST_PHONE]");
    cli.add_option("--function-endpoint", o.functionEndpoint,
                   "The cloud function service of the scene test-aws [VESK_FUNCTION_ENDPOINT]");
    std::string size;
    cli.add_option("--size", size, "Screen size in pixels, WxH");
    unsigned long long seed = 0;
    auto* seedOption = cli.add_option("--seed", seed, "Random seed, for runs that repeat");
    // The drive tool does not register this flag, so passing it there is a parse error.
    if (!driveTool) cli.add_option("--scene", o.scene, "Open a developer scene instead of the lobby");
    std::string channel;
    cli.add_option("--channel", channel, "The app store this build came through, 0 to 9 [VESK_CHANNEL]");

    std::reverse(args.begin(), args.end());  // CLI11 takes them last first
    try {
        // Help arrives as an exception derived from `ParseError`, so its handler has to stand
        // first; otherwise asking for help would end with code 2.
        cli.parse(args);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, cli.help(), 0};
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, fmt::format("{}: {}\nRun with --help to see the options.", programName, e.what()), 2};
    }
    // The drive tool keeps the 1920 by 1080 of the struct's defaults.
    if (size.empty() && !driveTool) {
        // A window that fits a laptop's screen; the panel scales to whatever size it is given.
        o.width = 1280;
        o.height = 720;
    }
    if (!size.empty()) {
        std::smatch m;
        // The whole text must match: "1920x1080" gives 1920 and 1080, "1920 x 1080" is refused.
        // Five digits at most keep `std::stoi` within an int.
        if (!std::regex_match(size, m, std::regex(R"((\d{2,5})x(\d{2,5}))")))
            return {std::nullopt, fmt::format("{}: --size wants WIDTHxHEIGHT, as in 1920x1080", programName), 2};
        o.width = std::stoi(m[1]);
        o.height = std::stoi(m[2]);
    }
    // Tests whether the flag was given, not its value, so `--seed 0` still sets a seed.
    if (*seedOption) o.seed = seed;
    fromEnvironment(o.webHost, "VESK_WEB_HOST");
    fromEnvironment(o.apiHost, "VESK_API_HOST");
    fromEnvironment(o.logHost, "VESK_LOG_HOST");
    fromEnvironment(o.testPhone, "VESK_TEST_PHONE");
    fromEnvironment(o.functionEndpoint, "VESK_FUNCTION_ENDPOINT");
    fromEnvironment(o.tableEndpoint, "VESK_TABLE_ENDPOINT");
    fromEnvironment(o.identityPool, "VESK_IDENTITY_POOL");
    fromEnvironment(o.identityEndpoint, "VESK_IDENTITY_ENDPOINT");
    fromEnvironment(o.dataDir, "VESK_DATA");
    fromEnvironment(channel, "VESK_CHANNEL");
    // Checked after the environment is read, so that the flag and the variable pass the same test.
    if (!channel.empty()) {
        if (!std::regex_match(channel, std::regex(R"(\d{1,2})")))
            return {std::nullopt, fmt::format("{}: --channel wants a store's number, 0 to 9", programName), 2};
        o.channel = std::stoi(channel);
    }
    return {o, {}, 0};
}

}  // namespace vesk::app
