#include "lessons/framework/popups/popup_style.h"

#include "engine/core/log.h"
#include "engine/runtime/display.h"

namespace vesk {

void addLessonPopupStyle(ui::Element& e, std::string_view path) {
    auto* display = Display::main();
    if (!display) return;
    try {
        // The kit's own look too, for a screen whose document does not carry it.
        if (auto kit = display->loader().styleSheet(kKitStyle)) e.addStyleSheet(std::move(kit));
        if (auto sheet = display->loader().styleSheet(path)) e.addStyleSheet(std::move(sheet));
    } catch (const std::exception& error) {
        log::error("{}", error.what());
    }
}

}  // namespace vesk
