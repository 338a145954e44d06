#pragma once
/// The signed-in learner's avatar, kept on the device as one PNG file so that the lobby shows it without a request.
/// Without the file the packaged avatar stands in.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace vesk::lobby {

struct UserIconUtils {
    static constexpr const char* kFileName = "usericon.png";
    /// The packaged avatar of a signed-in learner with no picture of their own.
    static constexpr const char* kPackagedIcon = "images/lobby/usericon.svg";

    /// The avatar file in the data folder; the program sets the folder.
    static inline std::filesystem::path dataFolder;
    static std::filesystem::path LocalPath() { return dataFolder / kFileName; }

    /// Writes PNG bytes over any earlier file; false when the disk refused, which is logged.
    static bool SaveUserIcon(std::span<const std::byte> png);
    /// Decodes a downloaded picture (PNG or JPEG) and saves it as PNG; false when it is no picture or cannot be
    /// written, which is logged.
    static bool SavePicture(std::string_view bytes);
    /// The file when it exists, else the packaged avatar.
    static std::string GetUserIcon();
};

}  // namespace vesk::lobby
