#pragma once
/// The folder where the program keeps what it writes: preferences, user records, downloads, crash reports.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace vesk::host {

/// "$XDG_DATA_HOME/vesk", or "~/.local/share/vesk" when that is unset or empty.
std::filesystem::path defaultDataFolder();

/// Creates the folder if need be and proves that it can be written. Gives the one line to show the learner when it
/// cannot, naming the folder and what to do; none when it is fine.
std::optional<std::string> checkDataFolder(const std::filesystem::path& folder);

/// For `main`: 0 when the folder is usable; otherwise writes the line of `checkDataFolder` to `err` and gives the
/// exit status to end with.
int prepareDataFolder(const std::filesystem::path& folder, std::ostream& err);

}  // namespace vesk::host
