#include "app/startup_checks.h"

#include "engine/host/data_folder.h"
#include "engine/ui/text/font_library.h"

namespace vesk::app {

std::optional<std::string> checkMachine(LaunchOptions& options) {
    if (options.dataDir.empty()) options.dataDir = host::defaultDataFolder().string();
    if (auto problem = host::checkDataFolder(options.dataDir)) return problem;
    if (auto fonts = text::findFonts(); !fonts.fonts) return fonts.error;
    return std::nullopt;
}

}  // namespace vesk::app
