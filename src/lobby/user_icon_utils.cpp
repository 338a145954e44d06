/*
 * Stores the avatar through two routes to the same file: `SaveUserIcon` writes the bytes as given,
 * while `SavePicture` decodes them first, so data that is no picture leaves the earlier file
 * alone.
 */
#include "lobby/user_icon_utils.h"

#include <fstream>

#include "engine/core/log.h"
#include "engine/ui/image/image_loader.h"

namespace vesk::lobby {

bool UserIconUtils::SaveUserIcon(std::span<const std::byte> png) {
    auto path = LocalPath();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open also leaves the stream in a failed state, so this test catches it too.
    if (out) return true;
    log::error("Cannot write {}", path.string());
    return false;
}

bool UserIconUtils::SavePicture(std::string_view bytes) {
    auto picture =
        image::decodeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "avatar");
    if (!picture.ok()) {
        log::error("The avatar is no picture: {}", picture.error);
        return false;
    }
    auto error = image::savePng(picture.image, LocalPath());
    if (error.empty()) return true;
    log::error("Cannot write {}: {}", LocalPath().string(), error);
    return false;
}

std::string UserIconUtils::GetUserIcon() {
    std::error_code ec;
    // An unset folder would make the path relative to the working directory. The `ec` overload
    // reports errors without throwing.
    if (!dataFolder.empty() && std::filesystem::exists(LocalPath(), ec)) return LocalPath().string();
    return kPackagedIcon;
}

}  // namespace vesk::lobby
