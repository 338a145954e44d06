/*
 * Chooses the data folder from the environment and proves it writable by creating it and writing a
 * small probe file. checkDataFolder returns the reason for a failure as text, and
 * prepareDataFolder turns that into an output line and an exit status.
 */
#include "engine/host/data_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>

namespace vesk::host {

namespace {
constexpr int kUnusableExit = 2;
}

std::filesystem::path defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg) / "vesk";
    const char* home = std::getenv("HOME");
    // With HOME unset or empty the path becomes ./.local/share/vesk, relative to the working
    // directory.
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "vesk";
}

std::optional<std::string> checkDataFolder(const std::filesystem::path& folder) {
    auto explain = [&](const std::string& reason) {
        return "vesk: cannot write to the data folder " + folder.string() + " (" + reason +
               "); make it writable, or choose another with --data DIR or XDG_DATA_HOME";
    };
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return explain(ec.message());
    if (!std::filesystem::is_directory(folder, ec)) return explain("it is not a folder");
    // Only writing a file proves it: permissions, a read-only mount and a full disk all show here.
    auto probe = folder / ".write-test";
    // O_CREAT with O_TRUNC accepts a probe left by an earlier run that ended before the unlink.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return explain(std::strerror(errno));
    bool written = ::write(fd, "ok", 2) == 2;
    // Saved at once, because close and unlink may overwrite errno before the message is built.
    int writeError = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) return explain(std::strerror(writeError));
    return std::nullopt;
}

int prepareDataFolder(const std::filesystem::path& folder, std::ostream& err) {
    auto problem = checkDataFolder(folder);
    if (!problem) return 0;
    err << *problem << '\n';
    return kUnusableExit;
}

}  // namespace vesk::host
