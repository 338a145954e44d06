// The program as a learner starts it: what it says when the machine lacks something, and how the drive tool
// answers what it does not know.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Run {
    std::string output;
    int status = -1;
};

/// Runs a shell command line, feeding it `input`, and gives what it printed on both streams and its exit status.
Run run(const std::string& command, const std::string& input = "") {
    std::string line = "printf '" + input + "' | " + command + " 2>&1";
    Run r;
    FILE* p = popen(line.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buffer{};
    while (auto n = fread(buffer.data(), 1, buffer.size(), p)) r.output.append(buffer.data(), n);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

int lines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

TEST(Startup, EachMissingThingGivesOneLineAndAFailingExit) {
    struct Case {
        const char* what;
        std::string command;
        const char* says;
    };
    const std::string drive = VESK_DRIVE_BINARY;
    const std::string vesk = VESK_BINARY;
    for (const auto& c : {
             Case{"an unwritable data folder", "XDG_DATA_HOME=/proc/no-such-place " + drive, "data folder"},
             Case{"no display", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + vesk + " --data /tmp",
                  "display"},
         }) {
        auto r = run(c.command);
        EXPECT_NE(r.status, 0) << c.what;
        EXPECT_EQ(lines(r.output), 1) << c.what << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.what << ": " << r.output;
    }
}

/// Runs `command` with an empty folder laid over `hidden`, as on a machine that lacks what lives there. Needs a
/// mount namespace of its own, which only root may make.
Run runWithout(const std::string& hidden, const std::string& command) {
    std::string empty = "/tmp/vesk-startup-empty";
    return run("mkdir -p " + empty + " && unshare -m sh -c 'mount --bind " + empty + " " + hidden + " && " + command +
               "'");
}

TEST(Startup, NoFontsOrNoGlGiveOneLineAndAFailingExit) {
    if (run("unshare -m true").status != 0) GTEST_SKIP() << "needs a mount namespace";
    const std::string drive = std::string(VESK_DRIVE_BINARY) + " --data /tmp/vesk-startup-data";
    struct Case {
        const char* what;
        const char* hidden;
        const char* says;
    };
    for (const auto& c : {Case{"no fonts", "/usr/share/fonts", "fonts-noto-cjk"},
                          Case{"no GL", "/usr/share/glvnd/egl_vendor.d", "OpenGL ES"}}) {
        auto r = runWithout(c.hidden, drive);
        EXPECT_EQ(r.status, 1) << c.what << ": " << r.output;
        EXPECT_EQ(lines(r.output), 1) << c.what << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.what << ": " << r.output;
    }
}

TEST(Startup, AnUnknownFlagIsAnErrorNotACrash) {
    auto r = run(std::string(VESK_DRIVE_BINARY) + " --no-such-flag");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("--help"), std::string::npos);
}

TEST(Startup, TheDriveToolAnswersEveryLineWithJson) {
    auto r = run(std::string(VESK_DRIVE_BINARY) + " --data /tmp/vesk-drive-test --size 640x360",
                 "bogus\\nstep x\\nscene nowhere\\nstep 2\\nstate\\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(lines(r.output), 5) << r.output;
    EXPECT_NE(r.output.find("unknown command"), std::string::npos);
    EXPECT_NE(r.output.find("\"scene\":\"lobby\""), std::string::npos);  // where the program starts
}

}  // namespace
