/*
 * Opens a layout on the running display when its object wakes and destroys it with the object; a
 * failed open is logged and leaves the handle empty.
 */
#include "engine/runtime/ui_document_view.h"

#include "engine/core/log.h"
#include "engine/runtime/display.h"

namespace vesk {

void UiDocumentView::awake() {
    auto* display = Display::main();
    if (!display) return;
    try {
        document_ = Handle<ui::Document>(&display->loader().open(display->panel(), path_, name_, sortingOrder_));
    } catch (const std::exception& e) {
        log::error("{}", e.what());
    }
}

void UiDocumentView::onDestroy() {
    if (auto* d = document_.get()) d->destroy();
}

}  // namespace vesk
